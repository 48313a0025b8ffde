#pragma once
// The configuration singleton of "Locale\SystemConfig.ini", the logger that prepares the dated log
// folder, and the mouse hook that reports left-button presses.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "oscore/Export.h"
#include "oscore/Sync.h"
#include "osui/Types.h"

class WB_EXPORT CCommonDate {
public:
    // Made on the first call, from the user-interface thread; never deleted.
    static CCommonDate* GetInstance();
    uint32_t Cfg_GetEbookVolume() const { return ebookVolume_; }
    // Stores the volume and writes it at once to [EBook] Volume.
    void Cfg_SetEbookVolume(uint32_t volume);

    const std::wstring& ProgramFolder() const { return programFolder_; }  // with its trailing separator
    const std::wstring& SettingsFile() const { return settingsFile_; }
    // Drops the instance so that the next GetInstance reads the file again.
    static void ResetForTests();

private:
    CCommonDate();
    std::wstring programFolder_;
    std::wstring settingsFile_;
    uint32_t ebookVolume_ = 500;
};

// Local calendar time, as the logger keeps it.
struct tagLocalDate {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class WB_EXPORT CQuorvelLog {
public:
    CQuorvelLog();
    CQuorvelLog(const CQuorvelLog& other);
    CQuorvelLog& operator=(const CQuorvelLog& other);
    ~CQuorvelLog();

    // Root "<program folder>Release_Log/", the day's folder "<root>%d-%d-%d/" (both created) and the
    // log file "log.txt" in it.
    void InitLog();
    // No log line is ever written through this class.
    void WriteLog() {}

    const std::wstring& LogRoot() const { return logRoot_; }
    const std::wstring& LogFile() const { return logFile_; }
    const tagLocalDate& Date() const { return date_; }

    // The date new loggers take; null: the real local time.
    static void SetDateForTests(const tagLocalDate* date);

private:
    std::array<char, 3000> buffer_{};
    std::wstring logRoot_;
    std::wstring logFile_;
    tagLocalDate date_;
    std::unique_ptr<os::CriticalSection> lock_;
};
