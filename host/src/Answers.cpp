/*
 * Queues the answers a script gives ahead and hands them to modal windows as they open.
 * RunAnswerWord appends to separate queues for buttons, files and colours, and QueuedAnswer takes
 * the front of the one that fits the request. QueuedAnswers and AnswerBoxesUnattended install an
 * answerer that asks QueuedAnswer first and differ in what they do when it has nothing. The queues
 * and the last texts asked are shared by the whole process.
 */
#include "Answers.h"

#include <cstdio>
#include <deque>
#include <map>

#include "oscore/Text.h"
#include "osui/Window.h"
#include "widgetry/MsgBox.h"

namespace {

std::deque<intptr_t> g_buttons;
std::deque<std::wstring> g_files;
std::deque<COLORREF> g_colours;
std::wstring g_asked;      // the last box's text
std::wstring g_fileTitle;  // the last file dialog's title
std::wstring g_fileName;   // the name it proposed

// The suite's box is a dialog of its own; the platform's box tells its text in the request.
std::optional<std::wstring> BoxText(const osui::ModalRequest& request) {
    if (request.kind == osui::ModalKind::MessageBox) return request.text;
    if (request.kind != osui::ModalKind::Dialog) return std::nullopt;
    // The cast yields null for a dialog of another class, which then has no text and takes no
    // queued button.
    if (const auto* box = dynamic_cast<CMsgBoxDlg*>(CWnd::FromHandle(request.window))) return box->m_strMsg;
    return std::nullopt;
}

}  // namespace

namespace host {

bool RunAnswerWord(std::istringstream& in) {
    static const std::map<std::string, intptr_t> kButtons = {
        {"yes", IDYES}, {"no", IDNO}, {"cancel", IDCANCEL}, {"ok", IDOK}};
    std::string word;
    in >> word;
    if (const auto button = kButtons.find(word); button != kButtons.end()) {
        g_buttons.push_back(button->second);
        return true;
    }
    if (word == "colour") {
        std::string hex;
        // Checking length and digits first means stoul below can neither throw nor stop halfway.
        if (!(in >> hex) || hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return false;
        const unsigned long rgb = std::stoul(hex, nullptr, 16);
        // RGB puts red in the low byte, the reverse of the script's order: FF8000 becomes red 255,
        // green 128, blue 0.
        g_colours.push_back(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        return true;
    }
    std::string path;
    // The rest of the line is taken whole, so a path may contain spaces. An unknown word also gets
    // this far and is refused below.
    std::getline(in >> std::ws, path);
    if (word != "file" || path.empty()) return false;
    g_files.push_back(os::FromUtf8(path));
    return true;
}

bool LastAskedIs(const std::wstring& text) { return g_asked == text; }
const std::wstring& LastAsked() { return g_asked; }
void KeepAsked(const std::wstring& text) { g_asked = text; }
const std::wstring& LastFileDialogTitle() { return g_fileTitle; }
const std::wstring& LastFileDialogName() { return g_fileName; }

QueuedAnswers::QueuedAnswers() {
    osui::SetModalAnswerer([](osui::ModalRequest& request) -> std::optional<intptr_t> {
        if (const std::optional<intptr_t> answer = QueuedAnswer(request)) return answer;
        if (request.kind == osui::ModalKind::Dialog || request.kind == osui::ModalKind::MessageBox) return IDOK;
        return 0;  // a file, colour or font dialog cancelled, a menu closed
    });
}

QueuedAnswers::~QueuedAnswers() { osui::SetModalAnswerer({}); }

void AnswerBoxesUnattended() {
    osui::SetModalAnswerer([](osui::ModalRequest& request) -> std::optional<intptr_t> {
        if (const std::optional<intptr_t> answer = QueuedAnswer(request)) return answer;
        // QueuedAnswer returns nothing both for a box without a queued button and for other
        // windows, so the text is looked up again to tell them apart.
        if (BoxText(request)) return IDOK;
        return std::nullopt;
    });
}

std::optional<intptr_t> QueuedAnswer(osui::ModalRequest& request) {
    if (request.kind == osui::ModalKind::FileDialog) {
        // Title and proposed name are kept before the queue is looked at, so they are known even
        // for a dialog that gets no answer.
        if (request.file) g_fileTitle = request.file->title, g_fileName = request.file->fileName;
        if (g_files.empty()) return std::nullopt;
        request.path = g_files.front();
        g_files.pop_front();
        return 1;
    }
    if (request.kind == osui::ModalKind::ColorDialog) {
        if (g_colours.empty()) return std::nullopt;
        request.color = g_colours.front();
        g_colours.pop_front();
        return 1;
    }
    const std::optional<std::wstring> text = BoxText(request);
    if (!text) return std::nullopt;
    // The text is kept even if no button is queued.
    g_asked = *text;
    std::fprintf(stderr, "whiteboard: a box asked: %s\n", os::ToUtf8(*text).c_str());
    if (g_buttons.empty()) return std::nullopt;
    const intptr_t button = g_buttons.front();
    g_buttons.pop_front();
    return button;
}

}  // namespace host
