// The tray program's own files and the frame's key-table replies, of any bytes: "EKey.ini" read, checked
// against the key table, written and read again; "UserConfig.ini" loaded and saved; a key-table reply
// parsed for its header, product information and key starts.
//
// Input: EKey.ini, the part mark (wbfuzz::kPartMark), UserConfig.ini, the part mark, the 32-byte reply.
#include <algorithm>
#include <cstring>
#include <fstream>

#include "quorvelcore/EdgeKeys.h"
#include "quorvelcore/Folders.h"
#include "quorvelcore/UserConfig.h"
#include "wbfuzz/FuzzInput.h"

using namespace quorvel;

namespace {

void ReadEdgeKeys(std::string_view text) {
    const std::string path = wbfuzz::WriteScratchFile("EKey.ini", text);
    _EKEY_LAYOUT_INFO layout{};
    if (ReadEKeyIni(path.c_str(), &layout) != 1) return;
    FitsKeyTable(layout);
    KeyTableImage header{};
    BuildKeyTableHeader(layout, header);
    uint8_t starts[kKeyTableDataSize] = {};
    PackKeyTableStarts(layout, starts);
    GetKeyTablePacketCount(layout);
    const std::string again = (wbfuzz::Scratch() / "EKey-again.ini").string();
    WriteEKeyIni(again.c_str(), layout);
    _EKEY_LAYOUT_INFO reread{};
    wbfuzz::Require(ReadEKeyIni(again.c_str(), &reread) == 1, "a layout written reads again");
}

void ReadUserConfig(std::string_view text) {
    ResetUserConfigForTests();
    const std::string file = QuorvelConfigFile("UserConfig.ini");
    if (file.empty()) return;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
    if (LoadUserConfig(0) == 1) SaveUserConfig(nullptr);
}

void ReadKeyTableReply(std::string_view bytes) {
    KeyTableImage reply{};
    if (!bytes.empty()) std::memcpy(reply.data(), bytes.data(), std::min(bytes.size(), reply.size()));
    _EKEY_LAYOUT_INFO layout{};
    ParseKeyTableHeader(reply, layout);
    ParseKeyTableProductInfo(reply, layout);
    uint8_t data[kKeyTableDataSize] = {};
    for (size_t at = 0; at < sizeof data; at += 28) std::memcpy(data + at, reply.data() + 4, 28);
    UnpackKeyTableStarts(data, layout);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wbfuzz::Scratch();
    const auto parts = wbfuzz::SplitInput(wbfuzz::Bytes(data, size), 3);
    ReadEdgeKeys(parts[0]);
    ReadUserConfig(parts[1]);
    ReadKeyTableReply(parts[2]);
    return 0;
}
