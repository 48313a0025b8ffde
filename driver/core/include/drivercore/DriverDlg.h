#pragma once
// The installer's progress window: a 400 x 80 sky-blue pop-up at (325, 350) with the status text in
// white, which runs the install sequence on its 2 s timer and closes when the sequence is done.
#include <memory>
#include <string>

#include "drivercore/Installer.h"
#include "osui/Dialogs.h"

namespace driver {

constexpr unsigned kDriverDialogId = 102;
constexpr unsigned kAboutDialogId = 100;
constexpr UINT kAboutBoxCommand = 16;  // the system menu's "&About Driver..." item
constexpr const wchar_t* kAboutMenuText = L"&About Driver...";
constexpr uintptr_t kInstallTimer = 1;
constexpr unsigned kInstallTimerMs = 2000;

class CDriverDlg final : public CDialogEx, public IDriverUi {
public:
    explicit CDriverDlg(DriverEnvironment environment);
    ~CDriverDlg() override;

    BOOL OnInitDialog() override;
    void SetStatus(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    const std::wstring& Status() const { return status_; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC dc) override;
    void OnTimer(uintptr_t id) override;

private:
    CDriverInstaller installer_;
    std::wstring status_ = L"installing,please wait..";
    HFONT font_ = nullptr;
};

// The about box of the system menu: "About Driver", "Driver, Version 1.0" and an OK button.
class CAboutDlg final : public CDialogEx {
public:
    CAboutDlg() : CDialogEx(kAboutDialogId) {}
};

// Registers the layouts of the window (dialog resource 102) and of its about box (100); the program
// calls it once before DoModal.
void RegisterDriverDialog();

}  // namespace driver
