// The single question editor's windows: the bar and its editor, saving, starting the answering, the
// worked answer's page with its return button, and the quit that places the question on the board.
#include "pollroom/SingleQuestionEdit.h"

#include <cstdio>

#include "artbank/TextRes.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "groundwork/Property.h"
#include "interfaces/Docvault.h"
#include "interfaces/HostMessages.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/PageObjects.h"
#include "interfaces/ServiceIds.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "pollroom/IrsSession.h"
#include "pollstore/Pollstore.h"
#include "tracebook/Tracebook.h"
#include "ui/FilterEdit.h"
#include "ui/Ui.h"
#include "widgetry/MsgBox.h"

using namespace pollroom;

namespace {

constexpr int kBarWidth = 1024, kBarHeight = 90, kReturnSize = 50;
constexpr int kAnswerLabel = 5093, kShowAnswerLabel = 5246, kScoreLabel = 5097, kLimitLabel = 5098;
constexpr unsigned kBarPicture = 30348, kReturnPicture = 30367;

// Not owned. CParentEditDlg's constructor picks its board from this pointer, so it has to be set
// before the bar is made; a bar that already exists keeps the board it started with.
IQuestionBoard* g_testBoard = nullptr;

RECT At(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

// Where the bar lies: centred, just above the bottom of the host window's client area.
POINT BarOrigin() {
    // With no host window the screen height stands in for the client bottom. On a 1920 x 1080
    // screen with a host that fills it, the bar lies at x = (1920 - 1024) / 2 = 448 and y = 1080 -
    // 95 = 985, which leaves 5 pixels under its 90.
    HWND host = osui::GetHostWindow();
    RECT client{0, 0, 0, GetSystemMetrics(SM_CYSCREEN)};
    if (host) GetClientRect(host, &client);
    POINT bottom{0, client.bottom};
    if (host) ClientToScreen(host, &bottom);
    return POINT{(GetSystemMetrics(SM_CXSCREEN) - kBarWidth) / 2, bottom.y - 95};
}

// Each dialog class here calls this from its own Create, so a template exists before its window is
// built whichever comes first. The static initialiser makes the body run once; later calls cost
// nothing.
void RegisterTemplates() {
    static const bool registered = [] {
        DialogTemplate bar;
        bar.style = WS_POPUP;
        bar.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
        bar.rect = At(0, 0, kBarWidth, kBarHeight);
        osui::RegisterDialogTemplate(kQuestionBarDialogId, bar);

        DialogTemplate editor;
        editor.style = WS_CHILD;
        editor.rect = At(0, 0, kBarWidth, kBarHeight);
        // A third of the bar is 30, so the labels and edits fill the middle band, from 30 to 60.
        // The four picture buttons count back from the right edge in steps of 70: x = 734, 804,
        // 874 and 944.
        const int h = kBarHeight / 3;
        const DWORD label = WS_VISIBLE | SS_LEFT, edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
        editor.controls = {
            {WC_STATIC, L"", kAnswerLabel, label, At(20, h, 60, h)},
            {WC_EDIT, L"", kQuestionAnswer, edit | ES_PASSWORD, At(80, h, 60, h)},
            {WC_BUTTON, L"", kQuestionShowAnswer, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, At(145, h + 2, 16, h)},
            {WC_STATIC, L"", kShowAnswerLabel, label | SS_NOTIFY, At(161, h + 8, 100, h)},
            {WC_STATIC, L"", kScoreLabel, label, At(271, h, 60, h)},
            {WC_EDIT, L"", kQuestionScore, edit, At(331, h, 60, h)},
            {WC_STATIC, L"", kLimitLabel, label, At(411, h, 120, h)},
            {WC_EDIT, L"", kQuestionLimit, edit, At(531, h, 60, h)},
            ui::PictureButton(kQuestionStart, At(kBarWidth - 290, 21, 51, 42)),
            ui::PictureButton(kQuestionAnswerPage, At(kBarWidth - 220, 21, 51, 42)),
            ui::PictureButton(kQuestionSave, At(kBarWidth - 150, 21, 51, 42)),
            ui::PictureButton(kQuestionQuit, At(kBarWidth - 80, 21, 51, 42)),
        };
        osui::RegisterDialogTemplate(kQuestionEditDialogId, editor);

        DialogTemplate back;
        back.style = WS_POPUP;
        back.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
        back.rect = At(0, 0, kReturnSize, kReturnSize);
        osui::RegisterDialogTemplate(kQuestionReturnDialogId, back);
        return true;
    }();
    (void)registered;
}

// Reads at most 63 characters; a control that is missing or empty gives an empty string, because
// the buffer starts zeroed.
std::wstring TextOf(HWND dialog, int id) {
    wchar_t text[64] = {};
    ::GetWindowTextW(::GetDlgItem(dialog, id), text, 64);
    return text;
}

// Has to give the same form as the ScoreText used by StoreTest, as both fill SavedQuestion::score:
// 10 becomes "10.0".
std::wstring ScoreText(float score) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%0.1f", static_cast<double>(score));
    return text;
}

// Null for a null object and for one without the "Resource" interface, so callers need only test
// the result. GetInterface reports success as 0.
IGraphicResObject* ResourceOf(IGraphicObject* object) {
    void* resource = nullptr;
    if (!object || object->GetInterface(L"Resource", &resource) != 0) return nullptr;
    return static_cast<IGraphicResObject*>(resource);
}

// The pages of the data manager and the board engine's view of them.
class CServiceQuestionBoard final : public IQuestionBoard {
public:
    int CurrentPageId() override {
        // The services are looked up on each call and never kept, so a service that is absent
        // turns into -1, false or no action instead of a stale pointer.
        IKernelCenter* engine = Util::Kernel::ServiceAs<IKernelCenter>(SERVICE_KERNEL_CENTER);
        return engine ? engine->GetCurPageID() : -1;
    }
    int CreatePage() override {
        IDocvault* documents = Util::Kernel::ServiceAs<IDocvault>(SERVICE_DATA_MGR);
        // Inserting at the page count puts the new page after the last one, so the indexes of the
        // existing pages do not shift.
        IDrawPage* page = documents ? documents->InsertPage(documents->GetPageCount(), 0xFFFFFFFFu) : nullptr;
        return page ? page->GetPageID() : -1;
    }
    bool ShowPage(int pageId) override {
        IDocvault* documents = Util::Kernel::ServiceAs<IDocvault>(SERVICE_DATA_MGR);
        IKernelCenter* engine = Util::Kernel::ServiceAs<IKernelCenter>(SERVICE_KERNEL_CENTER);
        // An index of 0 or more also proves that documents is not null, which the lines below rely
        // on.
        const int index = documents ? documents->GetPageIndexByID(pageId) : -1;
        if (!engine || index < 0) return false;
        // The neighbours are fetched first and the wanted page last, so the wanted page is the
        // last one selected. At either end the missing neighbour is null: with three pages, index
        // 0 has no previous and index 2 has no next.
        IDrawPage* next = index + 1 < documents->GetPageCount() ? documents->SelectPage(index + 1, false) : nullptr;
        IDrawPage* previous = index > 0 ? documents->SelectPage(index - 1, false) : nullptr;
        IDrawPage* page = documents->SelectPage(index, true);
        if (!page) return false;
        const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        engine->SetCurPage(page, &screen, previous, next);
        return true;
    }
    void DeletePage(int pageId) override {
        IDocvault* documents = Util::Kernel::ServiceAs<IDocvault>(SERVICE_DATA_MGR);
        // Pages are known by id but deleted by index, and an index moves when other pages come or
        // go, so it is looked up right before use. An unknown id does nothing.
        const int index = documents ? documents->GetPageIndexByID(pageId) : -1;
        if (index >= 0) documents->DeletePage(index);
    }
    bool CurrentPageHasUnlockedObjects() override { return !CurrentPageObjects(true).empty(); }
    // The engine answers 0 whether or not it made the object: what was placed is read off the page.
    bool InsertTest(const std::wstring& element) override {
        IKernelCenter* engine = Util::Kernel::ServiceAs<IKernelCenter>(SERVICE_KERNEL_CENTER);
        if (!engine) return false;
        // Locked objects are counted too, here and after the insert, so the comparison covers the
        // whole page. The count is for the current page, which means the caller must show the
        // target page first.
        const size_t before = CurrentPageObjects(false).size();
        std::wstring text = element;
        POINT where{-1, -1};
        engine->InsertResourceFile(&text, &where);
        return CurrentPageObjects(false).size() > before;
    }

private:
    // Gives an empty list when there is no engine or no current page, which callers see as a page
    // without objects.
    static GraphicObjectList CurrentPageObjects(bool skipLocked) {
        IKernelCenter* engine = Util::Kernel::ServiceAs<IKernelCenter>(SERVICE_KERNEL_CENTER);
        IDrawPage* page = engine ? engine->GetCurPage() : nullptr;
        GraphicObjectList objects;
        if (page) page->GetAllObjects(&objects, skipLocked);
        return objects;
    }
};

}  // namespace

namespace pollroom {

std::unique_ptr<IQuestionBoard> MakeServiceQuestionBoard() { return std::make_unique<CServiceQuestionBoard>(); }

// The board stays the caller's and must outlive the bars built on it, since the editor keeps a
// reference to it. Null brings back the service board for bars made afterwards.
void SetQuestionBoardForTests(IQuestionBoard* board) { g_testBoard = board; }

}  // namespace pollroom

// ---- the return button ----

CDialogTestAnalysing::CDialogTestAnalysing(CSingleQuestionEdit* editor)
    : CActivityDialog(kReturnSize, kReturnSize, kReturnPicture), m_pEditor(editor) {}

BOOL CDialogTestAnalysing::Create(UINT templateId, CWnd* parent) {
    RegisterTemplates();
    return CActivityDialog::Create(templateId, parent);
}

BOOL CDialogTestAnalysing::OnInitDialog() {
    CActivityDialog::OnInitDialog();
    // The window is 50 pixels wide and high, so an offset of 60 leaves 10 pixels to the right and
    // bottom screen edges. It stays hidden until ShowAnswerPage needs it.
    SetWindowPos(HWND_TOPMOST, GetSystemMetrics(SM_CXSCREEN) - 60, GetSystemMetrics(SM_CYSCREEN) - 60, kReturnSize,
                 kReturnSize, SWP_NOACTIVATE);
    ShowWindow(SW_HIDE);
    return TRUE;
}

// The editor owns this window through m_pReturn, so the plain back pointer is valid for as long as
// the window can be clicked.
void CDialogTestAnalysing::OnLButtonUp(UINT, POINT) { m_pEditor->ReturnFromAnswerPage(); }

// ---- the editor ----

CSingleQuestionEdit::CSingleQuestionEdit(IrsCallback callback, IQuestionBoard& board)
    : CActivityDialog(kBarWidth, kBarHeight, kBarPicture), m_callback(callback), m_board(board) {}

// The window may already be gone after a normal close, hence the test of the handle.
CSingleQuestionEdit::~CSingleQuestionEdit() {
    if (m_hWnd) DestroyWindow();
}

BOOL CSingleQuestionEdit::Create(UINT templateId, CWnd* parent) {
    RegisterTemplates();
    return CActivityDialog::Create(templateId, parent);
}

BOOL CSingleQuestionEdit::OnInitDialog() {
    CActivityDialog::OnInitDialog();
    // The notification holds a raw pointer to this editor; OnDestroy takes it back with
    // DelTextNotify, or a later language change would call into a dead object.
    AddTextNotify(nullptr, OnLanguageChanged, this);
    // A store that cannot be opened is reported but does not stop the editor from coming up; each
    // later save checks its own result in Store.
    if (Pollstore::GetInstance()->Init() != POLLSTORE_OK) ui::MessageBox(L"Init data base fail!", MB_OK | MB_ICONHAND);
    m_pReturn = std::make_unique<CDialogTestAnalysing>(this);
    m_pReturn->Create(kQuestionReturnDialogId, this);
    SetUpControls();
    MakeButtons();
    SetTexts();
    ResetInputs();
    return TRUE;
}

// The first picture for rest and press, the second while pointed at; white captions below.
void CSingleQuestionEdit::MakeButtons() {
    const ui::ButtonLook look{ui::kAlignBelow, ui::kWhiteText};
    Buttons().Attach(m_hWnd, kQuestionStart, ui::PlainAndHover(30346, 30347), look);
    Buttons().Attach(m_hWnd, kQuestionAnswerPage, ui::PlainAndHover(30344, 30345), look);
    Buttons().Attach(m_hWnd, kQuestionSave, ui::PlainAndHover(30356, 30358), look);
    Buttons().Attach(m_hWnd, kQuestionQuit, ui::PlainAndHover(30360, 30362), look);
}

void CSingleQuestionEdit::SetUpControls() {
    // One font is shared by all these controls and belongs to m_font until OnDestroy deletes it.
    m_font = CreateFontW(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma");
    for (int id : {kAnswerLabel, kShowAnswerLabel, kScoreLabel, kLimitLabel, kQuestionAnswer, kQuestionScore, kQuestionLimit})
        ::SendMessage(::GetDlgItem(m_hWnd, id), WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
    const struct {
        // A reference to the member pointer, so the loop below fills m_answer, m_score and m_limit
        // themselves and not copies.
        std::unique_ptr<ui::CFilterEdit>& edit;
        int id;
        ui::CFilterEdit::Filter filter;
    } edits[] = {{m_answer, kQuestionAnswer, AcceptAnswerChar},
                 {m_score, kQuestionScore, AcceptDigitChar},
                 {m_limit, kQuestionLimit, AcceptDigitChar}};
    for (const auto& e : edits) {
        e.edit = std::make_unique<ui::CFilterEdit>();
        // The filters stay attached for the life of the window. OnDestroy detaches them while the
        // edit controls still exist.
        e.edit->SubclassWindow(::GetDlgItem(m_hWnd, e.id));
        e.edit->SetFilter(e.filter);
    }
}

// Runs at start and again on each language change, so it may only set captions: touching the
// inputs here would lose what the user has typed.
void CSingleQuestionEdit::SetTexts() {
    SetWindowTextW(::GetDlgItem(m_hWnd, kAnswerLabel), ui::Text(L"SingleTestAnswer").c_str());
    SetWindowTextW(::GetDlgItem(m_hWnd, kShowAnswerLabel), ui::Text(L"SingleTestDspAsw").c_str());
    SetWindowTextW(::GetDlgItem(m_hWnd, kScoreLabel), ui::Text(L"SingleTestScore").c_str());
    SetWindowTextW(::GetDlgItem(m_hWnd, kLimitLabel), ui::Text(L"SingleTestTime").c_str());
    ui::SetPictureButtonText(m_hWnd, kQuestionSave, ui::Text(L"Save"));
    ui::SetPictureButtonText(m_hWnd, kQuestionQuit, ui::Text(L"Quit"));
    ui::SetPictureButtonText(m_hWnd, kQuestionAnswerPage, ui::Text(L"ResolvePage"));
    ui::SetPictureButtonText(m_hWnd, kQuestionStart, ui::Text(L"Reply"));
    // The session keeps its own copy of this tip, so it has to be renewed with the captions to
    // follow the language.
    CIrsSession::GetInstance()->m_strNoLoginTip = ui::Text(L"NoLoginTip");
    Invalidate();
}

void* CSingleQuestionEdit::OnLanguageChanged(void* self) {
    static_cast<CSingleQuestionEdit*>(self)->SetTexts();
    return nullptr;
}

void CSingleQuestionEdit::SetInput(const QuestionInput& input) {
    SetWindowTextW(::GetDlgItem(m_hWnd, kQuestionAnswer), input.answer.c_str());
    SetWindowTextW(::GetDlgItem(m_hWnd, kQuestionScore), input.score.c_str());
    SetWindowTextW(::GetDlgItem(m_hWnd, kQuestionLimit), input.limit.c_str());
}

// Returns the fields to the state of a new question: length limits, default texts, the show-answer
// box unchecked and the answer field's password style back on. EditExistingTest calls it as well
// and then writes the stored values over the defaults.
void CSingleQuestionEdit::ResetInputs() {
    ::SendMessage(::GetDlgItem(m_hWnd, kQuestionScore), EM_LIMITTEXT, kScoreChars, 0);
    ::SendMessage(::GetDlgItem(m_hWnd, kQuestionLimit), EM_LIMITTEXT, kLimitChars, 0);
    ::SendMessage(::GetDlgItem(m_hWnd, kQuestionAnswer), EM_LIMITTEXT, kAnswerChars, 0);
    SetInput(ResetInput());
    ::SendMessage(::GetDlgItem(m_hWnd, kQuestionShowAnswer), BM_SETCHECK, BST_UNCHECKED, 0);
    CWnd::FromHandle(::GetDlgItem(m_hWnd, kQuestionAnswer))->ModifyStyle(0, ES_PASSWORD);
}

QuestionInput CSingleQuestionEdit::Input() const {
    return {TextOf(m_hWnd, kQuestionAnswer), TextOf(m_hWnd, kQuestionScore), TextOf(m_hWnd, kQuestionLimit)};
}

// Has the ids for a new question handed in. An answer page of -1 means none has been made yet;
// ShowAnswerPage creates it on first use. The board page is where Quit goes back to and places the
// question.
void CSingleQuestionEdit::RecordPageIds(int boardPage, int contentPage) {
    m_nBoardPage = boardPage;
    m_nContentPage = contentPage;
    m_nAnswerPage = -1;
}

void CSingleQuestionEdit::TellHandwritingPanel() const {
    HWND host = osui::GetHostWindow();
    ::SendMessage(host, WM_HANDWRITING_PANEL, 5, 0);
    ::SendMessage(host, WM_HANDWRITING_PANEL, 7, 0);
}

// Validated, then stored; the store's answer is checked, and a refusal is said.
bool CSingleQuestionEdit::Store(st_Test& record) {
    // Reads the controls anew, so the record holds what is on screen now and not what was last
    // saved.
    const QuestionInput input = Input();
    if (!IsComplete(input)) {
        ui::MessageBox(ui::Text(L"SingleTestNullValue"), MB_OK | MB_ICONQUESTION);
        return false;
    }
    record = BuildTestRecord(input, CIrsSession::GetInstance()->m_course.course_name);
    // BuildTestRecord knows nothing of ids. m_testId is empty for a new question, which makes
    // StoreTest add it; once it names a stored question, the same call updates that one.
    os::CopyToCp936Buffer(os::FromCp936(m_testId), record.test_id, sizeof record.test_id);
    if (StoreTest(*Pollstore::GetInstance(), record, m_saved) != POLLSTORE_OK) {
        LogError("POLLROOM", "SingleQuestionEdit", __LINE__, "the question was not stored");
        ui::MessageBox(ui::Text(L"SingleTestSaveFailed"), MB_OK | MB_ICONHAND);
        return false;
    }
    // Reads the id back from the record after the store call, so that the next save and
    // PlaceTestObject use the id the record ended up with.
    m_testId = record.test_id;
    return true;
}

bool CSingleQuestionEdit::Save() {
    TellHandwritingPanel();
    // A local record is enough here, because nothing uses it after Store returns; compare
    // StartAnswering.
    st_Test record;
    if (!Store(record)) return false;
    QvToolTip(ui::Text(L"SaveSuccess").c_str(), QuorvelUtil::FS::GetAppName().c_str(), 1000);
    return true;
}

void CSingleQuestionEdit::StartAnswering() {
    TellHandwritingPanel();
    Buttons().ResetStates();
    // Stores into the member, not a local, because the callback is given the record's address and
    // the member lives as long as the editor does. A refused store ends here, and the answering
    // does not start.
    if (!Store(m_record)) return;
    if (m_callback) m_callback(IRS_MODE_ANSWER, m_nContentPage, &m_record);
}

void CSingleQuestionEdit::ShowAnswerPage() {
    TellHandwritingPanel();
    // The page is made once and its id kept, so opening the worked answer again shows the same
    // page. If creation fails the id stays -1, the editor stays visible and the next click tries
    // again.
    if (m_nAnswerPage == -1) m_nAnswerPage = m_board.CreatePage();
    if (m_nAnswerPage == -1) return;
    m_board.ShowPage(m_nAnswerPage);
    // The return window gets its own copy of the ids, and ReturnFromAnswerPage reads the content
    // page from there. They have to be set before the button can be clicked.
    m_pReturn->m_nContentPage = m_nContentPage;
    m_pReturn->m_nAnswerPage = m_nAnswerPage;
    if (!m_pReturn->IsWindowVisible()) m_pReturn->ShowWindow(SW_SHOW);
    // The message hides only the bar; the editor clears its own visible flag on the next line.
    // Both are undone in ReturnFromAnswerPage.
    if (CWnd* bar = GetParent()) bar->SendMessage(WM_IRS_EDITOR_HIDE);
    ShowWindow(SW_HIDE);
}

void CSingleQuestionEdit::ReturnFromAnswerPage() {
    if (m_pReturn->m_nContentPage != 0) m_board.ShowPage(m_pReturn->m_nContentPage);
    if (!IsWindowVisible()) {
        // The bar goes first: a child whose parent is hidden does not appear, whatever its own
        // state.
        if (CWnd* bar = GetParent()) bar->ShowWindow(SW_SHOW);
        ShowWindow(SW_SHOW);
    }
    m_pReturn->ShowWindow(SW_HIDE);
}

// The return window exists only from OnInitDialog on; before that the call does nothing.
void CSingleQuestionEdit::ShowReturnWindow(bool show) {
    if (m_pReturn) m_pReturn->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CSingleQuestionEdit::ShowBoardPage() { m_board.ShowPage(m_nBoardPage); }

void CSingleQuestionEdit::PlaceTestObject() {
    // Quit calls this after any save and before EndEditing, because the id, the saved state and
    // the existing object are all cleared there. The board page must already be showing, since a
    // new object goes onto the current page.
    const st_Test record = BuildTestRecord(Input(), CIrsSession::GetInstance()->m_course.course_name);
    st_Test keyed = record;
    os::CopyToCp936Buffer(os::FromCp936(m_testId), keyed.test_id, sizeof keyed.test_id);
    const std::wstring element = TestElementXml(keyed, m_nContentPage, m_nAnswerPage);
    // A question opened from the board is updated in place; a new one has no existing object, so
    // ResourceOf gives null and the element is inserted.
    IGraphicResObject* existing = m_saved.saved ? ResourceOf(m_pExisting) : nullptr;
    // LoadTestXml counts any value but 0 as success, the opposite of GetInterface in ResourceOf.
    const bool placed = existing ? existing->LoadTestXml(element.c_str()) != 0 : m_board.InsertTest(element);
    if (!placed) {
        LogError("POLLROOM", "SingleQuestionEdit", __LINE__, "the question object was not placed");
        return;
    }
    Util::Property::SetCurrentDrawType(L"gesture", L"");
    ::SendMessage(osui::GetHostWindow(), WM_HOST_COMMAND, HOST_CMD_PAGE_SHOWN, 0);
}

void CSingleQuestionEdit::DeleteQuestionPages() {
    // Walks over pointers to the members so that each id can be reset to -1 once its page is gone;
    // a second call then finds nothing to delete.
    for (int* page : {&m_nContentPage, &m_nAnswerPage}) {
        if (*page != -1) m_board.DeletePage(*page);
        *page = -1;
    }
}

// Whatever is to be saved is saved before the host hears that editing ended: a refused save keeps the
// editor open with nothing told.
void CSingleQuestionEdit::Quit() {
    TellHandwritingPanel();
    // Taken before ShowBoardPage, while the current page is still the one being edited; afterwards
    // the object test would look at the board page instead.
    const bool changed = IsChanged(Input(), m_saved, m_board.CurrentPageHasUnlockedObjects());
    // Unchanged input needs no question: a saved question is placed and an unsaved one dropped.
    // For example, a new question with an empty answer and no unlocked objects on its page closes
    // without a prompt, and its pages are deleted.
    bool keep = m_saved.saved;
    if (changed) {
        // Answering no to an already saved question neither places it nor deletes its pages; only
        // a question that was never saved loses them.
        keep = ui::MessageBox(ui::Text(L"SaveFile"), MB_YESNO | MB_ICONQUESTION) == IDYES;
        st_Test record;
        if (keep && !Store(record)) return;
    }
    CIrsSession::GetInstance()->m_nQuestionEdit = 0;
    ::SendMessage(osui::GetHostWindow(), WM_HOST_IRS_MODE, IRS_MODE_QUESTION_EDIT, 1);
    // Comes before both branches: placing works on the current page, and deleting should not hit
    // the page on show.
    ShowBoardPage();
    if (keep) PlaceTestObject();
    else if (!m_saved.saved) DeleteQuestionPages();
    EndEditing();
}

void CSingleQuestionEdit::EndEditing() {
    ::PostMessage(osui::GetHostWindow(), WM_HOST_RUN_COMMAND, HOST_RUN_QUESTION_EDITED, 0);
    if (CWnd* bar = GetParent()) bar->SendMessage(WM_IRS_EDITOR_HIDE);
    m_pReturn->ShowWindow(SW_HIDE);
    SetWindowTextW(::GetDlgItem(m_hWnd, kQuestionAnswer), L"");
    // Clearing these three makes the next question start as new: no object to update, nothing
    // saved to compare with, and an empty id that makes StoreTest add. It happens before the
    // callback, which therefore finds no trace of the old question.
    m_pExisting = nullptr;
    m_saved = {};
    m_testId.clear();
    if (m_callback) m_callback(IRS_MODE_QUESTION_EDIT, IRS_EVENT_EDITOR_CLOSED, nullptr);
    EndDialog(IDCANCEL);
}

// With no existing object the editor's own ids are the answer. Otherwise they are read from the
// object, and false means it has no resource or no content page. An object without an answer page
// leaves answerPage untouched, so the caller sets a default first.
bool CSingleQuestionEdit::GetTestPages(int& contentPage, int& answerPage) {
    IGraphicResObject* resource = ResourceOf(m_pExisting);
    if (!m_pExisting) {
        contentPage = m_nContentPage;
        answerPage = m_nAnswerPage;
        return true;
    }
    if (!resource) return false;
    IdList content, answer;
    resource->GetContentPages(content);
    resource->GetAnswerPages(answer);
    if (content.empty()) return false;
    contentPage = content.front();
    if (!answer.empty()) answerPage = answer.front();
    return true;
}

void CSingleQuestionEdit::EditExistingTest(IGraphicObject* object) {
    IGraphicResObject* resource = ResourceOf(object);
    // An object without a resource is turned away before any member changes, so the editor keeps
    // its earlier state.
    if (!resource) return;
    m_pExisting = object;
    // Has to be read before ShowPage below changes the current page, or Quit would not come back
    // to the board.
    m_nBoardPage = m_board.CurrentPageId();
    // Gives GetTestPages its defaults: a question without a worked answer keeps -1, and
    // ShowAnswerPage then makes the page on demand.
    m_nContentPage = m_nAnswerPage = -1;
    GetTestPages(m_nContentPage, m_nAnswerPage);
    QuestionTestInfo info;
    resource->GetTestInfo(info);
    m_board.ShowPage(m_nContentPage);
    ResetInputs();
    const QuestionInput input{info.modelAnswer, ScoreText(info.score), info.limitTime};
    SetInput(input);
    // The saved copy is the same text that went into the fields, so closing without an edit finds
    // them equal. A score of 5 shows as "5.0" and is kept as "5.0".
    m_saved = {true, input.answer, input.score, input.limit};
    m_testId = os::ToCp936(info.testId);
}

BOOL CSingleQuestionEdit::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // A click on a button and a click on a static control both carry the code 0, so one test
    // covers the box and its label. The label sends clicks only because its template has
    // SS_NOTIFY.
    if ((id == kQuestionShowAnswer || id == kShowAnswerLabel) && code == BN_CLICKED) {
        const bool clear = ::SendMessage(::GetDlgItem(m_hWnd, kQuestionShowAnswer), BM_GETCHECK, 0, 0) == BST_CHECKED;
        CWnd* answer = CWnd::FromHandle(::GetDlgItem(m_hWnd, kQuestionAnswer));
        answer->ModifyStyle(clear ? ES_PASSWORD : 0, clear ? 0 : ES_PASSWORD);
        answer->Invalidate();
        return TRUE;
    }
    // Any id other than the four picture buttons falls through to the base class.
    switch (ui::ForwardedClick(wParam, lParam)) {
    case kQuestionSave: return Save(), TRUE;
    case kQuestionQuit: return Quit(), TRUE;
    case kQuestionStart: return StartAnswering(), TRUE;
    case kQuestionAnswerPage: return ShowAnswerPage(), TRUE;
    default: break;
    }
    return CActivityDialog::OnCommand(wParam, lParam);
}

LRESULT CSingleQuestionEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Picture buttons report through their own message. It is turned into the form of a forwarded
    // command and sent through OnCommand, so the switch there is the one place where button
    // actions are chosen.
    if (msg == WM_BUTTON_CLICKED) return OnCommand(ui::ForwardClick(ui::ClickedPictureButton(msg, wParam, lParam)), 0), 0;
    if (msg == WM_CTLCOLORSTATIC) return StaticOverBackground(wParam, RGB(255, 255, 255));
    return CActivityDialog::WindowProc(msg, wParam, lParam);
}

// The bar behind it takes the background, so both are dragged together.
LRESULT CSingleQuestionEdit::OnNcHitTest(POINT screenPt) {
    // HTTRANSPARENT makes Windows ask the bar beneath, which answers HTCAPTION, and the drag
    // starts there. The editor moves along as the bar's child, while its edits and buttons, being
    // windows of their own, still get their clicks.
    const LRESULT hit = CActivityDialog::OnNcHitTest(screenPt);
    return hit == HTCLIENT ? HTTRANSPARENT : hit;
}

// A parent hears of its destruction before its children go, so the edits still have windows to be
// detached from. The handle test covers those that were never made or are already gone.
void CSingleQuestionEdit::OnDestroy() {
    DelTextNotify(this);
    for (auto* edit : {&m_answer, &m_score, &m_limit})
        if (*edit && (*edit)->m_hWnd) (*edit)->UnsubclassWindow();
    if (m_pReturn) m_pReturn->DestroyWindow();
    if (m_font) DeleteObject(m_font);
    m_font = nullptr;
    CActivityDialog::OnDestroy();
}

// ---- the bar ----

CParentEditDlg::CParentEditDlg(IrsCallback callback)
    : CActivityDialog(kBarWidth, kBarHeight, kBarPicture),
      m_ownBoard(g_testBoard ? nullptr : MakeServiceQuestionBoard()),
      m_editor(callback, g_testBoard ? *g_testBoard : *m_ownBoard) {}

// The editor's window goes first, while its parent bar still exists. Either may already be
// destroyed, which the handle tests allow for.
CParentEditDlg::~CParentEditDlg() {
    if (m_editor.m_hWnd) m_editor.DestroyWindow();
    if (m_hWnd) DestroyWindow();
}

BOOL CParentEditDlg::Create(UINT templateId, CWnd* parent) {
    RegisterTemplates();
    return CActivityDialog::Create(templateId, parent);
}

BOOL CParentEditDlg::OnInitDialog() {
    CActivityDialog::OnInitDialog();
    const POINT at = BarOrigin();
    SetWindowPos(HWND_TOPMOST, at.x, at.y, kBarWidth, kBarHeight, SWP_NOACTIVATE);
    // The bar is of no use without its editor, so failure to create it is passed on as FALSE.
    if (!m_editor.Create(kQuestionEditDialogId, this)) return FALSE;
    // Position 0, 0 is relative to the bar, so the editor covers it completely. It starts hidden,
    // and Show brings up both.
    m_editor.SetWindowPos(nullptr, 0, 0, kBarWidth, kBarHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    m_editor.ShowWindow(SW_HIDE);
    return TRUE;
}

// Both get the command because the editor also hides itself in ShowAnswerPage; showing the bar
// alone would then leave it without controls.
void CParentEditDlg::Show(int command) {
    ShowWindow(command);
    m_editor.ShowWindow(command);
}

LRESULT CParentEditDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Sent by the editor when it closes or gives way to the answer page. Only the bar is hidden
    // here and nothing is destroyed, so it can be shown again.
    if (msg == WM_IRS_EDITOR_HIDE) {
        ShowWindow(SW_HIDE);
        return 0;
    }
    return CActivityDialog::WindowProc(msg, wParam, lParam);
}

// Dragged anywhere.
LRESULT CParentEditDlg::OnNcHitTest(POINT screenPt) {
    // Only the client area becomes a caption; other hit results keep their meaning.
    const LRESULT hit = CActivityDialog::OnNcHitTest(screenPt);
    return hit == HTCLIENT ? HTCAPTION : hit;
}

namespace pollroom {

IModeWindow* MakeQuestionEditWindow(HWND host, IrsCallback callback) {
    return ui::MakeModeDialog<CParentEditDlg>(kQuestionBarDialogId, host, callback);
}

}  // namespace pollroom
