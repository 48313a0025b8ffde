// The reference whiteboard host: starts the platform, opens the board in a window and hands a person's
// input to the engine. Not part of the suite: only the least needed to use and test it end to end.
//   whiteboard [--offscreen] [--board] [--script FILE] [--screenshot FILE.png] [DOCUMENT.wbd] | --help
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Answers.h"
#include "Board.h"
#include "BoardWindow.h"
#include "SlideShow.h"
#include "Sketchdock.h"
#include "Resources.h"
#include "Script.h"
#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "groundwork/Kernel.h"
#include "groundwork/Property.h"
#include "oscore/KnownFolders.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Dialogs.h"
#include "osui/Screens.h"

namespace {

constexpr int kWidth = 1366, kHeight = 768;

constexpr const char* kUsage =
    "usage: whiteboard [--offscreen] [--board] [--script FILE] [--screenshot FILE.png] [DOCUMENT.wbd]\n"
    "  --offscreen          no window on a display (the board is drawn in memory)\n"
    "  --board              the board over the whole screen\n"
    "  --script FILE        runs the script's words line by line, then ends (docs/host.md)\n"
    "  --screenshot FILE    saves a picture of the board as it ends\n"
    "  --help               this text\n";

struct Options {
    bool offscreen = false;
    bool board = false;  // the board over the whole screen from its origin
    bool help = false;
    std::string script;
    std::string screenshot;
    std::string document;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--offscreen") {
            options.offscreen = true;
        } else if (arg == "--board") {
            options.board = true;
        } else if (arg == "--script" && hasValue) {
            options.script = argv[++i];
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && options.document.empty()) {
            options.document = arg;
        } else {
            return false;
        }
    }
    return true;
}

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

tagDrawConfig* LoadDrawingSettings() {
    const std::string folder = os::SuiteFolder(os::KnownFolder::Config);
    const std::wstring file =
        os::FromUtf8((folder.empty() ? std::string(".") : folder) + "/DrawSettings.ini");
    tagDrawConfig* settings = Util::Property::InitDrawProperty(file.c_str());
    // Pages keep their background colour without alpha: start from an opaque one.
    Util::Property::SetBgColor(Util::Property::Color{0xFFFFFFFFu});
    return settings;
}

int RunBoard(const Options& options) {
    const int width = options.board ? GetSystemMetrics(SM_CXSCREEN) : kWidth;
    const int height = options.board ? GetSystemMetrics(SM_CYSCREEN) : kHeight;
    Board board(Util::Kernel::ServiceAs<IKernelCenter>(SERVICE_KERNEL_CENTER),
                Util::Kernel::ServiceAs<IDocvault>(SERVICE_DATA_MGR),
                Util::Kernel::ServiceAs<IGraphicFactory>(SERVICE_GRAPHIC_FACTORY), LoadDrawingSettings(),
                RECT{0, 0, width, height});
    if (!board.Ready()) {
        std::fprintf(stderr, "whiteboard: the board engine or the document manager did not load\n");
        return 1;
    }
    Response response;
    Tools tools;
    BoardWindow window(board, response, tools);
    if (!window.Open(width, height, !options.offscreen, options.board)) {
        std::fprintf(stderr, "whiteboard: the main window could not be made\n");
        return 1;
    }
    board.SetViewWindow(window.m_hWnd);
    // Offscreen or scripted nobody is there to answer a box.
    const bool unattended = options.offscreen || !options.script.empty();
    if (unattended) host::AnswerBoxesUnattended();
    if (!options.document.empty() && !board.Open(os::FromUtf8(options.document))) {
        std::fprintf(stderr, "whiteboard: cannot open %s: %s\n", options.document.c_str(),
                     os::ToUtf8(Board::WhyNotOpened(os::FromUtf8(options.document))).c_str());
        // Offscreen nobody could read a box; on the desktop the board comes up with a new document and
        // says why.
        if (options.offscreen) return 1;
        ShowMessage(window.m_hWnd,
                    (L"The file could not be opened: " + Board::WhyNotOpened(os::FromUtf8(options.document)) + L".")
                        .c_str(),
                    MB_OK | MB_ICONERROR);
    }
    // Offscreen nobody could close a message box: the notices go to stderr there.
    for (const std::wstring& notice : board.TakeNotices()) {
        if (options.offscreen)
            std::fprintf(stderr, "whiteboard: %s\n", os::ToUtf8(notice).c_str());
        else
            ShowMessage(window.m_hWnd, notice.c_str(), MB_OK | MB_ICONWARNING);
    }
    int result = 0;
    if (!options.script.empty())
        result = RunScript(
            board, response, tools,
            [&window](const std::vector<std::wstring>& path, std::wstring& problem) {
                return window.ChooseFromMenu(path, problem);
            },
            options.script);
    else if (!options.offscreen)
        result = osui::RunMessageLoop();
    if (unattended) host::AnswerBoxesUnattended();  // a word of the script may have set answers of its own
    tools.StopAll();  // the tools save their settings as they close
    host::EndSlideShow();
    host::EndSketchdock();
    CloseResources();
    if (result == 0 && !options.screenshot.empty() && !board.Screenshot(os::FromUtf8(options.screenshot))) {
        std::fprintf(stderr, "whiteboard: cannot write the screenshot %s\n", options.screenshot.c_str());
        result = 1;
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!options.offscreen && !HasDisplay()) {
        std::fprintf(stderr,
                     "whiteboard: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "start it on a desktop, or with --offscreen\n");
        return 3;
    }
    if (options.offscreen) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!osui::InitUi(argc, argv)) {
        std::fprintf(stderr, "whiteboard: the user interface could not start\n");
        return 3;
    }
    // Offscreen there is no real screen: present the common classroom board's, so pages get their
    // usual size.
    if (options.offscreen) osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true}});
    if (Util::Kernel::InitPlatform() != 1) {
        std::fprintf(stderr, "whiteboard: the platform did not start\n");
        return 1;
    }
    ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str());
    // Every window shows its texts in the language of the settings, never their keys.
    artbank::StartTextModule();
    const int result = RunBoard(options);
    Util::Kernel::ExitPlatform();
    return result;
}
