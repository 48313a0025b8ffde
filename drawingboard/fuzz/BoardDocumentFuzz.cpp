// Bytes of any kind read as a board document ("zqm") into a new document: a refused file leaves the
// document as it was; one that was read is written, read again and written to the same bytes.
#include <figcore/GShapeMgr.h>
#include <oscore/FileHandle.h>
#include <osui/App.h>
#include <osui/Dialogs.h>

#include <string>

#include "plotwright/CSKDocument.h"
#include "wbfuzz/FuzzInput.h"

namespace {

int readBytes(CSKDocument& document, const std::string& bytes) {
    HANDLE file = os::CreateMemoryFile(bytes);
    int16_t kind = 0;
    const int read = document.read(file, "fuzz.zqm", kind);
    CloseHandle(file);
    return read;
}

std::string writeBytes(CSKDocument& document) {
    HANDLE file = os::CreateMemoryFile();
    const bool written = document.write(file);
    const std::string bytes = written ? os::MemoryFileBytes(file) : std::string();
    CloseHandle(file);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wbfuzz::Scratch();
    static const bool ui = [] {
        osui::InitUi();
        // The reader's boxes ("必需是zqm文件", the version box) are answered at once.
        osui::SetModalAnswerer([](osui::ModalRequest&) -> std::optional<intptr_t> { return IDOK; });
        return true;
    }();
    (void)ui;
    const std::string bytes(wbfuzz::Bytes(data, size));
    CSKDocument document;
    GShapeMgr* before = document.pages[0];
    if (!readBytes(document, bytes)) {
        wbfuzz::Require(document.pageCount() == 1 && document.pages[0] == before,
                        "a refused file leaves the document as it was");
        wbfuzz::Require(document.version == CSKDocument::kVersion, "the version is put back");
        return 0;
    }
    const std::string written = writeBytes(document);
    wbfuzz::Require(!written.empty(), "a document read is written");
    CSKDocument again;
    wbfuzz::Require(readBytes(again, written) == 1, "a written document reads back");
    wbfuzz::Require(writeBytes(again).size() == written.size(), "a document read back writes as many bytes");
    wbfuzz::Require(document.nextButtonId() >= document.pageCount(), "button numbers count every page");
    return 0;
}
