// A stored board the plug-in cannot read: its box names the file and why, as the board window's box
// does (the same text, in the system's box), and the board opens new.
#include <fstream>

#include "SketchdockFixture.h"
#include "widgetry/MsgBox.h"

using namespace sketchdock;
using namespace sketchdock_test;

namespace {

class ReadFailureBoxTest : public SketchdockTest {};

TEST_F(ReadFailureBoxTest, TheBoxNamesTheFileAndTheReason) {
    ASSERT_TRUE(Enter());
    ClickMenu(kCmdExit);
    ASSERT_EQ(handBacks.size(), 1u);
    std::string board;
    {
        std::ifstream f(handBacks[0].path, std::ios::binary);
        board.assign(std::istreambuf_iterator<char>(f), {});
    }
    ASSERT_GT(board.size(), 20u);
    std::string newer = board;
    newer[0] = 51;
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"cut.zqm", board.substr(0, board.size() - 2), "the picture list is cut short"},
        {"newer.zqm", newer, "unknown version 51 (this board reads 1 to 50)"},
        {"text.zqm", "this is text", "it is no drawing board (no \"zqm\" mark)"},
        {"a_rather_long_name_of_a_board_for_the_geometry_lessons_of_class_7b_in_the_autumn_term.zqm", "this is text",
         "it is no drawing board (no \"zqm\" mark)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (temp / c.name).string();
        std::ofstream(path, std::ios::binary) << c.bytes;
        std::vector<std::wstring> boxes;
        bool skinned = false;
        AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
            // The suite's skinned box keeps its text in the dialog; the system's box hands it over.
            auto* own = dynamic_cast<CMsgBoxDlg*>(CWnd::FromHandle(r.window));
            skinned = own != nullptr;
            boxes.push_back(own ? own->m_strMsg : r.text);
            return IDOK;
        });
        ASSERT_EQ(plugin->EditSketchdock(0xFF336699u, host->hwnd(), os::FromUtf8(path)), 1);
        RunUntilIdle();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), L"The drawing board \"" + os::FromUtf8(path) + L"\" could not be read: " +
                                    os::FromUtf8(c.why) + L".");
        EXPECT_FALSE(skinned) << "the skinned box's fixed text area cuts a long path and the reason";
        ClickMenu(kCmdExit);
    }
}

}  // namespace
