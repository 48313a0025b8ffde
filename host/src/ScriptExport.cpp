/*
 * Runs the board's export with a modal answerer in place that prints a message box's text, presses
 * OK and makes the word fail even if the export reports success.
 */
#include "ScriptExport.h"

#include <cstdio>
#include <optional>

#include "Board.h"
#include "oscore/Text.h"
#include "osui/Dialogs.h"
#include "widgetry/MsgBox.h"

namespace host {

bool ExportForScript(Board& board, const std::wstring& path) {
    bool told = false;
    osui::SetModalAnswerer([&told](osui::ModalRequest& request) -> std::optional<intptr_t> {
        if (auto* box = dynamic_cast<CMsgBoxDlg*>(CWnd::FromHandle(request.window))) {
            std::fprintf(stderr, "whiteboard: export: %s\n", os::ToUtf8(box->m_strMsg).c_str());
            told = true;
            return IDOK;
        }
        return std::nullopt;
    });
    const bool exported = board.Export(path);
    // Cleared before returning, because the answerer refers to the local told.
    osui::SetModalAnswerer({});
    return exported && !told;
}

}  // namespace host
