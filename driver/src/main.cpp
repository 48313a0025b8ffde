// The USB driver installer: shows its progress window, installs the frames' udev rule once udev has
// nothing pending, reports the outcome and ends.
#include "drivercore/DriverDlg.h"
#include "osui/App.h"

int main(int argc, char** argv) {
    if (!osui::InitUi(argc, argv)) return 1;
    driver::RegisterDriverDialog();
    driver::CDriverDlg dialog(driver::SystemDriverEnvironment());
    dialog.DoModal();
    return 0;
}
