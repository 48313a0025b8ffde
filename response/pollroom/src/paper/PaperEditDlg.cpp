// The paper test editor: the form of a new or stored test, the table typed into cell by cell, the two
// scorings and their totals, and confirm, delete and close.
#include "pollroom/PaperEditDlg.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "artbank/TextRes.h"
#include "interfaces/HostMessages.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/Header.h"
#include "osui/ListView.h"
#include "pollroom/IrsSession.h"
#include "pollstore/Pollstore.h"
#include "tracebook/Tracebook.h"
#include "ui/FilterEdit.h"
#include "ui/Ui.h"

using namespace pollroom;

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kTitle = 5171, kStoredNameLabel = 5205, kTimeLabel = 5159, kCountLabel = 5161,
              kScoreTypeLabel = 5087, kTotalLabel = 5176;
constexpr unsigned kBackgroundPicture = 5286;
constexpr int kAnswerCellChars = 20, kScoreCellChars = 3;
constexpr COLORREF kNumberColour = RGB(0, 0, 255);
constexpr struct {
    const wchar_t* key;
    int width;
} kColumns[] = {{L"", 0},   {L"PaperEditQuestionID", 112}, {L"PaperEditAnswer", 160}, {L"PaperEditScore", 110},
                {L"", 2},   {L"PaperEditQuestionID", 112}, {L"PaperEditAnswer", 160}, {L"PaperEditScore", 110}};
constexpr struct {
    int id;
    const wchar_t* key;
} kLabels[] = {{kTitle, L"PaperEditTitle"},
               {kPaperEditStoredRadio, L"PaperEditOriginalTestName"},
               {kStoredNameLabel, L"PaperEditModifyedTestName"},
               {kPaperEditNewRadio, L"PaperEditNewTestName"},
               {kTimeLabel, L"PaperEditTime"},
               {kCountLabel, L"PaperEditQuestionNumber"},
               {kScoreTypeLabel, L"PaperEditScoreType"},
               {kPaperEditFree, L"PaperEditScoreFree"},
               {kPaperEditEqual, L"PaperEditScoreEqual"},
               {kTotalLabel, L"PaperEditTotalScore"},
               {kPaperEditDelete, L"PaperEditDelete"},
               {kPaperEditConfirm, L"PaperEditConfirm"},
               {kPaperEditClose, L"PaperEditClose"}};

RECT At(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

void RegisterTemplate() {
    static const bool registered = [] {
        DialogTemplate t;
        t.style = WS_POPUP;
        t.exStyle = WS_EX_TOPMOST;
        t.rect = At(325, 70, kWidth, kHeight);
        const DWORD label = WS_VISIBLE | SS_LEFT, edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
        const DWORD radio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
        const int buttons = kHeight - 45;
        t.controls = {
            {WC_STATIC, L"", kTitle, label, At(3, 15, 200, 40)},
            {WC_BUTTON, L"", kPaperEditStoredRadio, radio, At(60, 80, 150, 30)},
            {WC_COMBOBOX, L"", kPaperEditCombo, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT, At(210, 80, 150, 30)},
            {WC_STATIC, L"", kStoredNameLabel, label, At(75, 115, 150, 20)},
            {WC_EDIT, L"", kPaperEditStoredName, edit, At(210, 115, 150, 20)},
            {WC_BUTTON, L"", kPaperEditNewRadio, radio, At(60, 140, 150, 30)},
            {WC_EDIT, L"", kPaperEditNewName, edit, At(210, 145, 150, 20)},
            {WC_STATIC, L"", kTimeLabel, label, At(440, 97, 150, 30)},
            {WC_EDIT, L"", kPaperEditTime, edit, At(590, 97, 150, 20)},
            {WC_STATIC, L"", kCountLabel, label, At(440, 135, 150, 30)},
            {WC_EDIT, L"", kPaperEditCount, edit, At(590, 135, 150, 20)},
            {WC_STATIC, L"", kScoreTypeLabel, label, At(60, 202, 120, 30)},
            {WC_BUTTON, L"", kPaperEditFree, radio, At(160, 195, 100, 30)},
            {WC_BUTTON, L"", kPaperEditEqual, radio, At(280, 195, 100, 30)},
            {WC_STATIC, L"", kTotalLabel, label, At(440, 202, 80, 30)},
            {WC_EDIT, L"", kPaperEditTotal, edit, At(560, 198, 120, 22)},
            {WC_LISTVIEW, L"", kPaperEditList, WS_VISIBLE | LVS_REPORT, At(23, 230, 762, 315)},
            ui::PictureButton(kPaperEditDelete, At(510, buttons, 75, 37)),
            ui::PictureButton(kPaperEditConfirm, At(610, buttons, 75, 37)),
            ui::PictureButton(kPaperEditClose, At(710, buttons, 75, 37)),
        };
        osui::RegisterDialogTemplate(kPaperEditDialogId, t);
        return true;
    }();
    (void)registered;
}

std::wstring Trimmed(std::wstring text) {
    const auto space = [](wchar_t c) { return std::iswspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), space));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), space).base(), text.end());
    return text;
}

int ReadInt(const std::wstring& text) { return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10)); }

// A text of the language file with each "%s" replaced by the next argument, in order.
std::wstring Formatted(const wchar_t* key, std::initializer_list<std::wstring> args) {
    std::wstring text = ui::Text(key);
    size_t from = 0;
    for (const std::wstring& arg : args) {
        const size_t at = text.find(L"%s", from);
        if (at == std::wstring::npos) break;
        text.replace(at, 2, arg);
        from = at + arg.size();
    }
    return text;
}

// The table cell of question q (from 0): its row, and the column of its number.
int RowOf(int q) { return q / 2; }
int NumberColumnOf(int q) { return q % 2 == 0 ? 1 : 5; }

void Check(HWND dialog, int id, bool on) { ::SendMessage(::GetDlgItem(dialog, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
bool Checked(HWND dialog, int id) { return ::SendMessage(::GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void Info(const std::wstring& text, UINT icon = MB_ICONINFORMATION) { ui::MessageBox(text, MB_OK | icon | MB_TOPMOST); }

std::wstring ResultText(int result) { return ui::Text(result == POLLSTORE_OK ? L"PaperEditSuccess" : L"PaperEditFailed"); }

}  // namespace

void CPaperTable::OnSetFocus(HWND oldFocus) {
    CListCtrlCl::OnSetFocus(oldFocus);
    if (onFocus) onFocus();
}

CPaperEditDlg::CPaperEditDlg(IrsCallback callback)
    : CActivityDialog(kWidth, kHeight, kBackgroundPicture), m_callback(callback) {
    LogDebug("IrsPaperEdit", "PaperEditDlg", __LINE__, "construct");
}

CPaperEditDlg::~CPaperEditDlg() {
    LogDebug("IrsPaperEdit", "PaperEditDlg", __LINE__, "destruct");
    if (m_hWnd) DestroyWindow();
}

BOOL CPaperEditDlg::Create(UINT templateId, CWnd* parent) {
    RegisterTemplate();
    return CActivityDialog::Create(templateId, parent);
}

BOOL CPaperEditDlg::OnInitDialog() {
    LogDebug("IrsPaperEdit", "PaperEditDlg", __LINE__, "OnInitDialog begin");
    CActivityDialog::OnInitDialog();
    AddTextNotify(nullptr, OnLanguageChanged, this);
    SetWindowPos(HWND_TOPMOST, 325, 70, kWidth, kHeight, SWP_NOACTIVATE);
    SetUpControls();
    Buttons().Attach(m_hWnd, kPaperEditDelete, {30381, 30382, 30382, 30383});
    Buttons().Attach(m_hWnd, kPaperEditConfirm, ui::RestAndActive(30381, 30382));
    Buttons().Attach(m_hWnd, kPaperEditClose, ui::RestAndActive(30381, 30382));
    SetTexts();
    InitialValues();
    m_bReady = true;
    LoadStoredTests();
    ::SetFocus(::GetDlgItem(m_hWnd, kPaperEditNewName));  // a new test: its name is typed first
    LogDebug("IrsPaperEdit", "PaperEditDlg", __LINE__, "OnInitDialog end");
    return FALSE;  // the focus is set
}

void CPaperEditDlg::SetUpControls() {
    m_titleFont = CreateFontW(20, 0, 0, 0, FW_SEMIBOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"Tahoma");
    m_font = CreateFontW(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
    m_listFont = CreateFontW(20, 0, 0, 0, FW_SEMIBOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
    ::SendMessage(::GetDlgItem(m_hWnd, kTitle), WM_SETFONT, reinterpret_cast<WPARAM>(m_titleFont), TRUE);
    for (const auto& label : kLabels)
        if (label.id != kTitle) ::SendMessage(::GetDlgItem(m_hWnd, label.id), WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
    for (int id : {kPaperEditCombo, kPaperEditStoredName, kPaperEditNewName, kPaperEditTime, kPaperEditCount, kPaperEditTotal})
        ::SendMessage(::GetDlgItem(m_hWnd, id), WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
    ::SendMessage(::GetDlgItem(m_hWnd, kPaperEditTotal), EM_LIMITTEXT, 3, 0);
    m_list.SubclassWindow(::GetDlgItem(m_hWnd, kPaperEditList));
    // In equal scoring the total is shared out again whenever the table takes the focus.
    m_list.onFocus = [this] {
        if (m_bReady && m_nScoreKind == 2) DistributeEqually();
    };
    ui::StyleResultList(m_list);
    ::SendMessage(m_list.m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_listFont), TRUE);
    for (const auto& column : kColumns)
        m_list.InsertColumn(m_list.GetColumnCount(), ui::Text(column.key).c_str(), LVCFMT_CENTER, column.width);
    for (int column = 0; column <= 8; ++column) m_list.m_ptrListCol.push_back({column, 1});
    HWND cell = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 10, 10, m_list.m_hWnd,
                                kPaperEditCell, nullptr);
    m_cell = std::make_unique<ui::CFilterEdit>();
    m_cell->SubclassWindow(cell);
    m_cell->onFocusLost = [this] { EndCellEdit(); };
    ::SendMessage(cell, WM_SETFONT, reinterpret_cast<WPARAM>(m_listFont), TRUE);
    ::ShowWindow(cell, SW_HIDE);
}

void CPaperEditDlg::SetTexts() {
    for (const auto& label : kLabels)
        if (label.id == kPaperEditDelete || label.id == kPaperEditConfirm || label.id == kPaperEditClose)
            ui::SetPictureButtonText(m_hWnd, label.id, ui::Text(label.key));
        else
            SetWindowTextW(::GetDlgItem(m_hWnd, label.id), ui::Text(label.key).c_str());
    m_list.m_Header.m_HChar.clear();
    for (const auto& column : kColumns) m_list.m_Header.m_HChar.push_back(ui::Text(column.key));
    Invalidate();
}

void* CPaperEditDlg::OnLanguageChanged(void* self) {
    static_cast<CPaperEditDlg*>(self)->SetTexts();
    return nullptr;
}

std::wstring CPaperEditDlg::Item(int id) const {
    wchar_t text[256] = {};
    ::GetWindowTextW(::GetDlgItem(m_hWnd, id), text, 256);
    return text;
}

// Filling a control from here never counts as the teacher typing.
void CPaperEditDlg::SetItem(int id, const std::wstring& text) const {
    auto* self = const_cast<CPaperEditDlg*>(this);
    const bool filling = std::exchange(self->m_bFilling, true);
    SetWindowTextW(::GetDlgItem(m_hWnd, id), text.c_str());
    self->m_bFilling = filling;
}

int CPaperEditDlg::ItemValue(int id) const { return ReadInt(Trimmed(Item(id))); }

void CPaperEditDlg::LoadStoredTests() {
    Pollstore* store = Pollstore::GetInstance();
    if (store->Init() != POLLSTORE_OK) {
        ui::MessageBox(L"connect db error", MB_OKCANCEL | MB_ICONQUESTION | MB_TOPMOST);
        return;
    }
    if (store->GetPaperTestInfo(m_tests) != POLLSTORE_OK) {
        LogError("IrsPaperEdit", "PaperEditDlg", __LINE__, "Load paper test info from DB failed");
        return;
    }
    HWND combo = ::GetDlgItem(m_hWnd, kPaperEditCombo);
    for (const st_PaperTestAnswerScore& test : m_tests)
        ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(os::FromCp936(test.test_name).c_str()));
    LogDebug("IrsPaperEdit", "PaperEditDlg", __LINE__, "Load paper test info from DB success");
}

std::vector<std::wstring> CPaperEditDlg::StoredNames() const {
    std::vector<std::wstring> names;
    HWND combo = ::GetDlgItem(m_hWnd, kPaperEditCombo);
    const auto count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) names.push_back(ui::ComboText(combo, i));
    return names;
}

void CPaperEditDlg::InitialValues() {
    m_nScoreKind = 1;
    m_nFreeTotal = m_nEqualTotal;
    Check(m_hWnd, kPaperEditNewRadio, true);
    Check(m_hWnd, kPaperEditStoredRadio, false);
    Check(m_hWnd, kPaperEditFree, true);
    Check(m_hWnd, kPaperEditEqual, false);
    ::EnableWindow(::GetDlgItem(m_hWnd, kPaperEditCombo), FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kPaperEditStoredName), FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kPaperEditNewName), TRUE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kPaperEditTotal), FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, kPaperEditDelete), FALSE);
    SetItem(kPaperEditNewName, L"");
    SetItem(kPaperEditStoredName, L"");
    SetItem(kPaperEditCount, L"20");
    SetItem(kPaperEditTime, L"100");
    ResizeTable(20);
    ::SetFocus(::GetDlgItem(m_hWnd, kPaperEditNewName));
}

void CPaperEditDlg::ResizeTable(int count) {
    m_nCount = count;
    const int rows = PaperRows(count);
    while (m_list.GetItemCount() > rows) m_list.DeleteItem(m_list.GetItemCount() - 1);
    while (m_list.GetItemCount() < rows) m_list.InsertItem(m_list.GetItemCount(), L"");
    for (int row = 0; row < rows; ++row) {
        m_list.SetItemText(row, 1, std::to_wstring(2 * row + 1).c_str());
        if (IsEditableCell(count, row, 6)) {
            m_list.SetItemText(row, 5, std::to_wstring(2 * row + 2).c_str());
        } else {
            for (int column = 5; column <= 7; ++column) m_list.SetItemText(row, column, L"");
        }
    }
}

std::vector<PaperQuestion> CPaperEditDlg::TableQuestions() const {
    std::vector<PaperQuestion> questions;
    for (int q = 0; q < m_nCount; ++q) {
        const int row = RowOf(q), number = NumberColumnOf(q);
        questions.push_back({m_list.GetItemText(row, number + 1), Trimmed(m_list.GetItemText(row, number + 2))});
    }
    return questions;
}

// The count corrected and the table sized to it, the total the sum of the scores, and in equal scoring
// the total shared out again.
void CPaperEditDlg::Recalculate() {
    const int count = ClampPaperValue(ItemValue(kPaperEditCount));
    if (Item(kPaperEditCount) != std::to_wstring(count)) SetItem(kPaperEditCount, std::to_wstring(count));
    ResizeTable(count);
    const int sum = SumOfScores(TableQuestions());
    (m_nScoreKind == 2 ? m_nEqualTotal : m_nFreeTotal) = sum;
    SetItem(kPaperEditTotal, std::to_wstring(sum));
    if (m_nScoreKind == 2) DistributeEqually();
}

void CPaperEditDlg::DistributeEqually() {
    int total = ItemValue(kPaperEditTotal);
    if (total <= 0) {
        total = 1;
        SetItem(kPaperEditTotal, L"1");
    }
    const EqualScores shares = pollroom::DistributeEqually(total, m_nCount);
    for (int q = 0; q < m_nCount; ++q)
        m_list.SetItemText(RowOf(q), NumberColumnOf(q) + 2, std::to_wstring(shares.each).c_str());
    m_nEqualTotal = shares.total;
    SetItem(kPaperEditTotal, std::to_wstring(shares.total));
}

void CPaperEditDlg::ChooseFreeScoring() {
    m_nScoreKind = 1;
    m_nFreeTotal = m_nEqualTotal;
    ::EnableWindow(::GetDlgItem(m_hWnd, kPaperEditTotal), FALSE);
    Recalculate();
}

void CPaperEditDlg::ChooseEqualScoring() {
    m_nScoreKind = 2;
    m_nEqualTotal = 100;
    if (m_nEditKind == 1) SetItem(kPaperEditTotal, L"100");
    ::EnableWindow(::GetDlgItem(m_hWnd, kPaperEditTotal), TRUE);
    DistributeEqually();
}

void CPaperEditDlg::ChooseStoredTest() {
    m_nEditKind = 2;
    SetItem(kPaperEditNewName, L"");
    ::EnableWindow(::GetDlgItem(m_hWnd, kPaperEditNewName), FALSE);
    HWND combo = ::GetDlgItem(m_hWnd, kPaperEditCombo);
    ::EnableWindow(combo, TRUE);
    ::SetFocus(combo);
    ::SendMessage(combo, CB_SETCURSEL, 0, 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, kPaperEditStoredName), TRUE);
    const bool selected = ::SendMessage(combo, CB_GETCURSEL, 0, 0) >= 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, kPaperEditDelete), selected);
    if (selected) LoadSelection();
}

void CPaperEditDlg::ChooseNewTest() {
    m_nEditKind = 1;
    m_nFreeTotal = 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, kPaperEditDelete), FALSE);
    m_list.DeleteAllItems();
    InitialValues();
    ::SetFocus(::GetDlgItem(m_hWnd, kPaperEditNewName));
    ::SendMessage(::GetDlgItem(m_hWnd, kPaperEditNewName), EM_SETSEL, 0, -1);
    Recalculate();
}

void CPaperEditDlg::LoadSelection() {
    HWND combo = ::GetDlgItem(m_hWnd, kPaperEditCombo);
    const std::wstring name = ui::ComboText(combo, static_cast<int>(::SendMessage(combo, CB_GETCURSEL, 0, 0)));
    SetItem(kPaperEditStoredName, name);
    const auto found = FindTest(name);
    if (found == m_tests.end()) return;
    const st_PaperTestAnswerScore& test = *found;
    m_nScoreKind = test.score_type == 2 ? 2 : 1;
    Check(m_hWnd, kPaperEditFree, m_nScoreKind == 1);
    Check(m_hWnd, kPaperEditEqual, m_nScoreKind == 2);
    ::EnableWindow(::GetDlgItem(m_hWnd, kPaperEditTotal), m_nScoreKind == 2);
    m_nFreeTotal = test.total_score;
    SetItem(kPaperEditCount, std::to_wstring(test.question_number));
    SetItem(kPaperEditTime, std::to_wstring(test.time));
    SetItem(kPaperEditTotal, std::to_wstring(test.total_score));
    RememberSaved(test);
    ResizeTable(ClampPaperValue(test.question_number));
    const std::vector<PaperQuestion> questions = PaperQuestions(test);
    for (int q = 0; q < m_nCount && q < static_cast<int>(questions.size()); ++q) {
        m_list.SetItemText(RowOf(q), NumberColumnOf(q) + 1, questions[q].answer.c_str());
        m_list.SetItemText(RowOf(q), NumberColumnOf(q) + 2, questions[q].score.c_str());
    }
    m_bScoresChanged = false;
}

void CPaperEditDlg::RememberSaved(const st_PaperTestAnswerScore& record) {
    m_savedName = os::FromCp936(record.test_name);
    m_savedTime = std::to_wstring(record.time);
    m_savedCount = std::to_wstring(record.question_number);
    m_savedTotal = std::to_wstring(record.total_score);
    m_nSavedScoreKind = record.score_type;
}

bool CPaperEditDlg::IsUnchanged(const std::wstring& name, int minutes, int count, int total) const {
    return name == m_savedName && std::to_wstring(minutes) == m_savedTime && m_nScoreKind == m_nSavedScoreKind &&
           std::to_wstring(count) == m_savedCount && std::to_wstring(total) == m_savedTotal && !m_bScoresChanged;
}

void CPaperEditDlg::Confirm() {
    LogDebug("IrsPaperEdit", "PaperEditDlg", __LINE__, "Click Confirm button begin");
    EndCellEdit();
    const int minutes = ItemValue(kPaperEditTime), count = ItemValue(kPaperEditCount), total = ItemValue(kPaperEditTotal);
    const bool isNew = m_nEditKind == 1;
    const int nameEdit = isNew ? kPaperEditNewName : kPaperEditStoredName;
    const std::wstring former = isNew ? L"" : m_savedName;
    const std::wstring name = isNew ? Item(kPaperEditNewName) : Trimmed(Item(kPaperEditStoredName));
    // A new test may not take a stored name, nor a stored one another's (its own in other case it may).
    if (!name.empty() && IsNameTaken(name, StoredNames(), former)) {
        Info(Formatted(L"PaperEditTestNameAlreadyExist", {name}));
        ::SendMessage(::GetDlgItem(m_hWnd, nameEdit), EM_SETSEL, 0, -1);
        return;
    }
    if (!isNew && IsUnchanged(name, minutes, count, total)) return;
    const std::vector<PaperQuestion> questions = TableQuestions();
    const PaperCheck check = CheckPaperQuestions(name, questions);
    if (check.problem == PaperProblem::EmptyName) {
        Info(ui::Text(L"PaperEditTestNameCannotBeEmpty"));
        ::SetFocus(::GetDlgItem(m_hWnd, nameEdit));
        ::SendMessage(::GetDlgItem(m_hWnd, nameEdit), EM_SETSEL, 0, -1);
        return;
    }
    if (check.problem == PaperProblem::EmptyAnswerOrScore) return Info(ui::Text(L"PaperEditAnswerScoreCannotBeEmpty"), MB_ICONHAND);
    if (check.problem == PaperProblem::AnswerTooLong)
        return Info(Formatted(L"PaperEditAnswerTooLong", {std::to_wstring(check.question)}), MB_ICONHAND);
    st_PaperTestAnswerScore record = BuildPaperRecord(name, Checked(m_hWnd, kPaperEditFree) ? 1 : 2,
                                                      minutes, total, questions);
    if (isNew) StoreNew(name, record);
    else StoreChanged(former, name, record);
    LogDebug("IrsPaperEdit", "PaperEditDlg", __LINE__, "Click Confirm button end");
}

bool CPaperEditDlg::StoreNew(const std::wstring& name, st_PaperTestAnswerScore& record) {
    LogDebug("IrsPaperEdit", "PaperEditDlg", __LINE__, "New paper test");
    const std::string narrow = os::ToUtf8(name);
    const int result = Pollstore::GetInstance()->AddPaperTest(record);
    if (result == POLLSTORE_OK) {
        m_tests.push_back(record);
        ::SendMessage(::GetDlgItem(m_hWnd, kPaperEditCombo), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        LogDebug("IrsPaperEdit", "PaperEditDlg", __LINE__, "Add paper test %s success", narrow.c_str());
    } else {
        LogError("IrsPaperEdit", "PaperEditDlg", __LINE__, "Add paper test %s failed", narrow.c_str());
    }
    TellStoreResult(L"PaperEditAddResultTips", name, result);
    return result == POLLSTORE_OK;
}

bool CPaperEditDlg::StoreChanged(const std::wstring& former, const std::wstring& name, st_PaperTestAnswerScore& record) {
    LogDebug("IrsPaperEdit", "PaperEditDlg", __LINE__, "Modify paper test");
    const std::string narrow = os::ToUtf8(name);
    const auto stored = FindTest(former);
    if (stored != m_tests.end()) std::copy(std::begin(stored->id), std::end(stored->id), record.id);
    const int result = stored == m_tests.end() ? POLLSTORE_NO_ROW : Pollstore::GetInstance()->ModifyPaperTest(record);
    if (result == POLLSTORE_OK) {
        *stored = record;
        HWND combo = ::GetDlgItem(m_hWnd, kPaperEditCombo);
        RemoveName(former);
        const auto added = ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(added), 0);
        RememberSaved(record);
        m_bScoresChanged = false;
        LogDebug("IrsPaperEdit", "PaperEditDlg", __LINE__, "Modify paper test %s success", narrow.c_str());
    } else {
        LogError("IrsPaperEdit", "PaperEditDlg", __LINE__, "Modify paper test %s failed", narrow.c_str());
    }
    TellStoreResult(L"PaperEditModifyResultTips", name, result);
    return result == POLLSTORE_OK;
}

PaperTestList::iterator CPaperEditDlg::FindTest(const std::wstring& name) {
    return std::find_if(m_tests.begin(), m_tests.end(),
                        [&](const st_PaperTestAnswerScore& test) { return os::FromCp936(test.test_name) == name; });
}

void CPaperEditDlg::RemoveName(const std::wstring& name) {
    HWND combo = ::GetDlgItem(m_hWnd, kPaperEditCombo);
    const auto index = ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
    if (index >= 0) ::SendMessage(combo, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

// The result box of an add or a change; a stored test longer than a device's answer set says so.
void CPaperEditDlg::TellStoreResult(const wchar_t* key, const std::wstring& name, int result) const {
    std::wstring text = Formatted(key, {name, ResultText(result)});
    if (result == POLLSTORE_OK && m_nCount > kDeviceMaxAnswers) text += L"\n" + ui::Text(L"PaperEditDeviceLimit");
    Info(text);
}

void CPaperEditDlg::Delete() {
    HWND combo = ::GetDlgItem(m_hWnd, kPaperEditCombo);
    const std::wstring name = ui::ComboText(combo, static_cast<int>(::SendMessage(combo, CB_GETCURSEL, 0, 0)));
    if (ui::MessageBox(Formatted(L"PaperEditDeleteTips", {name}), MB_OKCANCEL | MB_ICONQUESTION | MB_TOPMOST) != IDOK)
        return;
    const std::string narrow = os::ToUtf8(name);
    st_PaperTestAnswerScore stored;
    os::CopyToCp936Buffer(name, stored.test_name, sizeof stored.test_name);
    Pollstore* store = Pollstore::GetInstance();
    if (name.empty() || store->QueryPaperTestByName(stored) != POLLSTORE_OK) {
        Info(Formatted(L"PaperEditTestNameIsnotExist", {name}));
        LogError("IrsPaperEdit", "PaperEditDlg", __LINE__, "The paper test %s is not exist", narrow.c_str());
    } else {
        const int result = store->DeletePaperTest(stored.id);
        if (result == POLLSTORE_OK) {
            m_tests.remove_if([&](const st_PaperTestAnswerScore& test) { return std::string(test.id) == stored.id; });
            RemoveName(name);
            ::SendMessage(combo, CB_SETCURSEL, 0, 0);
            if (::SendMessage(combo, CB_GETCOUNT, 0, 0) > 0) LoadSelection();
            LogDebug("IrsPaperEdit", "PaperEditDlg", __LINE__, "Delete paper test %s success", narrow.c_str());
        } else {
            LogError("IrsPaperEdit", "PaperEditDlg", __LINE__, "Delete paper test %s failed", narrow.c_str());
        }
        Info(Formatted(L"PaperEditDeleteResultTips", {name, ResultText(result)}));
    }
    if (::SendMessage(combo, CB_GETCOUNT, 0, 0) <= 0) ClearForm();
}

void CPaperEditDlg::ClearForm() {
    m_list.DeleteAllItems();
    m_nCount = 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, kPaperEditDelete), FALSE);
    for (int id : {kPaperEditTime, kPaperEditCount, kPaperEditTotal, kPaperEditStoredName}) SetItem(id, L"");
}

void CPaperEditDlg::Close() {
    LogDebug("IrsPaperEdit", "PaperEditDlg", __LINE__, "Click Close button begin");
    if (m_edit.row >= 0) {
        m_edit = {};
        ::ShowWindow(m_cell->m_hWnd, SW_HIDE);
    }
    m_nEqualTotal = 100;
    m_nFreeTotal = 0;
    ChooseNewTest();
    if (m_callback) m_callback(IRS_MODE_PAPER_EDIT, 0, nullptr);
    ::SendMessage(osui::GetHostWindow(), WM_HOST_IRS_MODE, IRS_MODE_PAPER_EDIT, 1);
    CIrsSession::GetInstance()->m_nPaper = 0;
    EndDialog(IDOK);
    LogDebug("IrsPaperEdit", "PaperEditDlg", __LINE__, "Click Close button end");
}

void CPaperEditDlg::BeginCellEdit(int row, int column) {
    if (!IsEditableCell(m_nCount, row, column)) return;
    const bool score = column == 3 || column == 7;
    if (score && m_nScoreKind == 2) return;
    EndCellEdit();
    m_edit = {row, column, score, m_list.GetItemText(row, column)};
    m_cell->SetFilter(score ? +[](wchar_t c) { return c == L'\b' || (c >= L'0' && c <= L'9'); } : nullptr);
    ::SendMessage(m_cell->m_hWnd, EM_LIMITTEXT, score ? kScoreCellChars : kAnswerCellChars, 0);
    RECT cell{};
    m_list.GetSubItemRect(row, column, LVIR_BOUNDS, &cell);
    ::MoveWindow(m_cell->m_hWnd, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, TRUE);
    SetWindowTextW(m_cell->m_hWnd, m_edit.before.c_str());
    ::ShowWindow(m_cell->m_hWnd, SW_SHOW);
    ::SetFocus(m_cell->m_hWnd);
    const auto end = static_cast<LPARAM>(m_edit.before.size());
    ::SendMessage(m_cell->m_hWnd, EM_SETSEL, static_cast<WPARAM>(end), end);
}

void CPaperEditDlg::EndCellEdit() {
    if (m_edit.row < 0) return;
    const CellEdit edit = std::exchange(m_edit, {});
    ::ShowWindow(m_cell->m_hWnd, SW_HIDE);
    wchar_t typed[64] = {};
    ::GetWindowTextW(m_cell->m_hWnd, typed, 64);
    const std::wstring text = edit.score ? Trimmed(typed) : std::wstring(typed);
    if (text == edit.before) return;
    m_bScoresChanged = true;
    m_list.SetItemText(edit.row, edit.column, text.c_str());
    if (edit.score) {
        int& total = m_nScoreKind == 2 ? m_nEqualTotal : m_nFreeTotal;
        total += ReadInt(text) - ReadInt(edit.before);
        SetItem(kPaperEditTotal, std::to_wstring(total));
    }
    Recalculate();
}

// The time is kept within 1..150 as it is typed.
void CPaperEditDlg::OnTimeChanged() {
    const std::wstring text = Item(kPaperEditTime);
    const int minutes = ReadInt(text);
    if (minutes <= 0) SetItem(kPaperEditTime, L"1");
    else if (minutes > kPaperMaxQuestions) SetItem(kPaperEditTime, std::to_wstring(kPaperMaxQuestions));
}

BOOL CPaperEditDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    const bool typing = m_bReady && !m_bFilling;
    if (id == kPaperEditCombo && code == CBN_SELCHANGE) return LoadSelection(), TRUE;
    if (id == kPaperEditTime && code == EN_CHANGE && typing) return OnTimeChanged(), TRUE;
    if (typing && ((id == kPaperEditCount && (code == EN_SETFOCUS || code == EN_KILLFOCUS)) ||
                   (id == kPaperEditTotal && code == EN_SETFOCUS)))
        return Recalculate(), TRUE;
    if (typing && id == kPaperEditTotal && code == EN_KILLFOCUS && m_nScoreKind == 2) return DistributeEqually(), TRUE;
    if (code == BN_CLICKED) {
        switch (id) {
        case kPaperEditStoredRadio: return ChooseStoredTest(), TRUE;
        case kPaperEditNewRadio: return ChooseNewTest(), TRUE;
        case kPaperEditFree: return ChooseFreeScoring(), TRUE;
        case kPaperEditEqual: return ChooseEqualScoring(), TRUE;
        default: break;
        }
    }
    switch (ui::ForwardedClick(wParam, lParam)) {
    case kPaperEditConfirm: return Confirm(), TRUE;
    case kPaperEditDelete: return Delete(), TRUE;
    case kPaperEditClose: return Close(), TRUE;
    default: break;
    }
    return CActivityDialog::OnCommand(wParam, lParam);
}

BOOL CPaperEditDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->hwndFrom == m_list.GetHeaderWindow() &&
        (header->code == HDN_ITEMCLICKW || header->code == HDN_ITEMCLICKA))
        return Recalculate(), *result = 0, TRUE;  // a header click is a recalculation point
    if (!header || static_cast<int>(header->idFrom) != kPaperEditList) return CActivityDialog::OnNotify(wParam, lParam, result);
    if (header->code == NM_DBLCLK) return *result = 1, TRUE;  // swallowed
    if (header->code == NM_CLICK) {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        int column = 0;
        for (int x = click->ptAction.x; column < m_list.GetColumnCount(); ++column) {
            x -= m_list.GetColumnWidth(column);
            if (x < 0) break;
        }
        if (click->iItem >= 0) BeginCellEdit(click->iItem, column);
        return *result = 0, TRUE;
    }
    if (header->code == NM_CUSTOMDRAW) {  // the question numbers in blue
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
        if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) *result = CDRF_NOTIFYITEMDRAW;
        else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) *result = CDRF_NOTIFYSUBITEMDRAW;
        else {
            if (draw->iSubItem == 1 || draw->iSubItem == 5) draw->clrText = kNumberColour;
            *result = CDRF_DODEFAULT;
        }
        return TRUE;
    }
    return CActivityDialog::OnNotify(wParam, lParam, result);
}

LRESULT CPaperEditDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_BUTTON_CLICKED) {
        const int id = ui::ClickedPictureButton(msg, wParam, lParam);
        OnCommand(ui::ForwardClick(id), 0);
        Buttons().ResetState(id);  // the button's state is reset after its action
        return 0;
    }
    if (msg == WM_NCLBUTTONDOWN) {  // a click on the background: the cell edit ends, the sums are made again
        EndCellEdit();
        Recalculate();
    }
    if (msg == WM_CTLCOLORSTATIC) return StaticOverBackground(wParam, RGB(0, 0, 0));
    return CActivityDialog::WindowProc(msg, wParam, lParam);
}

// Dragged by its background.
LRESULT CPaperEditDlg::OnNcHitTest(POINT screenPt) {
    const LRESULT hit = CActivityDialog::OnNcHitTest(screenPt);
    return hit == HTCLIENT ? HTCAPTION : hit;
}

void CPaperEditDlg::OnDestroy() {
    DelTextNotify(this);
    if (m_cell && m_cell->m_hWnd) m_cell->UnsubclassWindow();
    for (HFONT* font : {&m_titleFont, &m_font, &m_listFont}) {
        if (*font) DeleteObject(*font);
        *font = nullptr;
    }
    CActivityDialog::OnDestroy();
}

namespace pollroom {

IModeWindow* MakePaperEditWindow(HWND host, IrsCallback callback) {
    return ui::MakeModeDialog<CPaperEditDlg>(kPaperEditDialogId, host, callback);
}

}  // namespace pollroom
