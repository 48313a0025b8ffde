/*
 * Keeps one process-wide settings object, which holds the e-book volume, and prepares the day
 * folder and file path of log objects. The volume is read from the INI file when GetInstance first
 * makes the object, and a change goes to memory and file together. A log object takes its date
 * from LocalNow while it is constructed, so a test date must be set before that.
 */
#include "groundwork/CommonDate.h"

#include <ctime>
#include <optional>

#include "groundwork/PathUtil.h"
#include "oscore/Files.h"
#include "oscore/Text.h"

namespace {

constexpr const wchar_t* kSettingsFile = L"Locale\\SystemConfig.ini";
constexpr const wchar_t* kLogRoot = L"Release_Log";

CCommonDate*& Instance() {
    static CCommonDate* instance = nullptr;
    return instance;
}

std::optional<tagLocalDate>& DateOverride() {
    static std::optional<tagLocalDate> date;
    return date;
}

tagLocalDate LocalNow() {
    if (DateOverride()) return *DateOverride();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

CCommonDate* CCommonDate::GetInstance() {
    if (!Instance()) Instance() = new (std::nothrow) CCommonDate();
    return Instance();
}

// Pointers handed out earlier dangle afterwards; the next GetInstance makes a new object and reads
// the INI file again.
void CCommonDate::ResetForTests() {
    delete Instance();
    Instance() = nullptr;
}

CCommonDate::CCommonDate() {
    programFolder_ = QuorvelUtil::FS::GetModulePath();
    settingsFile_ = os::FromUtf8(Util::Path::ProgramFile(kSettingsFile));
    int volume = QuorvelUtil::FS::GetProfileIntW(L"EBook", L"Volume", -1, settingsFile_.c_str());
    // -1 is the default passed in, so it stands for a missing key; 500 is then stored so that
    // later starts find a value.
    if (volume == -1) {
        volume = 500;
        QuorvelUtil::FS::WriteProfileInt(L"EBook", L"Volume", volume, settingsFile_.c_str());
    }
    ebookVolume_ = static_cast<uint32_t>(volume);
}

void CCommonDate::Cfg_SetEbookVolume(uint32_t volume) {
    ebookVolume_ = volume;
    QuorvelUtil::FS::WriteProfileInt(L"EBook", L"Volume", static_cast<int>(volume), settingsFile_.c_str());
}

CQuorvelLog::CQuorvelLog() : lock_(std::make_unique<os::CriticalSection>()) {
    InitLog();
}

// The lock is not shared: each copy gets a critical section of its own, and assignment leaves the
// target's lock in place.
CQuorvelLog::CQuorvelLog(const CQuorvelLog& other)
    : buffer_(other.buffer_),
      logRoot_(other.logRoot_),
      logFile_(other.logFile_),
      date_(other.date_),
      lock_(std::make_unique<os::CriticalSection>()) {}

CQuorvelLog& CQuorvelLog::operator=(const CQuorvelLog& other) {
    buffer_ = other.buffer_;
    logRoot_ = other.logRoot_;
    logFile_ = other.logFile_;
    date_ = other.date_;
    return *this;
}

CQuorvelLog::~CQuorvelLog() = default;

void CQuorvelLog::InitLog() {
    date_ = LocalNow();
    std::string root = Util::Path::ProgramFile(kLogRoot);
    // Month and day are not padded: 7 March 2024 gives "2024-3-7".
    std::string day = root + "/" + std::to_string(date_.year) + "-" + std::to_string(date_.month) + "-" +
                      std::to_string(date_.day);
    os::CreateFolderTree(day);
    logRoot_ = os::FromUtf8(root) + L"/";
    logFile_ = os::FromUtf8(day) + L"/log.txt";
}

void CQuorvelLog::SetDateForTests(const tagLocalDate* date) {
    DateOverride() = date ? std::optional<tagLocalDate>(*date) : std::nullopt;
}
