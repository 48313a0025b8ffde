/*
 * Walks each top-level window and its children depth first, adds what the last box and file dialog
 * asked, and matches a wanted text by exact equality.
 */
#include "ShownTexts.h"

#include <algorithm>

#include "Answers.h"
#include "gadgetry/Banner.h"
#include "osui/Window.h"
#include "widgetry/Buttons.h"

namespace {

void Collect(HWND window, std::vector<std::wstring>& texts) {
    // A hidden window ends the walk here, so its children are not visited either.
    if (!IsWindowVisible(window)) return;
    wchar_t text[512] = {};
    // The buffer holds 511 characters and the terminator; a longer window text is cut to that.
    if (GetWindowTextW(window, text, 512) > 0) texts.emplace_back(text);
    CWnd* object = CWnd::FromHandle(window);
    if (const auto* button = dynamic_cast<CPngButton*>(object); button && !button->m_strText.empty())
        texts.push_back(button->m_strText);
    if (const auto* banner = dynamic_cast<gadgetry::CBroadcastDlgBG*>(object)) texts.push_back(banner->GetBannerText());
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) Collect(child, texts);
}

}  // namespace

namespace host {

std::vector<std::wstring> ShownTexts() {
    std::vector<std::wstring> texts;
    for (HWND top : osui::TopLevelWindows()) Collect(top, texts);
    texts.push_back(LastAsked());
    texts.push_back(LastFileDialogTitle());
    texts.push_back(LastFileDialogName());
    return texts;
}

bool Shows(const std::wstring& text) {
    const std::vector<std::wstring> texts = ShownTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace host
