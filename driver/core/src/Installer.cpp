#include "drivercore/Installer.h"


#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "oscore/Paths.h"
#include "oscore/Process.h"
#include "oscore/Sync.h"

namespace driver {
namespace fs = std::filesystem;
namespace {

constexpr int kMaxControllers = 10;

std::string Hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return text;
}

std::string Printf(const char* format, const std::string& a, const std::string& b) {
    std::vector<char> text(a.size() + b.size() + std::strlen(format) + 1);
    std::snprintf(text.data(), text.size(), format, a.c_str(), b.c_str());
    return text.data();
}

// A sysfs attribute's first line; empty when it cannot be read.
std::string ReadAttribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    return line;
}

bool ReadHex(const fs::path& file, uint16_t& value) {
    const std::string text = ReadAttribute(file);
    if (text.empty() || text.size() > 4) return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str(), &end, 16);
    if (*end != '\0') return false;
    value = static_cast<uint16_t>(v);
    return true;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int RunUdevadm(const std::vector<std::string>& arguments) {
    std::unique_ptr<os::Process> p = os::StartProcess(std::string("udevadm"), arguments);
    if (!p) return -1;
    os::WaitForSingleObject(*p, os::kInfinite);
    return static_cast<int>(p->ExitCode());
}

}  // namespace

DriverEnvironment SystemDriverEnvironment() {
    DriverEnvironment env;
    env.packageFolder = os::ProgramFolder();
    env.logFolder = os::ProgramFolder();
    env.udevadm = RunUdevadm;
    env.wallClock = [] { return std::time(nullptr); };
    env.privileged = os::IsAdministrator();
    return env;
}

std::string HardwareId(uint16_t vendorId, uint16_t productId) {
    return "USB\\VID_" + Hex4(vendorId) + "&PID_" + Hex4(productId);
}

CDriverInstaller::CDriverInstaller(DriverEnvironment environment, IDriverUi& ui)
    : env_(std::move(environment)), ui_(ui) {}

std::string CDriverInstaller::PackagePath() const {
    return (fs::path(env_.packageFolder) / "UsbDriver" / "Transceiver.rules").string();
}

std::string CDriverInstaller::LogPath() const {
    return (fs::path(env_.logFolder) / kLogFileName).string();
}

std::string CDriverInstaller::InstalledRulePath() const {
    return (fs::path(env_.rulesFolder) / kRuleFileName).string();
}

void CDriverInstaller::LogLine(const std::string& text) {
    FILE* f = std::fopen(LogPath().c_str(), "a");
    if (!f) return;
    const std::time_t now = env_.wallClock ? env_.wallClock() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16], time[16];
    std::strftime(date, sizeof date, "%m/%d/%y", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    std::fprintf(f, "[%s %s] - %s", date, time, text.c_str());
    std::fclose(f);
}

bool CDriverInstaller::NothingPending() {
    // udev not running (no udevadm): nothing can be pending either.
    return !env_.udevadm || env_.udevadm({"settle", "--timeout=0"}) != 1;
}

int CDriverInstaller::CountInstalledRules() {
    const std::string package = ReadFile(PackagePath());
    if (package.empty()) return 0;
    int count = 0;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(env_.rulesFolder, ec))
        if (e.path().extension() == ".rules" && ReadFile(e.path()) == package) ++count;
    return count;
}

UsbIds CDriverInstaller::FindAttachedFrame() {
    UsbIds ids;
    const fs::path devices = fs::path(env_.sysfsRoot) / "bus" / "usb" / "devices";
    std::error_code ec;
    for (int controller = 0; controller < kMaxControllers; ++controller) {
        const std::string bus = std::to_string(controller + 1);
        const fs::path hub = devices / ("usb" + bus);
        if (!fs::is_directory(hub, ec)) return ids;
        const std::string ports = ReadAttribute(hub / "maxchild");
        if (ports.empty()) return ids;
        const int portCount = std::atoi(ports.c_str());
        for (int port = 1; port <= portCount; ++port) {
            const fs::path device = devices / (bus + "-" + std::to_string(port));
            if (!fs::is_directory(device, ec)) continue;  // nothing connected
            UsbIds found;
            if (!ReadHex(device / "idVendor", found.vendorId) || !ReadHex(device / "idProduct", found.productId))
                return ids;
            ids = found;
            const bool lowSpeed = ReadAttribute(device / "speed") == "1.5";
            char line[64];
            std::snprintf(line, sizeof line, lowSpeed ? "npidhigh=%x,nVidhigh = %x\n" : "npid=%x,nVid = %x\n",
                          ids.productId, ids.vendorId);
            LogLine(line);
            if (ids.productId == kTransceiverProductId) return ids;
        }
    }
    return ids;
}

std::string CDriverInstaller::FindPresentDevice(const std::string& hardwareId) {
    const fs::path devices = fs::path(env_.sysfsRoot) / "bus" / "usb" / "devices";
    std::error_code ec;
    std::vector<fs::path> entries;
    for (const fs::directory_entry& e : fs::directory_iterator(devices, ec)) entries.push_back(e.path());
    std::sort(entries.begin(), entries.end());
    for (const fs::path& device : entries) {
        UsbIds ids;
        uint16_t revision = 0;
        if (!ReadHex(device / "idVendor", ids.vendorId) || !ReadHex(device / "idProduct", ids.productId))
            continue;  // an interface, or a device without ids
        ReadHex(device / "bcdDevice", revision);
        const std::string first = HardwareId(ids.vendorId, ids.productId) + "&REV_" + Hex4(revision);
        std::string compared = first;
        if (const size_t v = first.rfind('v'); v != std::string::npos) compared = first.substr(0, v >= 3 ? v - 3 : 0);
        if (compared.rfind(hardwareId, 0) != 0) continue;
        realHardwareId_ = first;
        return device.string();
    }
    return {};
}

int CDriverInstaller::InstallRule(const std::string& package, const std::string& devicePath) {
    // The new rule is written beside the old one under a name udev does not read, then renamed over it in
    // one step; when udev refuses its rules the old rule (kept the same way) comes back byte for byte, and
    // a rule this install brought in where there was none goes again. Nothing else is ever removed.
    const fs::path rule = InstalledRulePath(), fresh = rule.string() + ".new", kept = rule.string() + ".old";
    std::error_code ec;
    fs::create_directories(env_.rulesFolder, ec);
    fs::copy_file(package, fresh, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        const int error = ec.value();
        fs::remove(fresh, ec);
        return error;
    }
    const bool hadRule = fs::exists(rule, ec);
    if (hadRule) fs::copy_file(rule, kept, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(fresh, rule, ec);
    if (ec) {
        const int error = ec.value();
        fs::remove(fresh, ec);
        fs::remove(kept, ec);
        return error;
    }
    const int reloaded = env_.udevadm ? env_.udevadm({"control", "--reload"}) : -1;
    if (reloaded != 0) {
        if (hadRule)
            fs::rename(kept, rule, ec);
        else
            fs::remove(rule, ec);
        if (env_.udevadm) env_.udevadm({"control", "--reload"});  // udev back on the rules it had
        return reloaded;
    }
    fs::remove(kept, ec);
    return devicePath.empty() ? 0 : env_.udevadm({"trigger", "--action=add", devicePath});
}

bool CDriverInstaller::InstallRootEnumeratedDriver(const std::string& package) {
    // No device yet: the rule waits in the rules folder for the frame to arrive.
    return InstallRule(package, {}) == 0;
}

bool CDriverInstaller::InstallDriver(const std::string& package, const std::string& hardwareId) {
    LogLine(Printf("install %s,%s\n", package, hardwareId));
    if (package.empty() || hardwareId.empty()) {
        LogLine("安装时路径有问题...\n");
        return false;
    }
    const std::string device = FindPresentDevice(hardwareId);
    if (!device.empty()) {
        LogLine(Printf("szInfFile=%s,szRealHardWareID = %s\n", package, realHardwareId_));
        const int error = InstallRule(package, device);
        if (error == 0) return true;
        LogLine("UpdateDriverForPlugAndPlayDevices" + std::to_string(error));
        LogLine("UpdateDriverForPlugAndPlayDevices  fail...\n");
        return false;
    }
    LogLine("执行InstallRootEnumeratedDriver...\n");
    if (InstallRootEnumeratedDriver(package)) return true;
    LogLine("执行InstallRootEnumeratedDriver.  fail..\n");
    ui_.ShowMessage("Install Failure");
    return false;
}

bool CDriverInstaller::OnInstallTimer() {
    if (!env_.privileged) {
        LogLine("not root: nothing installed\n");
        ui_.ShowMessage("Installing the driver needs administrator rights: run driver as root (sudo driver).");
        return true;
    }
    if (!NothingPending()) return false;
    RunSequence();
    return true;
}

void CDriverInstaller::RunSequence() {
    if (CountInstalledRules() >= 1) {
        LogLine("注册表读取大于1\n");
        ui_.ShowMessage("the device has been installed");
        return;
    }
    LogLine("注册表读取小于1\n");
    ui_.SetStatus("Getting device PID/VID...");
    LogLine("正在准备获取PID VID\n");
    UsbIds ids = FindAttachedFrame();
    if (ids.productId != kTransceiverProductId) {
        LogLine("没找到给他赋值为138\n");
        ids.vendorId = kDefaultVendorId;
    }
    ui_.SetStatus("finding device file...");
    const std::string hardwareId = HardwareId(ids.vendorId, kTransceiverProductId);
    LogLine(Hex4(ids.vendorId) + "," + Hex4(kTransceiverProductId) + "=" + hardwareId + "\n");
    LogLine("准备安装了。。\n");
    const std::string package = PackagePath();
    ui_.SetStatus("installing driver...");
    if (InstallDriver(package, hardwareId)) ui_.ShowMessage("install successfully");
}

}  // namespace driver
