#pragma once
// The class as a seat map covering the screen (dialog 5006): one picture button per seat in desk
// pairs, each with the seated student's head picture and name, gray while the student is absent.
// In roll call use (mode 5) a key press marks a student present, the teacher may drag a student onto
// another seat, and closing stores the attendance; in the answer panel's seat-map use the panel marks
// who answered, and nothing is dragged or stored.
#include <map>
#include <memory>
#include <string>

#include "osui/IconView.h"
#include "pollroom/ActivityDialog.h"
#include "pollroom/ModeWindow.h"
#include "pollstore/Records.h"

class CPngButton;

inline constexpr UINT kRollCallDialogId = 5006;
inline constexpr int kRollCallConfirm = 5194, kRollCallPresentLabel = 5039, kRollCallEmptyLabel = 5113,
                     kRollCallAbsenceLabel = 5046;
inline constexpr int kSeatFirstId = 6000;  // seat n has id 6000 + n
inline constexpr int kSeatMaxRowsColumns = 10;

// The seat grid's geometry for a screen of W × H, C columns, R rows and seats of S pixels.
struct WB_EXPORT SeatLayout {
    int width = 0, height = 0;
    int columns = 1, rows = 1;
    int seat = 0;
    float gap = 0;        // between desk pairs and at both edges
    int rowGap = 0;       // between rows

    // The gaps, from the sizes.
    void ComputeGaps();
    // The top-left corner of the seat in row r, column c (from 1); false beyond row or column 10.
    bool Position(int row, int column, POINT& at) const;
};

// The seat size and grid of a class on a screen W × H (the largest seat taken, at least 6 × 6).
WB_EXPORT SeatLayout LayoutForClass(const StudentInfoList& students, int width, int height);

class WB_EXPORT CRollCallDlg : public CFullScreenDialog, public IModeWindow {
public:
    explicit CRollCallDlg(IrsCallback callback);
    ~CRollCallDlg() override;
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    BOOL OnInitDialog() override;

    // IModeWindow
    HWND GetHwnd() const override { return m_hWnd; }
    void Show(int command) override { ShowWindow(command); }
    void OnStudentData(t_KeySetEvent record) override { OnRollCall(record); }

    void OnRollCall(t_KeySetEvent record);
    void MarkStudentPresent(st_StudentInfo student);
    void SetSeatMapUse(bool on) { m_bSeatMap = on; }

    int PresentCount() const { return m_nPresent; }
    const SeatLayout& Layout() const { return m_layout; }
    const StudentInfoList& Students() const { return m_students; }
    int SeatCount() const { return static_cast<int>(m_seats.size()); }
    CPngButton* Seat(int number) const;
    // The picture file a seat shows and whether it shows it gray.
    std::wstring SeatPicture(int number) const;
    bool SeatIsGray(int number) const;
    bool Dragging() const { return m_bDragging; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(uintptr_t id) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnDestroy() override;
    void OnOK() override { Close(); }
    void OnCancel() override { Close(); }

private:
    struct SeatState {
        std::unique_ptr<CPngButton> button;
        std::wstring picture;
        bool gray = true;
    };

    void PlaceControls();
    void BuildSeats();
    void ShowPresentCount();
    void SetSeat(int number, const std::wstring& picture, const std::wstring& name, bool gray);
    void ShowStudentAt(int number, const st_StudentInfo* student);
    int SeatNumber(int row, int column) const { return (row - 1) * m_layout.columns + column; }
    int SeatUnder(POINT client) const;
    st_StudentInfo* StudentAt(int number);
    bool MoveStudent(st_StudentInfo& student, int number);
    void SwapSeats(int from, int to);
    void Close();
    void SaveAttendance();
    static void* OnLanguageChanged(void* self);

    IrsCallback m_callback;
    StudentInfoList m_students;
    int m_nPresent = 0;
    int m_nLastSaved = -1;  // no attendance saved yet
    SeatLayout m_layout;
    std::map<int, SeatState> m_seats;
    bool m_bSeatMap = false;
    bool m_bDragging = false;
    int m_nDragSeat = 0;
    POINT m_grab{0, 0};
    CImageList m_dragImage;
};

namespace pollroom {
// The roll call's entry of the mode table.
WB_EXPORT IModeWindow* MakeRollCallWindow(HWND host, IrsCallback callback);
}  // namespace pollroom
