// The value dialogs typed into as a person does, with the data-exchange rules they share.
#include "dialogs/DataExchange.h"
#include "dialogs/ValueDialogs.h"
#include "DialogTest.h"

namespace plotwright {
namespace {

using dialogtest::DialogTest;

// Runs the small value dialogs modally and checks what their fields accept, show and give back. A
// test queues its typing with then(), sets the dialog's members to starting values where needed,
// and calls DoModal(), which runs the queued callback. On OK the members hold the new values; a
// refused field leaves a message, and the run ends as IDCANCEL. The tables share one case type
// that pairs the typed text with its verdict and message.
class ValueDialogs : public DialogTest {};

struct FieldCase {
    const wchar_t* typed;
    bool accepted;
    const wchar_t* message;  // shown when refused
};

TEST_F(ValueDialogs, IntegerFieldTakesOnlyWholeIntegersAndKeepsTheFocusOnARefusal) {
    // Blanks around the number are tolerated, but a fraction, an empty field and a number too
    // large for a 32-bit int all get the same message as plain text.
    const FieldCase cases[] = {
        {L"12", true, L""},
        {L" -7 ", true, L""},
        {L"abc", false, L"请键入一个整数。"},
        {L"1.5", false, L"请键入一个整数。"},
        {L"", false, L"请键入一个整数。"},
        {L"99999999999", false, L"请键入一个整数。"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.typed)));
        messages.clear();
        // Reset in each round so that a window noted in an earlier round cannot satisfy the focus
        // check.
        focusAfterMessage = nullptr;
        HWND field = nullptr;
        then([&](HWND dialog) {
            // The handle is noted while the dialog is open. Afterwards only its value is compared,
            // since the window itself is gone by then.
            field = item(dialog, ids::kValue);
            type(dialog, ids::kValue, c.typed);
            return confirm(dialog);
        });
        CDlgValueInput dialog;
        // None of the cases types 3, so finding it after a refusal shows that the member was not
        // overwritten.
        dialog.m_value = 3;
        const intptr_t answer = dialog.DoModal();
        if (c.accepted) {
            EXPECT_EQ(answer, IDOK);
            EXPECT_TRUE(messages.empty());
        } else {
            EXPECT_EQ(answer, IDCANCEL);
            EXPECT_EQ(messages, std::vector<std::wstring>{c.message});
            EXPECT_EQ(focusAfterMessage, field);
            EXPECT_EQ(dialog.m_value, 3);
        }
    }
}

TEST_F(ValueDialogs, ValueInputShowsTheCommandsCaptionAndStartingValue) {
    std::wstring shown;
    then([&](HWND dialog) {
        shown = textOf(dialog, ids::kValue);
        type(dialog, ids::kValue, L"8");
        return confirm(dialog);
    });
    CDlgValueInput dialog;
    // Caption and value have to be set before DoModal(), because the dialog takes them over when
    // it opens.
    dialog.m_caption = L"正多边形的边数";
    dialog.m_value = 5;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(captions, std::vector<std::wstring>{L"正多边形的边数"});
    EXPECT_EQ(shown, L"5");
    EXPECT_EQ(dialog.m_value, 8);
}

TEST_F(ValueDialogs, TurningAngleMustLieBetweenOneAndThreeHundredSixty) {
    // Both limits are allowed and fractions are accepted. Text that is no number gets the general
    // message, so parsing is checked before the range.
    const FieldCase cases[] = {
        {L"1", true, L""},
        {L"360", true, L""},
        {L"90.5", true, L""},
        {L"0", false, L"“请填入一个在1和360之间的数字。”"},
        {L"361", false, L"“请填入一个在1和360之间的数字。”"},
        {L"abc", false, L"请键入一个数。"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.typed)));
        messages.clear();
        then([&](HWND dialog) {
            type(dialog, ids::kTurningAngle, c.typed);
            return confirm(dialog);
        });
        CDlgTurningAxis dialog;
        EXPECT_EQ(dialog.DoModal(), c.accepted ? IDOK : IDCANCEL);
        if (c.accepted) {
            EXPECT_TRUE(messages.empty());
            EXPECT_FLOAT_EQ(dialog.m_angle, std::stof(std::wstring(c.typed)));
        } else {
            EXPECT_EQ(messages, std::vector<std::wstring>{c.message});
        }
    }
}

TEST_F(ValueDialogs, NothingAfterARefusedFieldIsRead) {
    // The size is refused; the kind clicked before it is not taken either.
    then([&](HWND dialog) {
        click(dialog, ids::kArrowHollow);
        type(dialog, ids::kArrowSize, L"big");
        return confirm(dialog);
    });
    CDlgArrowType dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(messages, std::vector<std::wstring>{L"请键入一个数。"});
    // The size is still 30, the value a new arrow dialog starts with, so the unreadable text "big"
    // did not disturb it.
    EXPECT_EQ(dialog.m_size, 30.0f);
}

TEST_F(ValueDialogs, NumbersShowWithSixSignificantDigits) {
    EXPECT_EQ(formatNumber(1.0f / 3.0f), L"0.333333");
    EXPECT_EQ(formatNumber(30.0f), L"30");
    // Too many digits for plain notation: 1234567 is rounded to six digits and shown with an
    // exponent, while 30 gets no trailing zeros.
    EXPECT_EQ(formatNumber(1234567.0f), L"1.23457e+06");
    std::wstring shown;
    then([&](HWND dialog) {
        shown = textOf(dialog, ids::kArrowSize);
        return confirm(dialog);
    });
    CDlgArrowType dialog;
    dialog.m_size = 1.0f / 3.0f;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, L"0.333333");
}

TEST_F(ValueDialogs, ArrowKindIsTheCheckedRadio) {
    bool pointedFirst = false;
    then([&](HWND dialog) {
        pointedFirst = checked(dialog, ids::kArrowPointed);
        click(dialog, ids::kArrowNone);
        type(dialog, ids::kArrowSize, L"12");
        return confirm(dialog);
    });
    CDlgArrowType dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(pointedFirst);
    // Kind 4 stands for the "none" button here; the dialog itself opened with the pointed one
    // checked.
    EXPECT_EQ(dialog.m_kind, 4);
    EXPECT_EQ(dialog.m_size, 12.0f);
}

TEST_F(ValueDialogs, RotateValueAnswersTheAxisOfTheLastButtonOrOneUntouched) {
    struct Case {
        std::vector<int> clicks;
        int axis;
    };
    // The expected numbers do not follow the order of the letters: Y gives 0, Z gives 1 and X
    // gives 2. With X and then Z clicked the last one wins, and with no click at all the answer is
    // 1.
    const Case cases[] = {{{}, 1}, {{ids::kRotateY}, 0}, {{ids::kRotateX, ids::kRotateZ}, 1}, {{ids::kRotateX}, 2}};
    for (const Case& c : cases) {
        then([&](HWND dialog) {
            for (int id : c.clicks) click(dialog, id);
            // The angle field evaluates an expression, so "45+45" has to come back as 90 degrees.
            type(dialog, ids::kRotateAngle, L"45+45");
            return confirm(dialog);
        });
        CDlgRotateValue dialog;
        dialog.m_axis = 2;  // a stored axis is not what the dialog opens with
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_axis, c.axis);
        EXPECT_FLOAT_EQ(dialog.angleDegrees(), 90.0f);
    }
}

TEST_F(ValueDialogs, PositionOffsetTurnsTheUsersAxesIntoPagePixels) {
    then([&](HWND dialog) {
        type(dialog, ids::kPositionFirst, L"1");
        // Formulas work in these fields as well: 2/4 is 0.5. One unit is 50 pixels and the second
        // and third axes change sign, so 1, 0.5 and -3 become 50, -25 and 150.
        type(dialog, ids::kPositionSecond, L"2/4");
        type(dialog, ids::kPositionThird, L"-3");
        return confirm(dialog);
    });
    CDlgPositionCoord dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const GVector3 offset = dialog.offset();
    EXPECT_FLOAT_EQ(offset.x, 50.0f);
    EXPECT_FLOAT_EQ(offset.y, -25.0f);
    EXPECT_FLOAT_EQ(offset.z, 150.0f);
}

TEST_F(ValueDialogs, CanvasSizeOpensWithTheValuesOfItsLastOkAndCancelKeepsThem) {
    int width = 0, height = 0;
    then([&](HWND dialog) {
        type(dialog, ids::kCanvasWidth, L"640");
        type(dialog, ids::kCanvasHeight, L"480");
        return confirm(dialog);
    });
    // The dialog object is a temporary and is gone after this line, so the size shown the next
    // time must be kept outside of it.
    ASSERT_EQ(CDlgCanvasSize().DoModal(), IDOK);
    std::wstring shownWidth, shownHeight;
    then([&](HWND dialog) {
        shownWidth = textOf(dialog, ids::kCanvasWidth);
        shownHeight = textOf(dialog, ids::kCanvasHeight);
        // Typed only to be thrown away: the remembered width must still be 640 after the cancel.
        type(dialog, ids::kCanvasWidth, L"1");
        return std::optional<intptr_t>(IDCANCEL);
    });
    EXPECT_EQ(CDlgCanvasSize().DoModal(), IDCANCEL);
    // The size is read through the class without a dialog object. Both variables start at 0, so
    // the values checked below can only come from this call.
    CDlgCanvasSize::rememberedSize(width, height);
    EXPECT_EQ(shownWidth, L"640");
    EXPECT_EQ(shownHeight, L"480");
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

}  // namespace
}  // namespace plotwright
