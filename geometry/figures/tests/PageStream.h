#pragma once
// A page through the figure stream at version 50: its bytes, a reading of bytes into a document, and a
// check that a page refuses bytes whole.
#include <gtest/gtest.h>

#include <string>

#include "StreamBytes.h"
#include "figcore/FigureStream.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Points.h"

namespace figtest {

inline std::string pageBytes(GShapeMgr& document) {
    return writtenBytes([&](HANDLE f) { document.writeFile(f, 50); });
}

inline bool readPage(GShapeMgr& document, const std::string& bytes) {
    HANDLE file = os::CreateMemoryFile(bytes);
    const bool read = document.readFile(file, 50);
    CloseHandle(file);
    return read;
}

// A page holding one point reads `bytes`: the read must fail and leave the page as it was.
inline ::testing::AssertionResult refusedWhole(const std::string& bytes) {
    GShapeMgr page;
    auto* p = new GSPoint;
    p->setCoord3(GVector3(1, 2, 0));
    page.addShape(p, false);
    const std::string before = pageBytes(page);
    HANDLE file = os::CreateMemoryFile(bytes);
    const bool read = page.readFile(file, 50);
    const bool failed = figstream::failed(file);
    CloseHandle(file);
    if (read) return ::testing::AssertionFailure() << "the page was read";
    if (!failed) return ::testing::AssertionFailure() << "the handle was not failed";
    if (pageBytes(page) != before) return ::testing::AssertionFailure() << "the page changed";
    return ::testing::AssertionSuccess();
}

}  // namespace figtest
