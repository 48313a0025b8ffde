#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "drivercore/DriverDlg.h"
#include "drivercore/Installer.h"
#include "osui/App.h"
#include "osui/Messages.h"
#include "wbtesting/TempDir.h"

namespace driver {
namespace {
namespace fs = std::filesystem;

constexpr const char* kRule = "SUBSYSTEM==\"usb\", ATTR{idProduct}==\"0138\", TAG+=\"uaccess\"\n";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class RecordingUi final : public IDriverUi {
public:
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> statuses;
    std::vector<std::string> messages;
};

// A temporary system: sysfs tree, rules folder, the installer's folder with its package, and udevadm.
class InstallerTest : public testing::Test {
public:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        env.sysfsRoot = (root / "sys").string();
        env.rulesFolder = (root / "etc/udev/rules.d").string();
        env.packageFolder = (root / "opt/board").string();
        env.logFolder = env.packageFolder;
        env.privileged = true;
        env.wallClock = [] { return std::time_t{1767225600 + 3 * 3600 + 4 * 60 + 5}; };  // 01/01/26 03:04:05
        env.udevadm = [this](const std::vector<std::string>& args) {
            calls.push_back(args);
            if (args[0] == "settle") return pendingTicks-- > 0 ? 1 : 0;
            if (args[0] == "control") return reloadResult;
            return 0;
        };
        WriteAll(root / "opt/board/UsbDriver/Transceiver.rules", kRule);
        fs::create_directories(root / "sys/bus/usb/devices");
    }
    // A root hub usb<bus> with `ports` ports.
    void AddHub(int bus, int ports) {
        WriteAll(Devices() / ("usb" + std::to_string(bus)) / "maxchild", std::to_string(ports) + "\n");
    }
    void AddDevice(const std::string& name, const char* vendor, const char* product, const char* speed = "480") {
        WriteAll(Devices() / name / "idVendor", std::string(vendor) + "\n");
        WriteAll(Devices() / name / "idProduct", std::string(product) + "\n");
        WriteAll(Devices() / name / "bcdDevice", "0100\n");
        WriteAll(Devices() / name / "speed", std::string(speed) + "\n");
    }
    fs::path Devices() const { return root / "sys/bus/usb/devices"; }
    fs::path InstalledRule() const { return root / "etc/udev/rules.d" / kRuleFileName; }
    std::string Log() const { return ReadAll(root / "opt/board" / kLogFileName); }
    bool Tick() {
        CDriverInstaller installer(env, ui);
        return installer.OnInstallTimer();
    }

    wbtesting::TempDir root;
    DriverEnvironment env;
    RecordingUi ui;
    std::vector<std::vector<std::string>> calls;
    int pendingTicks = 0;
    int reloadResult = 0;
};

TEST(HardwareIdTest, FourUpperCaseDigitsEach) {
    EXPECT_EQ(HardwareId(0x0138, 0x0138), "USB\\VID_0138&PID_0138");
    EXPECT_EQ(HardwareId(0x1A2B, 0x0138), "USB\\VID_1A2B&PID_0138");
}

TEST_F(InstallerTest, TheUsbSearchWalksTheRootHubPorts) {
    struct Case {
        const char* name;
        std::function<void(InstallerTest&)> tree;
        uint16_t vendor, product;
    };
    const Case cases[] = {
        {"frame 0138/0138", [](InstallerTest& t) { t.AddHub(1, 2); t.AddDevice("1-2", "0138", "0138"); }, 0x0138, 0x0138},
        {"frame of vendor 1A2B after a mouse",
         [](InstallerTest& t) {
             t.AddHub(1, 3);
             t.AddDevice("1-1", "046d", "c52b", "1.5");
             t.AddDevice("1-3", "1a2b", "0138");
         },
         0x1A2B, 0x0138},
        {"no frame: the last connected device",
         [](InstallerTest& t) {
             t.AddHub(1, 2);
             t.AddDevice("1-1", "046d", "c52b");
             t.AddHub(2, 1);
             t.AddDevice("2-1", "8087", "0024");
         },
         0x8087, 0x0024},
        {"a second controller does not undo a match",
         [](InstallerTest& t) {
             t.AddHub(1, 1);
             t.AddDevice("1-1", "0138", "0138");
             t.AddHub(2, 1);
             t.AddDevice("2-1", "046d", "c52b");
         },
         0x0138, 0x0138},
        {"the search stops at the first missing controller",
         [](InstallerTest& t) {
             t.AddHub(2, 1);
             t.AddDevice("2-1", "0138", "0138");
         },
         0, 0},
        {"a device behind a hub port is not looked at",
         [](InstallerTest& t) {
             t.AddHub(1, 1);
             t.AddDevice("1-1.2", "0138", "0138");
         },
         0, 0},
    };
    for (const Case& c : cases) {
        fs::remove_all(Devices());
        c.tree(*this);
        CDriverInstaller installer(env, ui);
        const UsbIds ids = installer.FindAttachedFrame();
        EXPECT_EQ(ids.vendorId, c.vendor) << c.name;
        EXPECT_EQ(ids.productId, c.product) << c.name;
    }
    EXPECT_NE(Log().find("[01/01/26 03:04:05] - npidhigh=c52b,nVidhigh = 46d\n"), std::string::npos) << Log();
    EXPECT_NE(Log().find("[01/01/26 03:04:05] - npid=138,nVid = 1a2b\n"), std::string::npos) << Log();
}

TEST_F(InstallerTest, APresentFrameGetsTheRuleAndItsArrivalReplayed) {
    AddHub(1, 1);
    AddDevice("1-1", "1a2b", "0138");
    AddDevice("1-1:1.0", "ffff", "ffff");  // interfaces carry no ids of their own in sysfs; this one is odd
    ASSERT_TRUE(Tick());
    EXPECT_EQ(ReadAll(InstalledRule()), kRule);
    EXPECT_EQ(ui.statuses, (std::vector<std::string>{"Getting device PID/VID...", "finding device file...",
                                                     "installing driver..."}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"install successfully"});
    const std::string device = (Devices() / "1-1").string();
    EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{
                         {"settle", "--timeout=0"}, {"control", "--reload"}, {"trigger", "--action=add", device}}));
    const std::string package = (root / "opt/board/UsbDriver/Transceiver.rules").string();
    const std::string stamp = "[01/01/26 03:04:05] - ";
    EXPECT_EQ(Log(), stamp + "注册表读取小于1\n" + stamp + "正在准备获取PID VID\n" + stamp +
                         "npid=138,nVid = 1a2b\n" + stamp + "1A2B,0138=USB\\VID_1A2B&PID_0138\n" + stamp +
                         "准备安装了。。\n" + stamp + "install " + package + ",USB\\VID_1A2B&PID_0138\n" + stamp +
                         "szInfFile=" + package + ",szRealHardWareID = USB\\VID_1A2B&PID_0138&REV_0100\n");
}

TEST_F(InstallerTest, WithoutAFrameTheRuleWaitsForIt) {
    AddHub(1, 1);
    ASSERT_TRUE(Tick());
    EXPECT_EQ(ReadAll(InstalledRule()), kRule);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"install successfully"});
    EXPECT_NE(Log().find("没找到给他赋值为138\n"), std::string::npos);
    EXPECT_NE(Log().find("0138,0138=USB\\VID_0138&PID_0138\n"), std::string::npos);
    EXPECT_NE(Log().find("执行InstallRootEnumeratedDriver...\n"), std::string::npos);
    EXPECT_EQ(calls.back(), (std::vector<std::string>{"control", "--reload"}));
}

TEST_F(InstallerTest, ARuleUdevRefusesIsTakenBack) {
    reloadResult = 2;
    ASSERT_TRUE(Tick());
    EXPECT_FALSE(fs::exists(InstalledRule()));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Install Failure"});
    EXPECT_NE(Log().find("执行InstallRootEnumeratedDriver.  fail..\n"), std::string::npos);
}

TEST_F(InstallerTest, AFailedInstallOnAPresentFrameIsLoggedOnly) {
    AddHub(1, 1);
    AddDevice("1-1", "0138", "0138");
    reloadResult = 3;
    ASSERT_TRUE(Tick());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_NE(Log().find("] - UpdateDriverForPlugAndPlayDevices3[01/01/26 03:04:05] - "
                         "UpdateDriverForPlugAndPlayDevices  fail...\n"),
              std::string::npos)
        << Log();
}

TEST_F(InstallerTest, AnInstalledRuleIsCounted) {
    WriteAll(root / "etc/udev/rules.d/99-other.rules", "# something else\n");
    WriteAll(root / "etc/udev/rules.d/70-copied-by-hand.rules", kRule);
    ASSERT_TRUE(Tick());
    EXPECT_EQ(ui.messages, std::vector<std::string>{"the device has been installed"});
    EXPECT_EQ(Log(), "[01/01/26 03:04:05] - 注册表读取大于1\n");
    EXPECT_FALSE(fs::exists(InstalledRule()));
    // A stale copy (other content) does not count: it is replaced.
    fs::remove(root / "etc/udev/rules.d/70-copied-by-hand.rules");
    WriteAll(InstalledRule(), "# old rule\n");
    ui.messages.clear();
    ASSERT_TRUE(Tick());
    EXPECT_EQ(ReadAll(InstalledRule()), kRule);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"install successfully"});
}

TEST_F(InstallerTest, APendingQueueWaitsForTheNextTick) {
    pendingTicks = 2;
    EXPECT_FALSE(Tick());
    EXPECT_FALSE(Tick());
    EXPECT_FALSE(fs::exists(InstalledRule()));
    EXPECT_TRUE(Tick());
    EXPECT_TRUE(fs::exists(InstalledRule()));
    int settles = 0;
    for (const auto& c : calls) settles += c[0] == "settle";
    EXPECT_EQ(settles, 3);
}

TEST_F(InstallerTest, WithoutRootNothingChanges) {
    env.privileged = false;
    ASSERT_TRUE(Tick());
    EXPECT_FALSE(fs::exists(InstalledRule()));
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("root"), std::string::npos);
}

TEST_F(InstallerTest, AMissingPackageFailsWithoutInstallingAnything) {
    fs::remove(root / "opt/board/UsbDriver/Transceiver.rules");
    ASSERT_TRUE(Tick());
    EXPECT_FALSE(fs::exists(InstalledRule()));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Install Failure"});
}

// A rule from an earlier install (other content) survives every failed install byte for byte, and no
// scratch file is left behind: with and without a frame, a missing package, a reload udev refuses.
struct OldRuleCase {
    const char* what;
    bool frame;
    bool packageMissing;
    int reloadResult;
};

class OldRuleSurvives : public InstallerTest, public testing::WithParamInterface<OldRuleCase> {};

TEST_P(OldRuleSurvives, AFailedInstall) {
    const OldRuleCase& c = GetParam();
    const std::string old = "# earlier rule\r\nSUBSYSTEM==\"hidraw\", MODE=\"0666\"\n\xEF\xBB";
    WriteAll(InstalledRule(), old);
    if (c.frame) {
        AddHub(1, 1);
        AddDevice("1-1", "1a2b", "0138");
    }
    if (c.packageMissing) fs::remove(root / "opt/board/UsbDriver/Transceiver.rules");
    reloadResult = c.reloadResult;
    ASSERT_TRUE(Tick());
    EXPECT_EQ(ReadAll(InstalledRule()), old) << c.what;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(InstalledRule().parent_path())) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{kRuleFileName}) << c.what;
    EXPECT_NE(ui.messages, std::vector<std::string>{"install successfully"}) << c.what;
    if (c.reloadResult != 0) {
        EXPECT_EQ(calls.back(), (std::vector<std::string>{"control", "--reload"})) << "udev reads the old rule again";
    }
}

INSTANTIATE_TEST_SUITE_P(Installer, OldRuleSurvives,
                         testing::Values(OldRuleCase{"missing package, no frame", false, true, 0},
                                         OldRuleCase{"missing package, a frame", true, true, 0},
                                         OldRuleCase{"refused reload, no frame", false, false, 2},
                                         OldRuleCase{"refused reload, a frame", true, false, 3}));

TEST_F(InstallerTest, ARefusedRuleLeavesOtherRulesAlone) {
    WriteAll(root / "etc/udev/rules.d/99-other.rules", "# someone else's\n");
    reloadResult = 1;
    ASSERT_TRUE(Tick());
    EXPECT_FALSE(fs::exists(InstalledRule())) << "the rule this install brought in goes again";
    EXPECT_EQ(ReadAll(root / "etc/udev/rules.d/99-other.rules"), "# someone else's\n");
    EXPECT_FALSE(fs::exists(InstalledRule().string() + ".new"));
}

TEST_F(InstallerTest, TheWindowRunsTheSequenceOnItsTimer) {
    ASSERT_TRUE(osui::InitUi());
    std::vector<std::wstring> boxes;
    osui::SetModalAnswerer([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.kind == osui::ModalKind::MessageBox) boxes.push_back(r.text);
        return IDOK;
    });
    RegisterDriverDialog();
    pendingTicks = 1;
    CDriverDlg dialog(env);
    ASSERT_TRUE(dialog.Create(kDriverDialogId));
    RECT r;
    dialog.GetWindowRect(&r);
    EXPECT_EQ(r.left, 325);
    EXPECT_EQ(r.top, 350);
    EXPECT_EQ(r.right - r.left, 400);
    EXPECT_EQ(r.bottom - r.top, 80);
    EXPECT_EQ(dialog.Status(), L"installing,please wait..");
    dialog.SendMessage(WM_TIMER, kInstallTimer);  // udev busy: wait
    EXPECT_TRUE(boxes.empty());
    dialog.SendMessage(WM_TIMER, kInstallTimer);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"install successfully"});
    EXPECT_EQ(dialog.Status(), L"installing driver...");
    osui::SetModalAnswerer(nullptr);
    dialog.DestroyWindow();
}

}  // namespace
}  // namespace driver
