/*
 * Loads and saves three start-up switches as twelve bytes, and runs the dialog that edits them. An
 * empty path stands for "no config folder" throughout: reading gives the defaults, writing returns
 * false, and the dialog still returns what was chosen.
 */
#include "dialogs/StartupSettings.h"

#include <cstdint>

#include "dialogs/ValueDialogs.h"
#include "oscore/Files.h"
#include "oscore/KnownFolders.h"

namespace plotwright {
namespace {

// The caller passes the previous result as `last`, so a 4-byte file holding 1 reads as 1, 1, 1,
// and an 8-byte one holding 1, 0 reads as 1, 0, 0.
int32_t valueAt(const std::string& bytes, size_t index, int32_t last) {
    const size_t at = index * 4;
    if (bytes.size() < at + 4) return last;
    uint32_t v = 0;
    // Bytes are taken from the highest down, so 01 02 00 00 gives 0x0201 = 513 whatever the
    // machine's byte order. Without the unsigned cast a byte from 0x80 up could sign-extend over
    // the others.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return static_cast<int32_t>(v);
}

void appendValue(std::string& bytes, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string startupSettingsPath() {
    const std::string folder = os::SuiteFolder(os::KnownFolder::Config);
    return folder.empty() ? std::string() : folder + "/config";
}

StartupOptions readStartupOptions(const std::string& path) {
    const std::optional<std::string> bytes = path.empty() ? std::nullopt : os::ReadFileBytes(path);
    if (!bytes) return {};
    const int32_t first = valueAt(*bytes, 0, 0);
    const int32_t second = valueAt(*bytes, 1, first);
    const int32_t third = valueAt(*bytes, 2, second);
    return {first != 0, second != 0, third != 0};
}

bool writeStartupOptions(const std::string& path, const StartupOptions& options) {
    if (path.empty()) return false;
    std::string bytes;
    appendValue(bytes, options.ownStyles ? 1 : 0);
    appendValue(bytes, options.hideAxis ? 1 : 0);
    appendValue(bytes, options.noFacesOnGroup ? 1 : 0);
    return os::WriteFileAtomic(path, bytes);
}


std::optional<StartupOptions> editStartupOptions(CWnd* owner, const std::string& path) {
    const StartupOptions stored = readStartupOptions(path);
    CDlgStartupOptions dialog;
    dialog.m_pParentWnd = owner;
    dialog.m_ownStyles = stored.ownStyles;
    dialog.m_hideAxis = stored.hideAxis;
    dialog.m_noFacesOnGroup = stored.noFacesOnGroup;
    if (dialog.DoModal() != IDOK) return std::nullopt;
    const StartupOptions chosen{dialog.m_ownStyles, dialog.m_hideAxis, dialog.m_noFacesOnGroup};
    writeStartupOptions(path, chosen);  // a file that cannot be written is skipped silently
    return chosen;
}

}  // namespace plotwright
