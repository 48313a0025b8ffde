#pragma once
// The install sequence of the USB driver installer. On Linux the kernel's HID driver binds the frame
// already; what users lack is access to its device nodes. The "driver package" is a udev rule
// ("UsbDriver/Transceiver.rules" beside the installer): installing copies it into the rules folder, makes
// udev reload its rules and replays the device's arrival. Pending installs are udev's event queue.
// Everything the sequence touches outside itself is in DriverEnvironment, so tests run it on a
// temporary sysfs tree and rules folder.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace driver {

constexpr uint16_t kTransceiverProductId = 0x0138;
constexpr uint16_t kDefaultVendorId = 0x0138;
constexpr const char* kRuleFileName = "70-quorvel-transceiver.rules";
constexpr const char* kLogFileName = "选择.log";

struct DriverEnvironment {
    std::string sysfsRoot = "/sys";
    std::string rulesFolder = "/etc/udev/rules.d";
    std::string packageFolder;  // holds "UsbDriver/Transceiver.rules": the installer's own folder
    std::string logFolder;      // where "选择.log" goes: the installer's own folder
    // Runs udevadm with these arguments: its exit code, or -1 when it cannot be started.
    std::function<int(const std::vector<std::string>&)> udevadm;
    std::function<std::time_t()> wallClock;  // the time stamps of the log
    bool privileged = false;                 // may write the rules folder (root)
};
// The real system: /sys, /etc/udev/rules.d, the program's folder, udevadm on PATH, the effective user.
DriverEnvironment SystemDriverEnvironment();

// What the sequence shows: the progress window's status text and message boxes.
class IDriverUi {
public:
    virtual ~IDriverUi() = default;
    virtual void SetStatus(const std::string& text) = 0;  // shown and painted at once
    virtual void ShowMessage(const std::string& text) = 0;
};

struct UsbIds {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
};

// "USB\VID_1A2B&PID_0138".
std::string HardwareId(uint16_t vendorId, uint16_t productId);

class CDriverInstaller {
public:
    CDriverInstaller(DriverEnvironment environment, IDriverUi& ui);

    // One tick of the 2 s timer: false while udev still has events pending (wait for the next tick),
    // true once the sequence ran (the window closes).
    bool OnInstallTimer();

    // The steps, public for the tests.
    bool NothingPending();
    int CountInstalledRules();
    UsbIds FindAttachedFrame();
    bool InstallDriver(const std::string& package, const std::string& hardwareId);
    // The sysfs device whose first hardware id begins with `hardwareId`; empty when none.
    std::string FindPresentDevice(const std::string& hardwareId);
    const std::string& RealHardwareId() const { return realHardwareId_; }
    void LogLine(const std::string& text);
    std::string PackagePath() const;
    std::string LogPath() const;

private:
    void RunSequence();
    // 0 when the rule is in place and udev took it; else the failing step's error code or exit status.
    int InstallRule(const std::string& package, const std::string& devicePath);
    bool InstallRootEnumeratedDriver(const std::string& package);
    std::string InstalledRulePath() const;

    DriverEnvironment env_;
    IDriverUi& ui_;
    std::string realHardwareId_;
};

}  // namespace driver
