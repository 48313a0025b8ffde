// Bytes of any kind read as a figure page (`GShapeMgr::readFile`) and as a selection file, the ".exg"
// (`readMeshFromFile`). The first byte is the page's version (1..50, as the page that holds the stream
// gives it; FigureStreamLayout.h); below 128 the texts are measured on a text DC as on a page that shows,
// from 128 on there is none. The rest is the stream. What was read is written, read again and written
// alike; then it is refreshed, hit, walked, measured and built on, its handles dragged and the drags
// undone and redone, partly deleted and written again, so that every link a damaged stream made is used
// the way the board uses it.
#include <oscore/FileHandle.h>
#include <osui/App.h>
#include <osui/Gdi.h>

#include <string>
#include <vector>

#include "FigureStreamLayout.h"
#include "figcore/FigureStream.h"
#include "figcore/Annotations.h"
#include "figcore/GRedoUndo.h"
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

// Handle codes a drag can start with: the frame's corners and sides, the move, the members of a solid,
// the rings and slides of a pole.
constexpr int kHandles[] = {1, 3, 5, 8, 9, 10, 11, 13, 50, 51, 110, 150, 210, 250};

// The first figures in turn picked at each handle and dragged a step, as the selection tool drags; then
// the whole of it undone and redone.
void dragHandles(GShapeMgr& document) {
    constexpr size_t kDragged = 16;  // a page's first figures: a long page would take the run's time
    GRedoUndo* undo = document.getUndoRedo();
    undo->copyAllTooplist(true);
    std::vector<GShape*> figures(document.getShapeList().begin(), document.getShapeList().end());
    if (figures.size() > kDragged) figures.resize(kDragged);
    for (GShape* figure : figures) {
        for (int code : kHandles) {
            document.clearSelect();
            figure->setSelected(true, code);
            document.change(POINT{100, 100}, POINT{130, 85}, code);
            figure->setEnableChanged(true);
            if (code < 9) figure->change(GVector2(-12.0f, 20.0f), code);
        }
        document.refresh();
    }
    document.clearSelect();
    undo->unDo();
    document.refresh();
    writeBytes([&](HANDLE f) { document.writeFile(f, kVersion); });
    undo->reDo();
    document.refresh();
    undo->unDo();
}

// What is left after a deletion is written, and reads back.
void writeAfterDeletion(GShapeMgr& document) {
    const std::string written = writeBytes([&](HANDLE f) { document.writeFile(f, kVersion); });
    wbfuzz::Require(!written.empty(), "a page is written after a deletion");
    GShapeMgr again;
    wbfuzz::Require(readBytes(written, [&](HANDLE f) { return again.readFile(f, kVersion); }),
                    "a page written after a deletion reads back");
    for (GShape* figure : document.getShapeList()) figure->setSelected(true);
    writeBytes([&](HANDLE f) { document.writeSelectMeshToFile(f, kVersion); });
}

// What a person does with a page: refresh, hover, select all, copy, measure and build, drag, undo, delete
// a part and save.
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
    dragHandles(document);
    if (!document.getShapeList().empty()) document.getShapeList().front()->setSelected(true);
    document.deleteSeleted();
    document.refresh();
    writeAfterDeletion(document);
    document.clearSelect();
    if (!document.getShapeList().empty()) document.deleteShape(document.getShapeList().back());
    document.refresh();
    writeAfterDeletion(document);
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
    static const HDC dc = CreateCompatibleDC(nullptr);
    figcore::setTextDC(data[0] < 128 ? dc : nullptr);
    const int version = figfuzz::pageVersion(data[0]);
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzzPage(bytes, version);
    fuzzSelection(bytes);
    return 0;
}
