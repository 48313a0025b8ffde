// Bytes of any kind read as a formula's container stream (`KShapeManager::readFile`): what was read is
// laid out with its own fonts, drawn, hit, moved, copied, written, read again and written the same, then
// partly deleted.
#include <oscore/FileHandle.h>

#include <string>

#include "../flatfig/tests/Canvas.h"  // a memory DC to draw and measure on
#include "flatfig/KShapeManager.h"
#include "flatfig/KText.h"
#include "wbfuzz/FuzzInput.h"

namespace {

std::string written(KShapeManager& shapes) {
    HANDLE file = os::CreateMemoryFile();
    shapes.writeFile(file, 1);
    std::string bytes = os::MemoryFileBytes(file);
    CloseHandle(file);
    return bytes;
}

void readInto(KShapeManager& shapes, const std::string& bytes) {
    HANDLE file = os::CreateMemoryFile(bytes);
    shapes.readFile(file, 1);
    CloseHandle(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wbfuzz::Scratch();
    KShapeManager shapes;
    readInto(shapes, std::string(reinterpret_cast<const char*>(data), size));
    wbfuzz::Layout(!shapes.getShapeList().empty());
    const std::string first = written(shapes);
    KShapeManager again;
    readInto(again, first);
    wbfuzz::Require(written(again) == first, "a formula read back writes the same bytes");

    Canvas surface(64, 64);
    for (KShape* shape : shapes.getShapeList())
        if (auto* text = dynamic_cast<KText*>(shape)) text->setFont(surface.dc(), text->getFont());
    shapes.draw(surface.dc());
    GVector2 low(1e9f, 1e9f), high(-1e9f, -1e9f);
    shapes.getSize(low, high);
    int hit = 0;
    shapes.Change_Cursor(POINT{10, 10}, hit);
    shapes.selectWithinRect(RECT{-100, -100, 100, 100});
    shapes.change(POINT{0, 0}, POINT{5, 5}, 9);
    shapes.changePos(GVector2(3, 4));
    KShapeManager copy;
    shapes.deepCopy(&copy);
    copy.draw(surface.dc());
    shapes.deleteSeleted();
    shapes.draw(surface.dc());
    return 0;
}
