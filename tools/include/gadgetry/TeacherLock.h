#pragma once
// The teacher lock: a settings window that takes the password once per process, and a full-screen lock
// window that swallows every key but letters, digits and Backspace until that password is typed.
// The password lives in memory only: it is never written, logged or shown.
#include <memory>
#include <string>

#include "oscore/Export.h"
#include "osui/Dialogs.h"
#include "osui/GfxImage.h"
#include "osui/Input.h"

class CPngButton;

namespace gadgetry {

// Both windows' entry fields take at most this many characters, so a password can always be typed back.
inline constexpr int kLockPasswordLength = 6;

// A typed entry as the lock keeps it: every space removed, lower-cased.
WB_EXPORT std::wstring NormaliseLockEntry(const std::wstring& text);
// The text key of the settings window's refusal of two (normalised) entries, or null when they are a
// password: "InValidateWord" for a character that is no letter or digit (checked first) or an empty
// entry, "NotSame" when the two differ.
WB_EXPORT const wchar_t* RefuseLockSettings(const std::wstring& first, const std::wstring& second);
// Whether the armed lock lets a key through: '0'–'9', 'A'–'Z', the keypad digits and Backspace.
WB_EXPORT bool LockKeyPasses(UINT vk);

// The process's lock password ("" until the settings window sets one).
WB_EXPORT bool LockPasswordSet();
WB_EXPORT bool LockPasswordMatches(const std::wstring& typed);

// Whether the lock's keyboard filter is installed.
WB_EXPORT bool LockKeyboardFilterOn();

using TeacherLockCallbackFn = void (*)(void* context, int locked);

// A skinned entry window of the lock: its background, fields, labels and picture buttons.
class WB_EXPORT CLockWindowBase : public CDialog {
public:
    ~CLockWindowBase() override;
    CPngButton* Button(UINT id) const;

protected:
    struct ButtonRow {
        UINT id;
        const wchar_t* key;  // label and tooltip, or null
        RECT rect;
        UINT pictures[4];
    };
    HWND AddField(UINT id, RECT r);
    void AddButton(const ButtonRow& row, int fontSize);
    // The button's label and tooltip from its key, in the current language.
    void ReloadButton(UINT id, const wchar_t* key);
    void RegisterTemplate(UINT templateId);
    void PaintBackground(UINT picture);
    virtual void OnButton(UINT id) = 0;
    virtual void ReloadTexts() = 0;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(HDC) override { return TRUE; }
    void OnTouchKeyboard(UINT firstField);

    std::unique_ptr<CPngButton> buttons_[3];
    std::unique_ptr<osui::gfx::Bitmap> background_;  // this library's PNG, drawn stretched
    HFONT font_ = nullptr;
    HDC windowDc_ = nullptr;  // the surface the buttons draw their pictures on, for their lifetime
    HDC memDc_ = nullptr;
};

class WB_EXPORT CTeacherLockSet : public CLockWindowBase {
public:
    static constexpr UINT kTemplate = 2060;
    static constexpr UINT kPasswordField = 2142, kConfirmField = 2072, kTitle = 2152, kPasswordLabel = 2149,
                          kConfirmLabel = 2150, kOk = 2151, kCancel = 2147, kTouchKeyboard = 2148;
    static constexpr UINT kBackground = 33871;
    CTeacherLockSet(TeacherLockCallbackFn callback, void* context);
    ~CTeacherLockSet() override;
    using CDialog::Create;
    BOOL Create(CWnd* parent);
    void Show();
    void Confirm();  // OK
    void Abandon();  // Cancel

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    void OnOK() override { Confirm(); }
    void OnCancel() override { Abandon(); }
    void OnButton(UINT id) override;
    void ReloadTexts() override;

private:
    void ClearFields();
    TeacherLockCallbackFn callback_;
    void* context_;
};

class WB_EXPORT CTeacherLock : public CLockWindowBase {
public:
    static constexpr UINT kTemplate = 2059;
    static constexpr UINT kEntryField = 2142, kOk = 2145, kReset = 2146, kTouchKeyboard = 2148, kHint = 2153;
    static constexpr UINT kBackground = 33870;
    CTeacherLock();
    ~CTeacherLock() override;
    using CDialog::Create;
    BOOL Create(CWnd* parent);
    // Clears the entry, installs the keyboard filter and shows the lock top-most over the screen.
    void ArmLock();
    void Unlock();  // OK
    void Reset();   // clears the entry

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    void OnOK() override { Unlock(); }
    void OnCancel() override {}
    void OnButton(UINT id) override;
    void ReloadTexts() override;
};

// The two windows, made by the registry's tool 17 and kept for its life (null until made).
WB_EXPORT CTeacherLockSet*& TeacherLockSettings();
WB_EXPORT CTeacherLock*& TeacherLockWindow();
// Destroys both windows and forgets the password (a test's fresh start).
WB_EXPORT void ResetTeacherLockForTests();

}  // namespace gadgetry
