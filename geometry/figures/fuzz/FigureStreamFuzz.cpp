// Bytes of any kind read as a figure page (`GShapeMgr::readFile`) and as a selection file, the ".exg"
// (`readMeshFromFile`). The first byte is the page's version (1..50, as the page that holds the stream
// gives it); the rest is the stream. What was read is written, read again and written alike; then it
// is refreshed, hit, walked, measured and built on, partly deleted and closed, so that every link a damaged
// stream made is used the way the board uses it.
#include <oscore/FileHandle.h>
#include <osui/App.h>

#include <string>

#include "FigureStreamLayout.h"
#include "figcore/FigureStream.h"
#include "figcore/GShapeMgr.h"
#include "wbfuzz/FuzzInput.h"

namespace {

constexpr int kVersion = figfuzz::kWriterVersion;

// Reads the bytes through `read` on an in-memory handle; true when the reader accepted them.
template <class Read>
bool readBytes(const std::string& bytes, Read read) {
    HANDLE file = os::CreateMemoryFile(bytes);
    const bool accepted = read(file);
    CloseHandle(file);
    return accepted;
}

template <class Write>
std::string writeBytes(Write write) {
    HANDLE file = os::CreateMemoryFile();
    write(file);
    const std::string bytes = os::FileFailed(file) ? std::string() : os::MemoryFileBytes(file);
    CloseHandle(file);
    return bytes;
}

// What a person does with a page: refresh, hover, select all, copy, measure and build, delete a part.
void useDocument(GShapeMgr& document) {
    document.refresh();
    int code = 0;
    for (POINT at : {POINT{0, 0}, POINT{100, 100}, POINT{-50, 400}})
        document.Change_Cursor(at, nullptr, code);
    for (GShape* figure : document.getShapeList()) figure->setSelected(true);
    document.getTmpSelectedList();
    writeBytes([&](HANDLE f) { document.writeSelectMeshToFile(f, kVersion); });
    document.setSelectWeiType(1);
    document.CalCoord();
    document.CalLength();
    document.CreatePointfiren(2);
    document.CreateIntersectLineline();
    document.clearSelect();
    if (!document.getShapeList().empty()) document.getShapeList().front()->setSelected(true);
    document.deleteSeleted();
    document.refresh();
    if (!document.getShapeList().empty()) document.deleteShape(document.getShapeList().back());
    document.refresh();
}

void fuzzPage(const std::string& bytes, int version) {
    GShapeMgr document;
    if (!readBytes(bytes, [&](HANDLE f) { return document.readFile(f, version); })) {
        wbfuzz::Require(document.getShapeList().empty(), "a refused page leaves the document as it was");
        return;
    }
    const std::string written = writeBytes([&](HANDLE f) { document.writeFile(f, kVersion); });
    wbfuzz::Require(!written.empty(), "a page read is written");
    GShapeMgr again;
    wbfuzz::Require(readBytes(written, [&](HANDLE f) { return again.readFile(f, kVersion); }),
                    "a written page reads back");
    // The same figures and links: as many bytes. (Not always the same ones: a construction a damaged stream
    // made its own dependent recomputes from where it stands, a few units in the last place further on.)
    wbfuzz::Require(writeBytes([&](HANDLE f) { again.writeFile(f, kVersion); }).size() == written.size(),
                    "a page read back writes as many bytes");
    useDocument(document);
}

void fuzzSelection(const std::string& bytes) {
    GShapeMgr document;
    if (!readBytes(bytes, [&](HANDLE f) { return document.readMeshFromFile(f, kVersion); })) return;
    const std::string written = writeBytes([&](HANDLE f) { document.writeSelectMeshToFile(f, kVersion); });
    if (!written.empty()) {
        GShapeMgr again;
        wbfuzz::Require(readBytes(written, [&](HANDLE f) { return again.readMeshFromFile(f, kVersion); }),
                        "a written selection file reads back");
        useDocument(again);
    }
    useDocument(document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wbfuzz::Scratch();
    static const bool ui = osui::InitUi();  // labels are measured on a DC
    (void)ui;
    if (size == 0) return 0;
    const int version = figfuzz::pageVersion(data[0]);
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzzPage(bytes, version);
    fuzzSelection(bytes);
    return 0;
}
