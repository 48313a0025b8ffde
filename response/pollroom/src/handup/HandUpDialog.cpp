// The hand-up list: hands shown as they arrive (the first page), pages rebuilt from the arrivals, and
// the close that empties everything.
#include "pollroom/HandUpDialog.h"

#include <algorithm>
#include <set>

#include "artbank/TextRes.h"
#include "interfaces/HostMessages.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "osui/Graphics.h"
#include "osui/Screens.h"
#include "osui/WindowExtras.h"
#include "pollroom/IrsSession.h"
#include "tracebook/Tracebook.h"
#include "ui/Ui.h"

using namespace pollroom;

namespace {

constexpr int kWidth = 750, kHeight = 500;
constexpr int kTitle = 5142;
constexpr unsigned kBackgroundPicture = 5205;
constexpr int kButtonWidth = 75, kButtonHeight = 37;
constexpr COLORREF kCellBack = RGB(0, 230, 230);
// Two students share a row, each with a name and a number column, so the same two text keys come
// twice. ShowHand fills columns 0 and 1, then 2 and 3.
constexpr struct {
    const wchar_t* key;
    int width;
} kColumns[] = {{L"Name", 150}, {L"StudentNumber", 221}, {L"Name", 150}, {L"StudentNumber", 221}};

void RegisterTemplate() {
    static const bool registered = [] {
        DialogTemplate t;
        t.style = WS_POPUP;
        t.exStyle = WS_EX_TOPMOST;
        t.rect = {0, 0, kWidth, kHeight};
        const int y = kHeight - kButtonHeight;
        t.controls = {
            {WC_STATIC, L"电子举手结果统计", kTitle, WS_VISIBLE | SS_LEFT, {3, 5, 3 + 225, 5 + 37}},
            {WC_LISTVIEW, L"", kHandUpList, WS_VISIBLE | LVS_REPORT, {2, 34, kWidth, kHeight - 61}},
            ui::PictureButton(kHandUpPrevious, {kWidth - 3 * kButtonWidth, y, kWidth - 2 * kButtonWidth, kHeight}),
            ui::PictureButton(kHandUpNext, {kWidth - 2 * kButtonWidth, y, kWidth - kButtonWidth, kHeight}),
            ui::PictureButton(kHandUpConfirm, {kWidth - kButtonWidth, y, kWidth, kHeight}),
        };
        osui::RegisterDialogTemplate(kHandUpDialogId, t);
        return true;
    }();
    (void)registered;
}

}  // namespace

CIrsHandUp::CIrsHandUp(IrsCallback callback)
    : CActivityDialog(kWidth, kHeight, kBackgroundPicture), m_callback(callback) {
    if (!m_pBackground) LogError("POLLROOM", "LOGIN BITMAPFROMID FAIL", 32, "m_pGroundPng=NULL");
}

CIrsHandUp::~CIrsHandUp() {
    if (m_hWnd) DestroyWindow();
}

BOOL CIrsHandUp::Create(UINT templateId, CWnd* parent) {
    RegisterTemplate();
    return CActivityDialog::Create(templateId, parent);
}

BOOL CIrsHandUp::OnInitDialog() {
    CActivityDialog::OnInitDialog();
    // Paired with DelTextNotify in OnDestroy: the registration holds `this` and must not outlive
    // the window.
    AddTextNotify(nullptr, OnLanguageChanged, this);
    const POINT at = ui::CentredOnHost(kWidth, kHeight);
    SetWindowPos(HWND_TOPMOST, at.x, at.y, kWidth, kHeight, SWP_NOACTIVATE);
    m_titleFont = CreateFontW(20, 0, 0, 0, FW_SEMIBOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"Tahoma");
    ::SendMessage(::GetDlgItem(m_hWnd, kTitle), WM_SETFONT, reinterpret_cast<WPARAM>(m_titleFont), TRUE);
    // Subclassing comes before SetUpList, which works through m_list, and the columns exist before
    // SetTexts replaces their captions.
    m_list.SubclassWindow(::GetDlgItem(m_hWnd, kHandUpList));
    SetUpList();
    // One pair of pictures for the three: their captions tell them apart.
    for (int id : {kHandUpPrevious, kHandUpNext, kHandUpConfirm})
        Buttons().Attach(m_hWnd, id, ui::RestAndActive(30381, 30382));
    SetTexts();
    // ShowHand looks devices up in this list; hands that arrive while it is empty are kept but not
    // shown.
    CIrsSession::GetInstance()->GetStudents(m_students);
    m_nRow = m_list.GetItemCount();
    return TRUE;
}

// The result-list look, four columns, every column locked.
void CIrsHandUp::SetUpList() {
    RECT client{};
    GetClientRect(&client);
    // With a client height of 500 the list takes 405 rows, from 34 down to 439, above the buttons
    // that start at 463.
    m_list.MoveWindow(client.left + 2, client.top + 34, client.right - client.left + 2,
                      client.bottom - client.top - 95);
    ui::StyleResultList(m_list);
    for (const auto& column : kColumns)
        m_list.InsertColumn(m_list.GetColumnCount(), ui::Text(column.key).c_str(), LVCFMT_CENTER,
                            column.width);
    for (int column = 0; column < 6; ++column) m_list.m_ptrListCol.push_back({column, 1});
}

void CIrsHandUp::SetTexts() {
    LogUser("POLLROOM", "IrsHandUp", 440, "changeLanguage");
    SetWindowTextW(::GetDlgItem(m_hWnd, kTitle), ui::Text(L"HandUpTitle").c_str());
    ui::SetPictureButtonText(m_hWnd, kHandUpPrevious, ui::Text(L"HandUpBack"));
    ui::SetPictureButtonText(m_hWnd, kHandUpNext, ui::Text(L"HandUpNext"));
    ui::SetPictureButtonText(m_hWnd, kHandUpConfirm, ui::Text(L"HandUpOK"));
    // The header paints its captions from m_HChar, so replacing those texts is enough for a new
    // language. They have to follow the order of kColumns, as the index is the column.
    m_list.m_Header.m_HChar.clear();
    for (const auto& column : kColumns) m_list.m_Header.m_HChar.push_back(ui::Text(column.key));
    Invalidate();
}

void* CIrsHandUp::OnLanguageChanged(void* self) {
    static_cast<CIrsHandUp*>(self)->SetTexts();
    return nullptr;
}

// Arrivals are all kept, because ShowPage rebuilds pages from them. m_nDisplayed counts arrivals
// handled, not rows: repeats and unknown devices count too, which matches the way ShowPage cuts
// pages by position. Page 2 opens only after more than 36 arrivals, so a live hand does not land
// on a later page.
void CIrsHandUp::OnHandUp(t_KeySetEvent record) {
    m_arrivals.push_back(record);
    if (m_nDisplayed >= kHandUpPerPage) return;
    ShowHand(record);
    ++m_nDisplayed;
}

void CIrsHandUp::ShowHand(const t_KeySetEvent& record) {
    if (m_students.empty()) {
        LogError("POLLROOM", "no Student", 228, "m_StudentInf.size()");
        return;
    }
    const int key = record.device;  // a copy: the record is packed
    if (m_shown.count(key)) return;
    const std::string device = std::to_string(record.device);
    // The number is compared as text, so device 7 matches an id of "7" but not "07".
    const auto student = std::find_if(m_students.begin(), m_students.end(),
                                      [&](const st_StudentInfo& s) { return device == s.device_id; });
    // An unknown device returns before m_shown and m_bHalf change, so it leaves no gap in the
    // list.
    if (student == m_students.end()) return;
    m_shown[key] = student->student_number;
    const std::wstring name = os::FromCp936(student->student_name),
                       number = os::FromCp936(student->student_number);
    // m_bHalf tells that the left half of row m_nRow is taken. The first hand inserts row 0, the
    // second fills its right half and moves m_nRow to 1, the third inserts row 1.
    if (!m_bHalf) {
        m_list.InsertItem(m_nRow, L"");
        m_list.SetItemText(m_nRow, 0, name.c_str());
        m_list.SetItemText(m_nRow, 1, number.c_str());
    } else {
        m_list.SetItemText(m_nRow, 2, name.c_str());
        m_list.SetItemText(m_nRow, 3, number.c_str());
        ++m_nRow;
    }
    m_bHalf = !m_bHalf;
}

void CIrsHandUp::ClearList() {
    m_list.DeleteAllItems();
    m_shown.clear();
    m_bHalf = false;
    m_nRow = m_list.GetItemCount();
}

// Page p holds the arrivals at positions (p - 1) * 36 + 1 to p * 36; a student whose hand was first
// raised on an earlier page is not listed again.
void CIrsHandUp::ShowPage(int page) {
    Buttons().ResetStates();
    ClearList();
    // Page 2 starts at index 36 and ends before 72. A device at index 3 and again at 40 belongs to
    // page 1, so page 2 leaves it out and may hold fewer than 36 names.
    const size_t first = static_cast<size_t>(page - 1) * kHandUpPerPage;
    std::set<int> earlier;
    for (size_t i = 0; i < first && i < m_arrivals.size(); ++i) earlier.insert(int(m_arrivals[i].device));  // a copy: the record is packed
    for (size_t i = first; i < first + kHandUpPerPage && i < m_arrivals.size(); ++i)
        if (!earlier.count(int(m_arrivals[i].device))) ShowHand(m_arrivals[i]);
    m_nPage = page;
}

// With 36 arrivals Next does nothing on page 1; the 37th makes page 2 reachable.
void CIrsHandUp::OnButton(int id) {
    if (id == kHandUpConfirm) return Close();
    // Next only when arrivals lie beyond this page; previous only from page 2 on.
    if (id == kHandUpNext && m_arrivals.size() > static_cast<size_t>(m_nPage) * kHandUpPerPage)
        ShowPage(m_nPage + 1);
    if (id == kHandUpPrevious && m_nPage >= 2) ShowPage(m_nPage - 1);
}

void CIrsHandUp::Close() {
    LogUser("POLLROOM", "IrsHandUp", 191, "ClickedBtnhandok");
    // The window is hidden, not destroyed, so its state goes back to that of a new one: with
    // m_nDisplayed at 0, the next hands fill page 1 live again.
    ClearList();
    m_arrivals.clear();
    m_nDisplayed = 0;
    m_nPage = 1;
    if (m_callback) m_callback(IRS_MODE_HAND_UP, IRS_EVENT_HAND_UP_CLOSED, nullptr);
    ::SendMessage(osui::GetHostWindow(), WM_HOST_IRS_MODE, IRS_MODE_HAND_UP, 1);
    ShowWindow(SW_HIDE);
}

// Every cell black on cyan.
BOOL CIrsHandUp::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
    // lParam is read as a custom-draw record beyond its NMHDR only when the code and the sender
    // match.
    if (!cd || cd->nmcd.hdr.code != NM_CUSTOMDRAW || cd->nmcd.hdr.hwndFrom != m_list.m_hWnd)
        return CActivityDialog::OnNotify(wParam, lParam, result);
    // Colours per cell need three steps: asked before the list is painted, the answer calls for
    // item notices; asked per item, it calls for cell notices; those then get the two colours.
    switch (cd->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            *result = CDRF_NOTIFYITEMDRAW;
            break;
        case CDDS_ITEMPREPAINT:
            *result = CDRF_NOTIFYSUBITEMDRAW;
            break;
        default:
            cd->clrText = RGB(0, 0, 0);
            cd->clrTextBk = kCellBack;
            *result = CDRF_DODEFAULT;
            break;
    }
    return TRUE;
}

LRESULT CIrsHandUp::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_BUTTON_CLICKED) {
        OnButton(ui::ClickedPictureButton(msg, wParam, lParam));
        return 0;
    }
    if (msg == WM_CTLCOLORSTATIC) return StaticOverBackground(wParam, RGB(255, 255, 255));
    return CActivityDialog::WindowProc(msg, wParam, lParam);
}

// Dragged anywhere.
LRESULT CIrsHandUp::OnNcHitTest(POINT screenPt) {
    const LRESULT hit = CActivityDialog::OnNcHitTest(screenPt);
    // Calling the client area a caption makes Windows move the dialog when it is dragged there.
    // Child windows get their own hit test, so the buttons still take clicks.
    return hit == HTCLIENT ? HTCAPTION : hit;
}

void CIrsHandUp::OnDestroy() {
    DelTextNotify(this);
    if (m_titleFont) DeleteObject(m_titleFont);
    m_titleFont = nullptr;
    CActivityDialog::OnDestroy();
}

namespace pollroom {

IModeWindow* MakeHandUpWindow(HWND host, IrsCallback callback) {
    return ui::MakeModeDialog<CIrsHandUp>(kHandUpDialogId, host, callback);
}

}  // namespace pollroom
