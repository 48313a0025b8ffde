// The facade names of the board commands.
#include "plotwright/BoardCommands.h"

namespace plotwright {

// The names come from the PLOTWRIGHT_COMMANDS list in list order and are indexed by the command's
// value. A value out of range gives an empty string, not null.
const char* boardCommandName(BoardCommand command) {
    static const char* const names[] = {
#define PLOTWRIGHT_COMMAND_NAME(name) #name,
        PLOTWRIGHT_COMMANDS(PLOTWRIGHT_COMMAND_NAME)
#undef PLOTWRIGHT_COMMAND_NAME
    };
    const int index = static_cast<int>(command);
    return index >= 0 && index < kBoardCommandCount ? names[index] : "";
}

// Compares exactly, including case; an unknown name gives nullopt.
std::optional<BoardCommand> boardCommandNamed(std::string_view name) {
    for (int i = 0; i < kBoardCommandCount; ++i)
        if (name == boardCommandName(BoardCommand(i))) return BoardCommand(i);
    return std::nullopt;
}

}  // namespace plotwright
