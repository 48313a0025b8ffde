#pragma once
// CTranslatorDlg: the borderless result window beside the selection: the word with its transcriptions,
// the meaning text, and two buttons that read the word aloud in a female or a male voice.
#include <memory>
#include <string>

#include "osui/Dialogs.h"
#include "translator/Lookups.h"
#include "widgetry/Buttons.h"

class CTranslatorDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 9000;
    static constexpr int kWordLine = 9000;
    static constexpr int kMeaning = 9002;
    static constexpr int kFemaleButton = 9003;
    static constexpr int kMaleButton = 9004;

    CTranslatorDlg();
    ~CTranslatorDlg() override;

    // Places the window beside `rect` (screen pixels), kept on the primary screen.
    void PlaceBeside(const RECT& rect);
    // Looks the text (code page 936) up and shows the outcome.
    void Lookup(const char* text);
    void Clear();
    // Reads the two texts again (language change).
    void ReloadTexts();

    const std::wstring& Word() const { return m_word; }
    std::wstring WordLine() const;
    std::wstring Meaning() const;

    BOOL OnInitDialog() override;

protected:
    BOOL OnEraseBkgnd(HDC dc) override;
    LRESULT OnNcHitTest(POINT screenPt) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

private:
    void SetTexts(const std::wstring& wordLine, const std::wstring& meaning);
    void MakeButton(CPngButton& button, int id, UINT picture, int x);
    void DrawText(HDC dc, int id, HFONT font, COLORREF colour, UINT format);

    std::wstring m_word;
    std::wstring m_loading;
    std::wstring m_fail;
    std::wstring m_notSetUp;
    HBITMAP m_background = nullptr;
    SIZE m_backgroundSize{};
    HFONT m_wordFont = nullptr;
    HFONT m_meaningFont = nullptr;
    HDC m_screenDc = nullptr;
    HDC m_memDc = nullptr;
    CPngButton m_female;
    CPngButton m_male;
    bool m_listening = false;
};
