// The figure property dialogs filled from a figure, typed into, and written back only on OK.
#include <cstring>

#include "BoardPage.h"
#include "DialogTest.h"
#include "dialogs/PropertyDialogs.h"
#include "figcore/Annotations.h"
#include "figcore/Circles.h"
#include "figcore/Marks.h"
#include "figcore/ParamPoints.h"
#include "oscore/Text.h"

namespace plotwright {
namespace {

using plotwright_test::BoardPage;

// Each test hands then() a callback that will play the user, and only afterwards calls an edit
// function, which opens the dialog and runs the callback on its window. The callback reads and
// changes controls by their ids and returns how the dialog ends. The edit function's boolean
// answer and the figure's own getters then show whether anything was written back. Local variables
// captured by reference carry what the dialog showed out to the checks. Figures live on the
// fixture's page, whose shape list and undo count reveal side effects.
class PropertyDialogs : public dialogtest::DialogTest {
protected:
    BoardPage page;
};

TEST_F(PropertyDialogs, DistanceNameOkWithoutChangesKeepsNameAndDecimalsAndShowsTheName) {
    auto* label = page.add(new GSDistTxt);
    label->setParamName("AB");
    label->setShowParamName(0);
    label->setXiaoType(1);
    label->setSelected(true);
    std::wstring shownName;
    // Starts at -1, which is also what CB_GETCURSEL answers when nothing is selected, so neither a
    // callback that did not run nor an empty selection can pass for index 1.
    int shownDecimals = -1;
    std::vector<std::wstring> items;
    then([&](HWND dialog) {
        shownName = textOf(dialog, ids::kPropName);
        HWND list = item(dialog, ids::kPropDecimals);
        shownDecimals = static_cast<int>(SendMessage(list, CB_GETCURSEL, 0, 0));
        for (int i = 0; i < SendMessage(list, CB_GETCOUNT, 0, 0); ++i) {
            // CB_GETLBTEXT takes no buffer length, so the buffer must hold the longest item and
            // its terminator. The longest here, "0....01", needs 8 of the 16 characters.
            wchar_t text[16]{};
            SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            items.push_back(text);
        }
        return confirm(dialog);
    });
    EXPECT_TRUE(editFigureProperties(nullptr, page.document(), *label, 9, nullptr));
    EXPECT_EQ(shownName, L"AB");
    // The figure's type 1 is used directly as the list index, so it selects the second entry,
    // "0.1".
    EXPECT_EQ(shownDecimals, 1);
    EXPECT_EQ(items, (std::vector<std::wstring>{L"1", L"0.1", L"0.01", L"0.001", L"0....01"}));
    EXPECT_STREQ(label->getParamName(), "AB");
    // OK switches the name on although it was 0 before and nobody touched the field. Confirming is
    // therefore not a no-op even when the user changes nothing.
    EXPECT_EQ(label->getShowParamName(), 1);
    EXPECT_EQ(label->getXiaoType(), 1);
    EXPECT_FALSE(label->getSelected());  // the selection is cleared first
    EXPECT_EQ(page.undoCount(), 0u);      // no undo snapshot
}

TEST_F(PropertyDialogs, CancelLeavesTheFigureAsItWas) {
    auto* label = page.add(new GSDistTxt);
    label->setParamName("AB");
    label->setShowParamName(0);
    then([&](HWND dialog) {
        type(dialog, ids::kPropName, L"CD");
        // The callback answers IDCANCEL itself instead of pressing a button, so the typed "CD" is
        // still in the field when the dialog ends and must be dropped.
        return std::optional<intptr_t>(IDCANCEL);
    });
    EXPECT_FALSE(editMeasurementName(nullptr, page.document(), *label));
    EXPECT_STREQ(label->getParamName(), "AB");
    EXPECT_EQ(label->getShowParamName(), 0);
}

TEST_F(PropertyDialogs, AnEmptyEventNameKeepsTheTextAndTheCommandListFillsTheName) {
    auto* text = page.add(new GSEventText);
    // The figure keeps its text as code page 936 bytes while the dialog works in wide characters,
    // so expected values are converted before they are compared.
    text->setText(os::ToCp936(L"旋转").c_str());
    then([&](HWND dialog) {
        // The empty name is typed together with a new angle to show that only the name is skipped:
        // the text stays, yet 45 is still stored as the rotate angle.
        type(dialog, ids::kEventName, L"");
        type(dialog, ids::kEventValue, L"45");
        return confirm(dialog);
    });
    ASSERT_TRUE(editCommandText(nullptr, *text));
    EXPECT_EQ(text->getText(), os::ToCp936(L"旋转"));
    EXPECT_EQ(text->getRotateAngle(), 45.0f);

    std::wstring named;
    then([&](HWND dialog) {
        SendMessage(item(dialog, ids::kEventCommand), CB_SETCURSEL, 4, 0);
        // CB_SETCURSEL does not send CBN_SELCHANGE, so the test sends the notification a real
        // choice would cause. Without it the dialog would not learn of the selection and could not
        // fill in the name.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(ids::kEventCommand, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(item(dialog, ids::kEventCommand)));
        named = textOf(dialog, ids::kEventName);
        click(dialog, ids::kEventShown);
        return confirm(dialog);
    });
    ASSERT_TRUE(editCommandText(nullptr, *text));
    EXPECT_EQ(named, L"左右平移");
    EXPECT_EQ(text->getText(), os::ToCp936(L"左右平移"));
    // The list index is stored as the event id: index 4 was selected and 4 comes back.
    EXPECT_EQ(text->getEventId(), 4);
    EXPECT_EQ(text->getFlagType(), 1);
}

TEST_F(PropertyDialogs, CommandTextIsNotEditedThroughItsClickablePart) {
    auto* text = page.add(new GSEventText);
    // No callback is queued, because this call is expected to answer false without opening a
    // dialog. The fourth argument decides it: 1001 here, where other tests pass 9.
    EXPECT_FALSE(editFigureProperties(nullptr, page.document(), *text, 1001, nullptr));
}

TEST_F(PropertyDialogs, MarkSizeMustLieBetweenTenAndThreeHundred) {
    struct Case {
        const wchar_t* typed;
        bool taken;
    };
    // Both ends of the range are allowed, so the cases sit in pairs on each side of it: 9 and 10,
    // 300 and 301.
    for (const Case& c : {Case{L"9", false}, Case{L"301", false}, Case{L"10", true}, Case{L"300", true}}) {
        auto* mark = page.add(new GSArcFlagLine);
        // 20 is a permitted size that no case types, so finding it afterwards proves that a
        // refused entry left the mark alone.
        mark->setFlagSize(20);
        // Messages pile up across rounds, so they are emptied here. Otherwise the check for
        // exactly one message would fail on the second refusal.
        messages.clear();
        then([&](HWND dialog) {
            type(dialog, ids::kMarkSize, c.typed);
            return confirm(dialog);
        });
        EXPECT_EQ(editAngleMark(nullptr, page.document(), *mark, nullptr), c.taken);
        if (c.taken) {
            EXPECT_EQ(mark->getFlagSize(), std::stof(c.typed));
        } else {
            EXPECT_EQ(messages, std::vector<std::wstring>{L"“请填入一个在10和300之间的整数。”"});
            EXPECT_EQ(mark->getFlagSize(), 20.0f);
        }
    }
}

TEST_F(PropertyDialogs, TextMarkOffOnAMarkWithoutLabelAddsNoLabel) {
    auto* mark = page.add(new GSArcFlagLine);
    mark->setFlagSize(20);
    mark->setShowPlane(0);
    // Counted after the mark itself was added, so an equal count later means that OK put no extra
    // label figure on the page.
    const size_t figures = page.document().getShapeList().size();
    // Starts as the opposite of the expected value, so the check also fails if the callback never
    // ran.
    bool textMarkShown = true;
    then([&](HWND dialog) {
        textMarkShown = checked(dialog, ids::kMarkText);
        // The face is switched on as a control: its change from 0 to 1 shows that OK did write to
        // the mark, so the absent label is not just the result of a dialog that stored nothing.
        click(dialog, ids::kMarkFace);
        return confirm(dialog);
    });
    ASSERT_TRUE(editAngleMark(nullptr, page.document(), *mark, nullptr));
    EXPECT_FALSE(textMarkShown);
    EXPECT_EQ(mark->getFlagLabel(), nullptr);
    EXPECT_EQ(page.document().getShapeList().size(), figures);
    EXPECT_EQ(mark->getShowPlane(), 1);
}

TEST_F(PropertyDialogs, ColourButtonsOfferTheColourTruncatedAndStoreThePickDividedBy255) {
    auto* point = page.add(new GSParamValuePoint);
    point->setAxisLineColor(GVector3(0.5f, 0.25f, 1.0f));
    point->setShowCoord(0);
    // The pick has to be set before the dialog runs, because the colour button asks for it during
    // the callback. Blue 51 is chosen because 51 / 255 gives 0.2.
    colourAnswer = RGB(255, 0, 51);
    then([&](HWND dialog) {
        click(dialog, ids::kPointColour);
        click(dialog, ids::kPointCoordinates);
        return confirm(dialog);
    });
    ASSERT_TRUE(editFigureProperties(nullptr, page.document(), *point, 9, nullptr));
    // Offered channels are cut off, not rounded: 0.5 * 255 = 127.5 becomes 127 and 0.25 * 255 =
    // 63.75 becomes 63.
    EXPECT_EQ(colourOffered, std::vector<COLORREF>{RGB(127, 63, 255)});
    EXPECT_FLOAT_EQ(point->getAxisLineColor().x, 1.0f);
    EXPECT_FLOAT_EQ(point->getAxisLineColor().y, 0.0f);
    EXPECT_FLOAT_EQ(point->getAxisLineColor().z, 0.2f);
    EXPECT_EQ(point->getShowCoord(), 1);
}

TEST_F(PropertyDialogs, CircleRangeOpensOnTheFullCircleAndWritesItsSweep) {
    auto* circle = page.circle(GVector3(100, 100, 0), 50);
    struct Case {
        int button;
        float sweep;
    };
    // The full circle comes last so that the circle still holds its sweep after the loop. The 0 in
    // that row is never compared; the exact bits are checked at the end instead.
    const Case cases[] = {{ids::kCircleHalf, 3.1415925f}, {ids::kCircleOtherHalf, -3.1415925f}, {ids::kCircleFull, 0}};
    for (const Case& c : cases) {
        bool fullFirst = false;
        then([&](HWND dialog) {
            // The same circle is used in every round, so rounds two and three open after a half
            // sweep was stored. The dialog still starts on the full circle and does not reflect
            // the stored sweep.
            fullFirst = checked(dialog, ids::kCircleFull);
            click(dialog, c.button);
            return confirm(dialog);
        });
        ASSERT_TRUE(editFigureProperties(nullptr, page.document(), *circle, 9, nullptr));
        EXPECT_TRUE(fullFirst);
        if (c.button != ids::kCircleFull) {
            EXPECT_EQ(circle->getArcAngle(), c.sweep);
        }
    }
    uint32_t bits = 0;
    const float sweep = circle->getArcAngle();
    // Comparing bits pins the exact float, which a printed decimal could blur. The value is twice
    // 3.1415925f, one step below the float nearest to two pi; memcpy reads the bits without
    // breaking the aliasing rules.
    std::memcpy(&bits, &sweep, sizeof bits);
    EXPECT_EQ(bits, 0x40C90FDAu);
}

}  // namespace
}  // namespace plotwright
