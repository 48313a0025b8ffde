#pragma once
// What a response window's picture buttons must be: CPngButton windows with their four picture ids,
// their tooltip, caption colour and alignment. (The tests run without the picture pack; that the pack
// holds every id is checked on its own.)
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "artbank/TextRes.h"
#include "osui/Window.h"
#include "widgetry/Buttons.h"

namespace pollroomtest {

struct PictureButtonCase {
    int id;
    std::array<UINT, 4> pictures;  // normal, pressed, hover, disabled
    std::wstring tooltip;
    uint32_t colour = 0xFE0C324B;
    int align = ALIGN_CENTER;
};

// The response-system text of a key.
inline std::wstring IrsText(const wchar_t* key) {
    std::wstring text;
    GetText(&text, key, eLanguageIrs);
    return text;
}

inline constexpr uint32_t kWhite = 0xFEFFFFFF;

inline CPngButton* PictureButtonOf(HWND dialog, int id) {
    return dynamic_cast<CPngButton*>(CWnd::FromHandle(GetDlgItem(dialog, id)));
}

inline void ExpectPictureButtons(HWND dialog, const std::vector<PictureButtonCase>& cases) {
    for (const PictureButtonCase& c : cases) {
        SCOPED_TRACE(c.id);
        CPngButton* button = PictureButtonOf(dialog, c.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ((std::array<UINT, 4>{button->m_nPngID[0], button->m_nPngID[1], button->m_nPngID[2],
                                       button->m_nPngID[3]}),
                  c.pictures);
        EXPECT_EQ(button->GetTooltip(), c.tooltip);
        EXPECT_EQ(button->m_clrText, c.colour);
        EXPECT_EQ(button->m_eAlign, c.align);
    }
}

}  // namespace pollroomtest
