// A shown form on the user-interface thread has a window laid out from its controls: the layer's
// controls where the models place them, inside their groups and the form, none over another; clicks,
// typing, picks and track-bar moves reach the models; painted groups, tabs and labels show in the picture.
#include <algorithm>
#include <cstdlib>

#include "oscore/Profile.h"
#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/TabControl.h"
#include "osui/Window.h"
#include "quorvelapp/AboutForm.h"
#include "quorvelapp/ConfigForm.h"
#include "quorvelapp/ScreenForm.h"
#include "quorvelapp/ServiceForms.h"
#include "quorvelapp/SmallForms.h"
#include "quorvelcore/Device.h"
#include "quorvelcore/Machine.h"
#include "quorvelcore/UserConfig.h"
#include "wbtesting_ui/UiTest.h"

#include "LayoutCheck.h"

namespace {

using namespace wbtesting;
using namespace quorvel;
using FormWindowTest = UiTest;
using layout_check::LayoutFaults;

// The screen point at the middle of a control (dx: that far right of its left edge instead).
POINT At(const FormModel& form, const std::string& name, int dx = -1) {
    const RECT r = form.ControlRect(name);
    return POINT{form.left + (dx < 0 ? (r.left + r.right) / 2 : r.left + dx),
                 form.top + (r.top + r.bottom) / 2};
}

// The screen point at the middle of a tab of the form's page control.
POINT TabAt(const FormModel& form, const std::string& tab) {
    const HWND pages = form.ControlWindow("PageControl1");
    int index = 0;
    for (const auto& name : form.ControlOrder()) {
        if (name == tab) break;
        index += form.Kind(name) == ControlKind::TAB && form.Find(name)->visible;
    }
    RECT r{};
    if (!pages || !SendMessage(pages, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r))) return POINT{-1, -1};
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(pages, &centre);
    return centre;
}

size_t ShownCount(const FormModel& form) {
    size_t n = 0;
    for (const auto& name : form.ControlOrder()) n += form.Shown(name);
    return n;
}

TEST_F(FormWindowTest, EveryFormAndPageIsLaidOutInsideItsGroupsWithoutOverlaps) {
    DirectForm direct;
    DirectNewForm cluster;
    ConfigForm config(direct);
    ScreenForm screen(direct, cluster);
    AboutForm about;
    DiagnoseForm diagnose("");
    PasswordForm password;
    KeyTestForm keyTest;
    CustomKeyForm customKeys;
    const struct {
        const char* name;
        FormModel* form;
        std::function<void()> prepare;
        size_t atLeast;  // controls on the screen
    } cases[] = {
        {"settings, Info", &config, [&] { config.Click("TabSheetInfo"); }, 20},
        {"settings, Config", &config, [&] { config.Click("TabSheetConfig"); }, 25},
        {"settings, service area", &config, [&] { config.ShowServiceArea(); }, 40},
        {"screen, Basic", &screen, [&] { screen.ShowPage(PAGE_BASIC); }, 20},
        {"screen, ShortCutKey", &screen, [&] { screen.ShowPage(PAGE_SHORTCUT); }, 30},
        {"screen, EKey", &screen,
         [&] {
             screen.Control("TabSheetEKey").visible = true;
             screen.ShowPage(PAGE_EKEY);
         },
         30},
        {"about", &about, [&] { about.ShowMakerLabels(); }, 7},
        {"diagnose", &diagnose, [] {}, 3},
        {"password", &password, [] {}, 2},
        {"key test", &keyTest, [] {}, 1},
        {"custom keys", &customKeys, [] {}, 8},
    };
    for (const auto& c : cases) {
        c.form->Show();
        c.prepare();
        c.form->Refresh();
        RunUntilIdle();
        EXPECT_EQ(LayoutFaults(*c.form), "") << c.name;
        EXPECT_GE(ShownCount(*c.form), c.atLeast) << c.name;
    }
}

TEST_F(FormWindowTest, TheFormsDesignedPlacesAreKept) {
    DiagnoseForm diagnose("");
    PasswordForm password;
    KeyTestForm keyTest;
    DirectForm direct;
    DirectNewForm cluster;
    ScreenForm screen(direct, cluster);
    const struct {
        const FormModel* form;
        const char* control;
        RECT expected;  // in the form's client area
    } cases[] = {
        {&diagnose, "PageControl1", {8, 8, 431, 449}},
        {&diagnose, "Button1", {72, 200, 147, 225}},  // 64,168 on the page, under the tabs
        {&password, "EditPasswd", {8, 8, 249, 38}},
        {&password, "ButtonOK", {255, 8, 333, 38}},
        {&keyTest, "RichEdit1", {8, 8, 305, 404}},
        {&screen, "CheckBoxCustom", {24, 62, 264, 88}},  // top 30 on the Basic page
        {&screen, "GroupBoxCustom", {24, 102, 496, 212}},
        {&screen, "CheckBoxSenior", {24, 232, 264, 258}},
        {&screen, "GroupBoxSenior", {24, 272, 496, 488}},
        {&screen, "GroupBoxEKeyConfig", {16, 90, 504, 152}},  // 50 lower than the shortcut page's group
    };
    for (const auto& c : cases) {
        const RECT r = c.form->ControlRect(c.control);
        EXPECT_EQ(r.left, c.expected.left) << c.control;
        EXPECT_EQ(r.top, c.expected.top) << c.control;
        EXPECT_EQ(r.right, c.expected.right) << c.control;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.control;
    }
}

TEST_F(FormWindowTest, TheCustomKeyRowsStandWhereTheFormPutsThem) {
    const _USER_CONFIG_INFO saved = GetUserConfig();
    _USER_CONFIG_INFO config = saved;
    for (auto& a : config.CustomKey) a = 0;
    config.CustomKey[0] = 5;
    config.CustomKey[5] = 2;
    SetUserConfig(config);
    CustomKeyForm form;
    form.left = 40;
    form.top = 30;
    form.Show();
    RunUntilIdle();
    const struct {
        std::string control;
        int top;
    } rows[] = {{CustomKeyForm::ListName(0), 37},
                {CustomKeyForm::ListName(2), 165},
                {CustomKeyForm::ListName(5), 229},
                {CustomKeyForm::LabelName(5), 232},
                {"ButtonSave", 276},
                {"ButtonExit", 276}};
    for (const auto& row : rows) EXPECT_EQ(form.ControlRect(row.control).top, row.top) << row.control;
    RECT list{};
    ASSERT_TRUE(GetWindowRect(form.ControlWindow(CustomKeyForm::ListName(5)), &list));
    EXPECT_EQ(list.left, 40 + 130);
    EXPECT_EQ(list.top, 30 + 229);
    EXPECT_EQ(form.ControlWindow(CustomKeyForm::ListName(4)), nullptr);  // row E is not shown
    EXPECT_EQ(SendMessage(form.ControlWindow(CustomKeyForm::ListName(0)), CB_GETCURSEL, 0, 0),
              4);  // "Run Calibration"
    EXPECT_EQ(LayoutFaults(form), "");
    SetUserConfig(saved);
}

TEST_F(FormWindowTest, TheAboutFormsExitButtonClosesItsWindow) {
    AboutForm about;
    about.left = 100;
    about.top = 100;
    about.Show();
    ASSERT_TRUE(about.HasWindow());
    RunUntilIdle();
    Input::Click(At(about, "ImageExit"));
    RunUntilIdle();
    EXPECT_FALSE(about.Visible());
}

// An open form takes a new caption (a language switch) into its title bar, as it takes its controls'.
TEST_F(FormWindowTest, AnOpenFormsTitleFollowsItsCaption) {
    AboutForm about;
    about.Show();
    RunUntilIdle();
    const HWND window = GetAncestorTopLevel(about.ControlWindow("ImageExit"));
    ASSERT_NE(window, nullptr);
    about.SetCaption(L"关于");
    Advance(200);
    wchar_t title[32] = {};
    GetWindowTextW(window, title, 32);
    EXPECT_STREQ(title, L"关于");
}

TEST_F(FormWindowTest, F3InTheWindowShowsTheMakerLabels) {
    AboutForm about;
    about.Show();
    RunUntilIdle();
    EXPECT_FALSE(about.Control("LabelCopyRight").visible);
    Input::Click(POINT{about.left + 4, about.top + 2});  // the form's own background takes the focus
    Input::Key(VK_F1 + 2);
    RunUntilIdle();
    EXPECT_TRUE(about.Control("LabelCopyRight").visible);
    EXPECT_FALSE(about.Click("LabelSWVersion"));  // a label has no action
}

TEST_F(FormWindowTest, ThePasswordIsTypedIntoItsEditShownAsStarsAndAcceptedByOK) {
    ASSERT_TRUE(SetAccessPassword("ABCDE"));
    PasswordForm form;
    form.Show();
    RunUntilIdle();
    const HWND edit = form.ControlWindow("EditPasswd");
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(GetWindowLongPtr(edit, GWL_STYLE) & ES_PASSWORD);
    Input::Click(At(form, "EditPasswd"));
    Input::Type(L"ABCDX\b");
    RunUntilIdle();
    EXPECT_EQ(form.Control("EditPasswd").caption, L"ABCD");
    Input::Click(At(form, "ButtonOK"));
    RunUntilIdle();
    EXPECT_FALSE(form.PasswordAccepted());
    Input::Click(At(form, "EditPasswd"));
    Input::Key(VK_END);
    Input::Type(L"E");
    Input::Click(At(form, "ButtonOK"));
    RunUntilIdle();
    EXPECT_TRUE(form.PasswordAccepted());
    EXPECT_FALSE(form.Visible());
    os::WriteProfileString(L"Access", L"PasswordHash", L"", QuorvelSettingsFile());  // none set again
}

TEST_F(FormWindowTest, TheSettingsTabsSwitchPagesAndTheTrackBarStepsWithinItsRange) {
    DirectForm banner;
    ConfigForm form(banner);
    form.Show();
    RunUntilIdle();
    EXPECT_EQ(form.activePage, 1);
    EXPECT_FALSE(form.Shown("TrackBarSmoothCoefficient"));  // on the other page
    const HWND pages = form.ControlWindow("PageControl1");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(SendMessage(pages, TCM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessage(pages, TCM_GETCURSEL, 0, 0), 0);
    Input::Click(TabAt(form, "TabSheetConfig"));
    RunUntilIdle();
    ASSERT_EQ(form.activePage, 2);
    EXPECT_EQ(SendMessage(pages, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(form.Control("ButtonSave").visible);
    EXPECT_TRUE(IsWindowVisible(form.ControlWindow("ButtonSave")));
    const HWND bar = form.ControlWindow("TrackBarSmoothCoefficient");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(SendMessage(bar, TBM_GETPOS, 0, 0), 13);
    const RECT r = form.ControlRect("TrackBarSmoothCoefficient");
    for (int i = 0; i < 8; ++i) {
        Input::Click(At(form, "TrackBarSmoothCoefficient", r.right - r.left - 3));
        Advance(1000);  // separate clicks, not double clicks
    }
    EXPECT_EQ(form.Control("TrackBarSmoothCoefficient").position, 19);  // 13 + 8, held at 19
    Input::Click(At(form, "TrackBarSmoothCoefficient", 3));
    EXPECT_EQ(form.Control("TrackBarSmoothCoefficient").position, 18);
    Input::Click(At(form, "RadioButtonRightKeyDisable"));
    RunUntilIdle();
    EXPECT_TRUE(form.Control("RadioButtonRightKeyDisable").checked);
    EXPECT_EQ(SendMessage(form.ControlWindow("RadioButtonRightKeyEnable"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_FALSE(IsWindowEnabled(form.ControlWindow("TrackBarRightKeyDelay")));
    Input::Click(At(form, "ButtonCancel"));
    RunUntilIdle();
    EXPECT_FALSE(form.Visible());
}

TEST_F(FormWindowTest, TheScreenFormsTabsAreThePageControlsItemsTheEKeyOneOnlyWhenShown) {
    DirectForm direct;
    DirectNewForm cluster;
    ScreenForm form(direct, cluster);
    form.Show();
    RunUntilIdle();
    const HWND pages = form.ControlWindow("PageControl1");
    ASSERT_NE(pages, nullptr);
    const auto captions = [&] {
        std::vector<std::wstring> out;
        for (int i = 0; i < SendMessage(pages, TCM_GETITEMCOUNT, 0, 0); ++i) {
            wchar_t text[64] = {};
            TCITEMW item{TCIF_TEXT, 0, 0, text, 64, 0, 0};
            SendMessage(pages, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
            out.push_back(text);
        }
        return out;
    };
    EXPECT_EQ(captions(), (std::vector<std::wstring>{PadTabCaption(L"Basic"), L"ShortCutKey"}));
    Input::Click(TabAt(form, "TabSheetShortCutKey"));
    EXPECT_EQ(form.activePage, PAGE_SHORTCUT);
    EXPECT_TRUE(IsWindowVisible(form.ControlWindow("ButtonShortCutKeyImport")));
    EXPECT_FALSE(IsWindowVisible(form.ControlWindow("ButtonDirect")));
    form.Control("TabSheetEKey").visible = true;
    form.Refresh();
    EXPECT_EQ(captions().size(), 3u);
    Input::Click(TabAt(form, "TabSheetEKey"));
    EXPECT_EQ(form.activePage, PAGE_EKEY);
    EXPECT_EQ(SendMessage(pages, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(IsWindowVisible(form.ControlWindow("DirectEKeyCur")));
    EXPECT_EQ(LayoutFaults(form), "");
}

// A pixel of a picture as its colour before the window's translucency (the picture is premultiplied).
uint32_t Colour(const osui::Pixels& picture, int x, int y) {
    const uint32_t p = picture.At(x, y), a = p >> 24;
    if (a == 0) return 0;
    uint32_t rgb = 0;
    for (int shift : {0, 8, 16}) rgb |= std::min<uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a) << shift;
    return rgb;
}

bool Near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) return false;
    return true;
}

// Dark pixels (text) inside a client rectangle of the form's picture.
int DarkPixels(const osui::Pixels& picture, const RECT& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const uint32_t p = picture.At(x, y);
            n += ((p >> 16) & 0xFF) < 100 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100;
        }
    return n;
}

TEST_F(FormWindowTest, GroupFramesAndLabelsArePaintedOnTheShownPageOnly) {
    DirectForm banner;
    ConfigForm form(banner);
    form.Control("LabelHWVersion_Title").caption = L"Hardware version:";
    form.Show();
    RunUntilIdle();
    const RECT group = form.ControlRect("GroupBoxBasicInfo");
    RECT title = form.ControlRect("LabelHWVersion_Title");
    title.right = title.left + 130;  // the text's part left of what the other page has there
    osui::Pixels info = osui::GrabWindowPixels(form.Window());
    ASSERT_EQ(info.width, form.width);
    EXPECT_TRUE(Near(Colour(info, group.left, (group.top + group.bottom) / 2), 0xBEBEBE));  // the frame
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(form.Window(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 233);  // the settings form's translucency
    EXPECT_TRUE(flags & LWA_ALPHA);
    EXPECT_GT(DarkPixels(info, title), 20);
    form.Click("TabSheetConfig");
    RunUntilIdle();
    osui::Pixels config = osui::GrabWindowPixels(form.Window());
    EXPECT_EQ(DarkPixels(config, title), 0);
    EXPECT_GT(DarkPixels(config, form.ControlRect("LabelRightKeyDelay_Left")), 20);  // "Quick"
}

// A form with one report box of coloured lines: blue, then red, then black ones.
class ReportForm : public FormModel {
public:
    explicit ReportForm(int lines = 2) : FormModel(L"Report", 200, 100), lines_(lines) {
        Place("RichEditReport", 10, 10, 180, 80);
    }
    std::vector<ReportLine> ReportLines(const std::string&) const override {
        std::vector<ReportLine> out = {{L"BLUE LINE OF TEXT", 0xFF0000}, {L"RED LINE OF TEXT", 0x0000FF}};
        for (int i = 2; i < lines_; ++i) out.push_back({L"LINE " + std::to_wstring(i), 0});
        out.resize(static_cast<size_t>(lines_));
        return out;
    }

private:
    int lines_;
};

TEST_F(FormWindowTest, AReportBoxPaintsItsLinesInTheirColours) {
    ReportForm form;
    form.Show();
    RunUntilIdle();
    const osui::Pixels picture = osui::GrabWindowPixels(form.Window());
    // Pixels of the line band whose channel (16 red, 0 blue) stands well above the other two.
    const auto tinted = [&](int shift, int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 11; x < 189; ++x) {
                const uint32_t p = picture.At(x, y);
                const int c = (p >> shift) & 0xFF, g = (p >> 8) & 0xFF, other = (p >> (16 - shift)) & 0xFF;
                n += c > g + 80 && c > other + 80;
            }
        return n;
    };
    int white = 0;
    for (int y = 50; y < 88; ++y)
        for (int x = 11; x < 189; ++x) white += (picture.At(x, y) & 0xFFFFFF) == 0xFFFFFFu;
    EXPECT_GT(tinted(0, 12, 26), 10);  // the first line blue
    EXPECT_EQ(tinted(16, 12, 26), 0);
    EXPECT_GT(tinted(16, 26, 40), 10);  // the second red
    EXPECT_EQ(tinted(0, 26, 40), 0);
    EXPECT_EQ(white, 178 * 38);  // white below them
}

TEST_F(FormWindowTest, ALongReportScrollsByTheWheelAndItsScrollBar) {
    ReportForm form(30);  // 5 lines fit
    form.left = 50;
    form.top = 50;
    form.Show();
    RunUntilIdle();
    EXPECT_EQ(form.ReportLinesHidden("RichEditReport"), 25);
    Input::Wheel(POINT{150, 100}, -120);
    RunUntilIdle();
    EXPECT_EQ(form.Find("RichEditReport")->position, 3);  // three lines a notch
    const osui::Pixels picture = osui::GrabWindowPixels(form.Window());
    int coloured = 0;  // the blue and red first lines are out of sight
    for (int y = 12; y < 40; ++y)
        for (int x = 11; x < 170; ++x) {
            const uint32_t p = picture.At(x, y);
            coloured += (p & 0xFF) > ((p >> 8) & 0xFF) + 80 || ((p >> 16) & 0xFF) > ((p >> 8) & 0xFF) + 80;
        }
    EXPECT_EQ(coloured, 0);
    Input::Click(POINT{50 + 190 - 9, 50 + 90 - 5});  // the scroll bar's down arrow
    RunUntilIdle();
    EXPECT_EQ(form.Find("RichEditReport")->position, 4);
    for (int notch = 0; notch < 20; ++notch) Input::Wheel(POINT{150, 100}, -120);
    EXPECT_EQ(form.Find("RichEditReport")->position, 25);  // held at the last page
    Input::Wheel(POINT{150, 100}, 40 * 120);
    EXPECT_EQ(form.Find("RichEditReport")->position, 0);
}

TEST_F(FormWindowTest, AReportLineLongerThanTheBoxGoesOnInTheNextRow) {
    ReportForm form(3);
    struct Long : ReportForm {
        std::vector<ReportLine> ReportLines(const std::string&) const override {
            return {{std::wstring(50, L'A'), 0x0000FF}, {L"short", 0}};
        }
    } wide;
    const auto rows = wide.ReportRows("RichEditReport");  // (180 - 6 - 16) / 7 = 22 characters a row
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].text, std::wstring(22, L'A'));
    EXPECT_EQ(rows[2].text, std::wstring(6, L'A'));
    EXPECT_EQ(rows[2].colour, 0x0000FFu);
    EXPECT_EQ(rows[3].text, L"short");
    EXPECT_EQ(form.ReportRows("RichEditReport").size(), 3u);
}

TEST_F(FormWindowTest, F4ShowsTheSettingsServiceArea) {
    DirectForm banner;
    ConfigForm form(banner);
    form.Show();
    RunUntilIdle();
    EXPECT_FALSE(form.Shown("ButtonControlRun"));
    Input::Click(POINT{form.left + 4, form.top + 4});
    Input::Key(VK_F1 + 3);
    RunUntilIdle();
    EXPECT_TRUE(form.Shown("ButtonControlRun"));
    EXPECT_TRUE(form.Shown("RichEditShowCheckResult"));
    EXPECT_FALSE(form.Shown("RadioButtonAutoRepair"));  // never offered
    EXPECT_TRUE(IsWindowVisible(form.ControlWindow("RadioButtonCheck")));
    Input::Click(At(form, "RadioButtonCheck"));
    EXPECT_TRUE(form.Control("RadioButtonCheck").checked);
    EXPECT_FALSE(form.Control("RadioButtonReadInit").checked);
    form.Show();  // hidden again on every show
    EXPECT_FALSE(form.Shown("ButtonControlRun"));
}

TEST_F(FormWindowTest, TheTouchModeButtonPopsUpTheModeMenu) {
    DirectForm banner;
    ConfigForm form(banner);
    form.Show();
    for (const char* item : {"PopupMenuTouchModeSingle", "PopupMenuTouchModeMouse"})
        form.Control(item).visible = true;
    RunUntilIdle();
    int menus = 0;
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        EXPECT_EQ(r.kind, osui::ModalKind::PopupMenu);
        ++menus;
        return 0;  // dismissed
    });
    EXPECT_EQ(form.MenuItemsOf("SpeedButtonTouchMode"),
              (std::vector<std::string>{"PopupMenuTouchModeSingle", "PopupMenuTouchModeMouse"}));
    Input::Click(At(form, "SpeedButtonTouchMode"));
    RunUntilIdle();
    EXPECT_EQ(menus, 1);  // no frame: the click leaves the items as they were, the menu shows them
    EXPECT_TRUE(form.Visible());
}

TEST_F(FormWindowTest, TheBannerTextIsCentredInTheWindow) {
    EnumMonitors();
    DirectForm direct;
    direct.ShowBanner("ResetDeviceStartInfo");
    direct.SetBannerText("ResetDeviceStopFailInfo", BANNER_RED, L"Restart failed ");
    direct.Refresh();
    RunUntilIdle();
    const RECT label = direct.ControlRect("Label1");
    EXPECT_EQ(label.right - label.left, direct.width);
    EXPECT_EQ(label.bottom - label.top, 100);
    osui::Pixels picture = osui::GrabWindowPixels(direct.Window());
    ASSERT_EQ(picture.height, 100);
    int red = 0, first = picture.width, last = 0;
    for (int x = 0; x < picture.width; ++x)
        for (int y = 0; y < picture.height; ++y)
            if (Near(Colour(picture, x, y), 0xFF0000)) {
                ++red;
                first = std::min(first, x);
                last = std::max(last, x);
            }
    EXPECT_GT(red, 20);
    EXPECT_NEAR((first + last) / 2, picture.width / 2, 20);
    direct.Close();
}

TEST_F(FormWindowTest, DraggingInTheDrawTestWindowTraces) {
    EnumMonitors();  // the draw test covers the desktop
    DrawTestForm form;
    form.Show();
    ASSERT_TRUE(form.HasWindow());
    RunUntilIdle();
    Input::Drag(POINT{200, 200}, POINT{400, 300});
    RunUntilIdle();
    EXPECT_GE(form.TraceLength(), 2u);
    EXPECT_EQ(form.drawing, 0);  // the left button came up
    const osui::Pixels picture = osui::GrabWindowPixels(form.Window());
    const auto blackNear = [&](int x, int y) {
        int n = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) n += (picture.At(x + dx, y + dy) & 0xFFFFFF) == 0;
        return n;
    };
    EXPECT_GT(blackNear(300, 250), 0);  // on the traced line
    EXPECT_GT(blackNear(400, 300), 0);
    EXPECT_EQ(blackNear(300, 200), 0);  // beside it: the white page
    form.Close();
}

TEST_F(FormWindowTest, TheTargetWindowPaintsItsShownTargetsRingsAndPrompt) {
    DirectForm form;
    form.width = 488;
    form.height = 281;
    form.paintOff = 0;
    form.targets[1] = {200, 150, 1, 0};  // shown, waiting
    form.targets[2] = {400, 150, 0, 1};  // not shown
    form.Show();
    RunUntilIdle();
    const osui::Pixels picture = osui::GrabWindowPixels(form.Window());
    const auto blue = [&](int x, int y) { return Near(Colour(picture, x, y), 0x0000FF); };
    EXPECT_TRUE(blue(215, 150));   // the inner ring's top (centre 215, 165, radius 15)
    EXPECT_TRUE(blue(215, 140));   // the outer ring's top (radius 25)
    EXPECT_TRUE(blue(195, 165));   // the cross
    EXPECT_FALSE(blue(415, 165));  // the record not shown leaves no trace
    EXPECT_FALSE(blue(415, 150));
    form.Close();
}

}  // namespace

namespace {

// Each control window of a shown form carries the font the form designs for it: the form's face, the
// control's own size or the form's, bold where the control is.
TEST_F(FormWindowTest, ControlWindowsShowTheirDesignedFonts) {
    DirectForm banner;
    ConfigForm config(banner);
    PasswordForm password;
    for (FormModel* form : std::initializer_list<FormModel*>{&config, &password}) {
        form->Show();
        RunUntilIdle();
        int checked = 0;
        for (const std::string& name : form->ControlOrder()) {
            const HWND window = form->ControlWindow(name);
            // The page control's tabs are drawn by the form itself, in its fonts.
            if (!window || !form->Shown(name) || form->Kind(name) == ControlKind::PAGES) continue;
            const ControlModel& c = *form->Find(name);
            const auto font = reinterpret_cast<HFONT>(SendMessage(window, WM_GETFONT, 0, 0));
            ASSERT_NE(font, nullptr) << name;
            LOGFONTW log{};
            ASSERT_EQ(GetObjectW(font, sizeof log, &log), int(sizeof log)) << name;
            EXPECT_EQ(log.lfHeight, c.fontSize ? c.fontSize : form->fontSize) << name;
            EXPECT_EQ(log.lfWeight, c.bold ? 700 : 400) << name;
            EXPECT_EQ(std::wstring(log.lfFaceName), form->fontFace) << name;
            ++checked;
        }
        EXPECT_GT(checked, 1);
        form->Close();
    }
}

}  // namespace

namespace {

// Escape pressed in the shown Calibration form, wherever its focus is, leaves the form on its Basic page
// with the page's controls.
// The calibration form shows its controls steadily: its refresh ticks, keys such as Escape and pointer
// moves repaint nothing while nothing changed (a whole repaint each time made the controls flicker and,
// with this many, left most of them off the screen on the desktop); a changed label is painted, and the
// screen shows the window's whole picture.
TEST_F(FormWindowTest, TheCalibrationFormRepaintsOnlyWhatChanged) {
    osui::KeepShownPicturesForTests(true);
    DirectForm direct;
    DirectNewForm cluster;
    ScreenForm form(direct, cluster);
    form.Show();
    RunUntilIdle();
    Advance(400);
    const uint64_t before = osui::ComposedPixelsForTests();
    Input::Move(At(form, "CheckBoxSenior"));
    Input::Move(At(form, "ButtonDirect"));
    Input::Key(VK_ESCAPE);
    Advance(1000);  // five refresh ticks
    EXPECT_EQ(osui::ComposedPixelsForTests(), before);
    form.Control("GroupBoxScreenMode").caption = L"Mode";
    Advance(200);
    EXPECT_GT(osui::ComposedPixelsForTests(), before);
    const osui::Pixels shown = osui::ShownPixelsForTests(form.Window()), whole = osui::GrabWindowPixels(form.Window());
    ASSERT_EQ(shown.argb.size(), whole.argb.size());
    EXPECT_TRUE(shown.argb == whole.argb);
    osui::KeepShownPicturesForTests(false);
}

TEST_F(FormWindowTest, EscapeInTheCalibrationFormKeepsItsBasicPage) {
    DirectForm direct;
    DirectNewForm cluster;
    ScreenForm form(direct, cluster);
    form.Show();
    RunUntilIdle();
    ASSERT_EQ(form.activePage, PAGE_BASIC);
    const size_t shown = ShownCount(form);
    for (const char* focus : {"PageControl1", "CheckBoxCustom", "RadioButtonNormalMode"}) {
        SCOPED_TRACE(focus);
        Input::Click(At(form, focus));
        RunUntilIdle();
        Input::Key(VK_ESCAPE);
        RunUntilIdle();
        EXPECT_EQ(form.activePage, PAGE_BASIC);
        EXPECT_TRUE(form.Shown("ButtonDirect"));
        EXPECT_EQ(ShownCount(form), shown);
        EXPECT_EQ(GetCalibrationCancel(), 0) << "no run waits: Escape cancels nothing to come";
    }
}

}  // namespace
