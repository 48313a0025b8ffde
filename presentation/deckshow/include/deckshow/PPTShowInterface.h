#pragma once
// What the host drives to run a presentation as a slide show with the control bars over it: fill in
// the path (and the program version), call RunPPTShow, show, hide or delete the bars, and release the
// show with DeletePPTObject once the host is told that it ended.
#include <string>

#include "oscore/Export.h"
#include "osui/Types.h"

class CPPTMenu;

class WB_EXPORT CPPTShowInterface {
public:
    CPPTShowInterface();
    CPPTShowInterface(const CPPTShowInterface& other) = default;
    CPPTShowInterface& operator=(const CPPTShowInterface& other) = default;
    ~CPPTShowInterface();

    int RunPPTShow();
    int CreateMenu();
    int ShowPPTMenu();
    void HidePPTMenu();
    void DeletePPTMenu();
    int DeletePPTObject();
    int ClosePPT();
    int GetPPTStatus();

    CPPTMenu* m_pLeftMenu = nullptr;
    CPPTMenu* m_pRightMenu = nullptr;
    int m_hHostWnd = 0;
    int m_nVersion = 0;
    std::wstring m_strFirstText;
    std::wstring m_strPath;
    HWND m_hShowWnd = nullptr;

private:
    int StartShow();
};
