// The seat map: its geometry, the seats and their pictures, presence by keypad, dragging a student to
// another seat, and the close that stores the attendance.
#include "pollroom/RollCallDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "artbank/TextRes.h"
#include "interfaces/HostMessages.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "pollroom/IrsSession.h"
#include "pollstore/Pollstore.h"
#include "tracebook/Tracebook.h"
#include "ui/Ui.h"
#include "widgetry/Buttons.h"

using namespace pollroom;

namespace {

// Identifies the one-shot timer that OnInitDialog starts and OnTimer kills at its first tick.
constexpr uintptr_t kLabelTimer = 1;
constexpr const wchar_t* kCaption = L"点名";

// A width of exactly 1600 counts as narrow here, as it does in PlaceControls and LayoutForClass.
// The constructor needs the id before any window exists, so the screen is measured instead of the
// dialog.
unsigned BackgroundPicture() { return GetSystemMetrics(SM_CXSCREEN) <= 1600 ? 5313 : 5203; }

// The static runs the lambda on the first call alone, so the template is registered once however
// many dialogs are made. The rectangles of the button and the present label are provisional:
// PlaceControls moves both once the client size is known.
void RegisterTemplate() {
    static const bool registered = [] {
        DialogTemplate t;
        t.style = WS_POPUP;
        t.exStyle = WS_EX_TOPMOST;
        t.rect = {0, 0, 1024, 768};
        t.controls = {ui::PictureButton(kRollCallConfirm, {0, 0, 59, 28}),
                      {WC_STATIC, L"", kRollCallPresentLabel, WS_VISIBLE | SS_CENTER, {0, 0, 59, 28}},
                      {WC_STATIC, L"", kRollCallEmptyLabel, WS_VISIBLE | SS_LEFT, {0, 0, 1, 1}},
                      {WC_STATIC, L"", kRollCallAbsenceLabel, SS_LEFT, {0, 0, 120, 28}}};
        osui::RegisterDialogTemplate(kRollCallDialogId, t);
        return true;
    }();
    (void)registered;
}

// Rows and columns count from 1, so zero or a negative value in either one means that the student
// has not been seated.
bool HasSeat(const st_StudentInfo& student) { return student.row_num > 0 && student.col_num > 0; }

// Two ints of at most 11 characters each, the slash and the terminator need 24 characters, which
// fits the buffer of 32.
std::wstring CountText(int present, int students) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%d/%d", present, students);
    return text;
}

}  // namespace

// ---- geometry ----

void SeatLayout::ComputeGaps() {
    // Columns stand in pairs: 30 pixels inside a pair, and gap at both margins and between pairs.
    // E is the width left for those gaps. With width 1920, 6 columns and seats of 80, E = 1920 -
    // 90 - 480 + 1 = 1351, shared by 4 gaps of 337.75.
    const int C = columns, R = rows, S = seat;
    const int E = width - (C / 2) * 30 - C * S + 1;
    // An odd last column stands alone, which adds one gap: 7 columns have two margins and three
    // aisles, so E is divided by 5.
    gap = C % 2 == 0 ? static_cast<float>(E) / static_cast<float>(C / 2 + 1)
                     : static_cast<float>(E) / static_cast<float>((C - 1) / 2 + 2);
    if (gap < 30) {
        gap = 0;
        return;
    }
    // Space is kept under the last row for the names: half a seat on low screens, a whole seat on
    // higher ones. Height 1080 with 6 rows of 80 gives D = 1080 - 560 - 60 = 460 and a rowGap of
    // 92. The test on R prevents a division by zero when there is a single row.
    const int D = height <= 900 ? height - S / 2 - R * S - 50 : height - (R + 1) * S - 60;
    if (D > 0 && R > 1) rowGap = D / (R - 1);
}

// Gives the top left corner of a seat, with row and column counted from 1. Outside the permitted
// range it returns false and leaves the point untouched. It relies on ComputeGaps having set gap
// and rowGap.
bool SeatLayout::Position(int row, int column, POINT& at) const {
    if (row < 1 || row > kSeatMaxRowsColumns || column < 1 || column > kSeatMaxRowsColumns) return false;
    const int pairs = column % 2 == 0 ? column / 2 : (column - 1) / 2;
    // An even column is the right half of its pair and an odd one opens a new pair, hence the
    // extra gap. With gap 337.75 and seats of 80, column 1 lands at 337, column 2 at 447 and
    // column 3 at 865, fractions being dropped.
    const float x = column % 2 == 0 ? gap * static_cast<float>(pairs) + pairs * 30 + (column - 1) * seat
                                    : gap + static_cast<float>(pairs) * gap + pairs * 30 + (column - 1) * seat;
    at.x = static_cast<int>(x);
    // The top margins of 60 and 50 are the same ones ComputeGaps subtracts, with the same limit at
    // 900; changing one side alone would push the last row off its place.
    at.y = (row - 1) * (rowGap + seat) + (height > 900 ? 60 : 50);
    return true;
}

// Sizes the grid to hold the farthest seated student, but never below 6 by 6. The seat size
// follows the width first and is then corrected for the number of rows and columns, so ComputeGaps
// has to come last.
SeatLayout LayoutForClass(const StudentInfoList& students, int width, int height) {
    SeatLayout layout;
    layout.width = width;
    layout.height = height;
    layout.seat = width <= 1280 ? 45 : (width <= 1600 ? 60 : 80);
    layout.columns = layout.rows = 6;
    for (const st_StudentInfo& student : students) {
        layout.columns = std::max(layout.columns, student.col_num);
        layout.rows = std::max(layout.rows, student.row_num);
    }
    if (students.empty() && width > 1599) layout.seat = 80;
    // Many rows on a narrow screen force small seats, while a small class gets large ones whatever
    // the width. At width 1366, 9 rows give 45, 7 rows keep the 60 chosen by width, and a 6 by 6
    // class gets 80.
    if (layout.rows > 8 && width < 1400)
        layout.seat = 45;
    else if (layout.rows <= 6 && layout.columns < 9)
        layout.seat = 80;
    layout.ComputeGaps();
    return layout;
}

// ---- the window ----

CRollCallDlg::CRollCallDlg(IrsCallback callback)
    : CFullScreenDialog(BackgroundPicture()), m_callback(callback) {
    // A missing background is logged and construction goes on.
    if (!m_pBackground) LogError("POLLROOM", "LOGIN BITMAPFROMID FAIL", 50, "m_pGroundPng=NULL");
}

// The window has to go while this object is still a CRollCallDlg; from a base destructor, virtual
// calls would no longer reach its own OnDestroy, which releases the seats and the text
// notification.
CRollCallDlg::~CRollCallDlg() {
    if (m_hWnd) DestroyWindow();
}

// The template must be registered before the base class is asked to create a dialog from its id.
BOOL CRollCallDlg::Create(UINT templateId, CWnd* parent) {
    RegisterTemplate();
    return CFullScreenDialog::Create(templateId, parent);
}

// PlaceControls and BuildSeats need the window and its controls, so the base class runs first.
// Passing this as the owner lets OnDestroy withdraw the notification again. The timer repaints the
// button and label 20 ms later.
BOOL CRollCallDlg::OnInitDialog() {
    CFullScreenDialog::OnInitDialog();
    AddTextNotify(nullptr, OnLanguageChanged, this);
    PlaceControls();
    BuildSeats();
    SetTimer(kLabelTimer, 20);
    return TRUE;
}

void* CRollCallDlg::OnLanguageChanged(void*) {
    LogUser("POLLROOM", "RollCall\\RollCallDlg", 644, "changeLanguage");
    return nullptr;
}

void CRollCallDlg::PlaceControls() {
    RECT client{};
    GetClientRect(&client);
    // The button sits closer to the corner on narrow windows. In a client area of 1920 x 1080 it
    // ends at 1890, 1060, and in one of 1600 x 900 at 1580, 890.
    const int shift = m_nWidth <= 1600 ? 10 : 0;
    ::MoveWindow(::GetDlgItem(m_hWnd, kRollCallConfirm), client.right - 89 + shift, client.bottom - 48 + shift, 59,
                 28, TRUE);
    ::MoveWindow(::GetDlgItem(m_hWnd, kRollCallPresentLabel), client.right - 59, client.bottom - 78, 59, 28, TRUE);
    Buttons().Attach(m_hWnd, kRollCallConfirm, {30364, 30364, 30364, 30364}, {ui::kAlignBelow, ui::kWhiteText});
    ui::SetPictureButtonText(m_hWnd, kRollCallConfirm, L"");
}

// Takes a private copy of the session's students, which the dialog changes until Close hands it
// back, and then creates one button per grid position, including the empty ones.
void CRollCallDlg::BuildSeats() {
    m_students.clear();
    CIrsSession::GetInstance()->GetStudents(m_students);
    const int count = static_cast<int>(m_students.size());
    m_layout = LayoutForClass(m_students, m_nWidth, m_nHeight);
    SetWindowTextW(::GetDlgItem(m_hWnd, kRollCallAbsenceLabel), (ui::Text(L"Absencecount") + std::to_wstring(count)).c_str());
    SetWindowTextW(::GetDlgItem(m_hWnd, kRollCallPresentLabel), CountText(0, count).c_str());
    if (m_students.empty()) {
        LogUser("POLLROOM", "RollCall\\RollCallDlg", 414, "NO STUDENT");
        // With no students no buttons are made, so Seat answers null for any number and a drag
        // cannot start.
        return;
    }
    const int S = m_layout.seat;
    for (int r = 1; r <= m_layout.rows; ++r)
        for (int c = 1; c <= m_layout.columns; ++c) {
            POINT at{};
            if (!m_layout.Position(r, c, at)) {
                ui::MessageBox(L"位置错误", MB_OK);
                // A class with more rows or columns than Position accepts ends the building here;
                // seats already created stay.
                return;
            }
            const int number = SeatNumber(r, c);
            SeatState& seat = m_seats[number];
            seat.button = std::make_unique<CPngButton>();
            if (!seat.button->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{at.x, at.y, at.x + S, at.y + S},
                                     this, static_cast<UINT>(kSeatFirstId + number))) {
                // An entry without a window must not stay in m_seats: SeatUnder and OnDestroy use
                // each entry's button without a null check. The other methods treat a missing
                // number as no seat.
                m_seats.erase(number);
                continue;
            }
            seat.button->m_nPosX = at.x;
            seat.button->m_nPosY = at.y;
            seat.button->m_hDestDC = m_hWindowDc;
            seat.button->m_hMemDC = m_hMemoryDc;
            ShowStudentAt(number, StudentAt(number));
        }
}

// The pointer refers into m_students and holds as long as that list is not refilled. If two
// students claim one seat, the first in the list is returned. The column test matters because
// seats are numbered along the rows, so a column past the grid would take a number in the next
// row.
st_StudentInfo* CRollCallDlg::StudentAt(int number) {
    for (st_StudentInfo& student : m_students)
        if (HasSeat(student) && student.col_num <= m_layout.columns &&
            SeatNumber(student.row_num, student.col_num) == number)
            return &student;
    return nullptr;
}

void CRollCallDlg::SetSeat(int number, const std::wstring& photo, const std::wstring& name, bool gray) {
    const auto found = m_seats.find(number);
    if (found == m_seats.end()) return;
    SeatState& seat = found->second;
    // The fallback depends on whether the seat has a name: an occupied one differs by presence, an
    // empty one by whether the small 45 pixel seats are in use.
    const wchar_t* fallback = !name.empty() ? (gray ? L"default2.png" : L"defaultattend.png")
                                            : (m_layout.seat == 45 ? L"default1024.png" : L"default.png");
    seat.picture = ui::ShowHeadPicture(*seat.button, photo, fallback, gray, name);
    seat.gray = gray;
    // The name is painted on the dialog below the button, so that strip is invalidated too, 15
    // pixels wider on both sides. A 60 pixel seat at 100, 200 repaints from 85 to 175 across and
    // from 260 to 300 down.
    const RECT strip{seat.button->m_nPosX - 15, seat.button->m_nPosY + m_layout.seat,
                     seat.button->m_nPosX + m_layout.seat + 15, seat.button->m_nPosY + m_layout.seat * 4 / 3 + 20};
    ::InvalidateRect(m_hWnd, &strip, TRUE);
}

// A present student in colour, an absent one gray, an empty seat gray.
void CRollCallDlg::ShowStudentAt(int number, const st_StudentInfo* student) {
    if (!student) return SetSeat(number, L"", L"", true);
    SetSeat(number, student->photo_url, os::FromCp936(student->student_name), student->attend_status != 1);
}

// Null means that no button exists for the number; 0, which SeatUnder returns for a miss, falls in
// this case too.
CPngButton* CRollCallDlg::Seat(int number) const {
    const auto found = m_seats.find(number);
    return found == m_seats.end() ? nullptr : found->second.button.get();
}

std::wstring CRollCallDlg::SeatPicture(int number) const {
    const auto found = m_seats.find(number);
    return found == m_seats.end() ? L"" : found->second.picture;
}

bool CRollCallDlg::SeatIsGray(int number) const {
    const auto found = m_seats.find(number);
    return found == m_seats.end() || found->second.gray;
}

void CRollCallDlg::ShowPresentCount() {
    SetWindowTextW(::GetDlgItem(m_hWnd, kRollCallPresentLabel), CountText(m_nPresent, int(m_students.size())).c_str());
    ::InvalidateRect(::GetDlgItem(m_hWnd, kRollCallPresentLabel), nullptr, TRUE);
}

// ---- presence ----

void CRollCallDlg::OnRollCall(t_KeySetEvent record) {
    // Device ids are compared as numbers, so a stored "007" matches device 7.
    const int device = record.device;  // a copy: the record is packed
    for (st_StudentInfo& student : m_students) {
        if (std::atoi(student.device_id) != device) continue;
        // A repeated key press leaves here, so the same student is not counted twice; a student
        // without a seat is not marked at all.
        if (student.attend_status == 1 || !HasSeat(student)) return;
        student.attend_status = 1;
        ShowStudentAt(SeatNumber(student.row_num, student.col_num), &student);
        ++m_nPresent;
    }
    ShowPresentCount();
}

// Marks by device number like OnRollCall, but here a student must also have an existing seat
// button, and one without it is passed over while the search continues.
void CRollCallDlg::MarkStudentPresent(st_StudentInfo answered) {
    const int device = std::atoi(answered.device_id);
    for (st_StudentInfo& student : m_students) {
        if (std::atoi(student.device_id) != device) continue;
        if (student.attend_status == 1) return;
        if (!HasSeat(student) || !Seat(SeatNumber(student.row_num, student.col_num))) continue;
        student.attend_status = 1;
        ShowStudentAt(SeatNumber(student.row_num, student.col_num), &student);
        ++m_nPresent;
    }
    ShowPresentCount();
}

// ---- dragging ----

int CRollCallDlg::SeatUnder(POINT client) const {
    // Returns 0 for no seat, which cannot clash with a real number because numbering starts at 1.
    // The comparison is made in screen coordinates, and the name strip below a button does not
    // count as part of the seat.
    for (const auto& [number, seat] : m_seats) {
        RECT r{};
        ::GetWindowRect(seat.button->m_hWnd, &r);
        POINT screen = client;
        ::ClientToScreen(m_hWnd, &screen);
        if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom) return number;
    }
    return 0;
}

void CRollCallDlg::OnLButtonDown(UINT flags, POINT pt) {
    // In seat map mode, or during a drag already under way, the press goes to the base class and
    // no second drag begins.
    if (m_bSeatMap || m_bDragging) return CFullScreenDialog::OnLButtonDown(flags, pt);
    const int number = SeatUnder(pt);
    CPngButton* seat = Seat(number);
    if (!seat) return;
    const int S = m_layout.seat, tall = S + S / 3;
    m_nDragSeat = number;
    // Remembers where inside the seat it was gripped: a press at 350, 80 on a seat at 337, 60
    // gives 13, 20. OnMouseMove uses this to keep the picture under the same point.
    m_grab = POINT{pt.x - seat->m_nPosX, pt.y - seat->m_nPosY};
    // The seat's picture with the name below it.
    HBITMAP picture = CreateCompatibleBitmap(m_hWindowDc, S, tall);
    HGDIOBJ old = SelectObject(m_hMemoryDc, picture);
    // The pixels come from what the window currently shows, so the dragged image has the same
    // photo, gray state and name as the seat.
    BitBlt(m_hMemoryDc, 0, 0, S, tall, m_hWindowDc, seat->m_nPosX, seat->m_nPosY, SRCCOPY);
    // The previous bitmap goes back first, because a bitmap still selected into a device context
    // should not be handed to an image list.
    SelectObject(m_hMemoryDc, old);
    m_dragImage.Create(S, tall);
    m_dragImage.Add(picture);
    m_dragImage.BeginDrag(0, m_grab);
    CImageList::DragEnter(m_hWnd, pt);
    // With the capture, moves and the release still arrive when the pointer leaves the window.
    SetCapture();
    m_bDragging = true;
}

void CRollCallDlg::OnMouseMove(UINT flags, POINT pt) {
    if (!m_bDragging) return CFullScreenDialog::OnMouseMove(flags, pt);
    const int S = m_layout.seat, tall = S + S / 3;
    RECT client{};
    GetClientRect(&client);
    // The pointer is limited so that the whole picture stays inside the client area. With width
    // 1920, seats of 80 and a grip of 13, x runs from 13 to 1853 and the picture's left edge from
    // 0 to 1840.
    const int x = std::clamp(static_cast<int>(pt.x), static_cast<int>(m_grab.x),
                             static_cast<int>(client.right - S + m_grab.x));
    const int y = std::clamp(static_cast<int>(pt.y), static_cast<int>(m_grab.y),
                             static_cast<int>(client.bottom - tall + m_grab.y));
    CImageList::DragMove(POINT{x, y});
}

void CRollCallDlg::OnLButtonUp(UINT flags, POINT pt) {
    if (!m_bDragging) return CFullScreenDialog::OnLButtonUp(flags, pt);
    // The drag is fully ended before SwapSeats runs, since that may open a message box or repaint
    // seats under the image. The flag is cleared first as well, so messages handled meanwhile do
    // not find a drag.
    CImageList::DragLeave(m_hWnd);
    CImageList::EndDrag();
    m_dragImage.DeleteAll();
    ReleaseCapture();
    m_bDragging = false;
    const int target = SeatUnder(pt);
    if (target && target != m_nDragSeat) SwapSeats(m_nDragSeat, target);
}

// Stores the student's new seat; false when the store refuses it.
bool CRollCallDlg::MoveStudent(st_StudentInfo& student, int number) {
    // Turns a seat number back into row and column: with 6 columns, number 8 becomes row 2, column
    // 2. The student in memory changes before the store is asked, so after a refusal the caller
    // has to move the student back.
    student.row_num = (number - 1) / m_layout.columns + 1;
    student.col_num = (number - 1) % m_layout.columns + 1;
    return Pollstore::GetInstance()->UpdateStudentSeat(student.student_id, student.row_num, student.col_num) ==
           POLLSTORE_OK;
}

// The two seats' students trade places; when the store refuses either seat, both go back and the
// teacher is told.
void CRollCallDlg::SwapSeats(int from, int to) {
    st_StudentInfo* moving = StudentAt(from);
    if (!moving) return;
    // Both students are looked up before either moves; afterwards StudentAt(to) could find the one
    // just put there. Null means the target is empty and the move is one way.
    st_StudentInfo* other = StudentAt(to);
    Pollstore::GetInstance()->Init();
    bool stored = MoveStudent(*moving, to);
    // MoveStudent stands before the && so that it runs even when the first move was refused.
    if (other) stored = MoveStudent(*other, from) && stored;
    if (!stored) {
        // No seat has been redrawn at this point, so restoring the rows and columns brings the
        // list back in line with the screen.
        MoveStudent(*moving, from);
        if (other) MoveStudent(*other, to);
        wchar_t text[96];
        std::swprintf(text, 96, L"Save %ls failed!", os::FromCp936(moving->student_number).c_str());
        ui::MessageBox(text, kCaption, MB_ICONERROR);
        return;
    }
    ShowStudentAt(to, moving);
    ShowStudentAt(from, other);
}

// ---- closing ----

void CRollCallDlg::Close() {
    LogUser("POLLROOM", "RollCall\\RollCallDlg", 269, "ClickedOk");
    Buttons().ResetStates();
    // A drag in progress is ended through the normal release, at a point outside the client area
    // where no seat can be hit, so nobody changes place.
    if (m_bDragging) OnLButtonUp(0, POINT{-1, -1});
    // In seat map mode the window is just hidden; nothing is handed to the session, reported or
    // stored.
    if (m_bSeatMap) return (void)ShowWindow(SW_HIDE);
    CIrsSession* session = CIrsSession::GetInstance();
    // The session receives the new seats and presence before the callback and the host message, so
    // whoever reads it in response finds the current list.
    session->m_students = m_students;
    if (m_callback) m_callback(IRS_MODE_ROLL_CALL, IRS_EVENT_ROLL_CALL_CLOSED, nullptr);
    ::SendMessage(osui::GetHostWindow(), WM_HOST_IRS_MODE, IRS_MODE_ROLL_CALL, 1);
    const int present = static_cast<int>(
        std::count_if(m_students.begin(), m_students.end(), [](const st_StudentInfo& s) { return s.attend_status == 1; }));
    // Attendance is written when the number present differs from that of the last close. The
    // window is hidden rather than destroyed, so m_nLastSaved still holds if it is shown and
    // closed again.
    if (present != m_nLastSaved) SaveAttendance();
    m_nLastSaved = present;
    ShowWindow(SW_HIDE);
}

void CRollCallDlg::SaveAttendance() {
    CIrsSession* session = CIrsSession::GetInstance();
    st_ClassInfo klass{};
    session->GetClass(klass);
    // Date and time are read once, before the loop, so all rows of one close carry the same stamp.
    const std::wstring date = ui::DateText(), time = ui::TimeText();
    Pollstore* store = Pollstore::GetInstance();
    store->Init();
    for (const st_StudentInfo& student : m_students) {
        st_Attendances row{};
        // The row starts zeroed and each copy stops one byte short of the field, which leaves a
        // terminator in place.
        std::memcpy(row.student_id, student.student_id, sizeof row.student_id - 1);
        std::memcpy(row.class_id, klass.class_id, sizeof row.class_id - 1);
        std::memcpy(row.course_id, session->m_course.course_id, sizeof row.course_id - 1);
        os::CopyToCp936Buffer(date, row.attending_date, sizeof row.attending_date);
        os::CopyToCp936Buffer(time, row.attending_time, sizeof row.attending_time);
        // Absent students get a row as well, with status 0.
        row.status = student.attend_status == 1 ? 1 : 0;
        // A refused row is reported with the student's number and the loop goes on with the
        // others.
        if (store->SaveAttendanceInfo(row) != POLLSTORE_OK) {
            wchar_t text[96];
            std::swprintf(text, 96, L"Save %ls failed!", os::FromCp936(student.student_number).c_str());
            ui::MessageBox(text, kCaption, MB_ICONERROR);
        }
    }
}

// ---- messages ----

LRESULT CRollCallDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_BUTTON_CLICKED:
            if (ui::ClickedPictureButton(msg, wParam, lParam) == kRollCallConfirm) Close();
            return 0;
        // The seats are child windows and receive the mouse themselves, so their drag messages are
        // turned into the dialog's own mouse handlers: wParam 0 starts a drag and 1 moves it. The
        // position is read from the cursor and converted to client coordinates.
        case WM_BUTTON_DRAG: {
            if (m_bSeatMap) return 0;
            POINT cursor{};
            GetCursorPos(&cursor);
            ::ScreenToClient(m_hWnd, &cursor);
            if (wParam == 0 && !m_bDragging) OnLButtonDown(MK_LBUTTON, cursor);
            if (wParam == 1) OnMouseMove(MK_LBUTTON, cursor);
            return 0;
        }
        case WM_BUTTON_RELEASED: {
            // A release without a drag is a plain click on a seat and has no effect.
            if (!m_bDragging) return 0;
            POINT cursor{};
            GetCursorPos(&cursor);
            ::ScreenToClient(m_hWnd, &cursor);
            OnLButtonUp(0, cursor);
            return 0;
        }
        case WM_CTLCOLORSTATIC:
            return StaticOverBackground(wParam, RGB(255, 255, 255));
        default:
            break;
    }
    return CFullScreenDialog::WindowProc(msg, wParam, lParam);
}

void CRollCallDlg::OnTimer(uintptr_t id) {
    if (id != kLabelTimer) return CFullScreenDialog::OnTimer(id);
    // Killed at the first tick, so the button and the label are repainted just once.
    KillTimer(kLabelTimer);
    ::InvalidateRect(::GetDlgItem(m_hWnd, kRollCallConfirm), nullptr, TRUE);
    ::InvalidateRect(::GetDlgItem(m_hWnd, kRollCallPresentLabel), nullptr, TRUE);
}

void CRollCallDlg::OnDestroy() {
    // The notification goes first, so a language change cannot call into a dialog being torn down.
    // The button windows are destroyed before their objects are freed by clearing the map.
    DelTextNotify(this);
    if (m_bDragging) CImageList::EndDrag();
    for (auto& [number, seat] : m_seats)
        if (seat.button->m_hWnd) seat.button->DestroyWindow();
    m_seats.clear();
    CFullScreenDialog::OnDestroy();
}

namespace pollroom {

IModeWindow* MakeRollCallWindow(HWND host, IrsCallback callback) {
    return ui::MakeModeDialog<CRollCallDlg>(kRollCallDialogId, host, callback);
}

}  // namespace pollroom
