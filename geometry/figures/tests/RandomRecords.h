#pragma once
// Random bytes into the readers of the given kinds (each figure read, linked to the page's figures,
// unlinked and deleted), then a good page stream damaged and cut short into the document's reader.
#include <oscore/FileHandle.h>

#include <initializer_list>
#include <random>
#include <string>

#include "figcore/GShapeMgr.h"

namespace figtest {

inline void randomRecords(std::mt19937& random, std::initializer_list<int> types, std::list<GShape*>& figures,
                          const std::string& good, size_t longest) {
    for (int type : types) {
        for (int round = 0; round < 40; ++round) {
            std::string junk(size_t(random() % longest), '\0');
            for (char& ch : junk) ch = char(random() % 4 == 0 ? random() : random() % 12);
            GShape* figure = GShape::createShape(type);
            HANDLE file = os::CreateMemoryFile(junk);
            figure->readFile(file, 50);
            figure->loadRelating(file, figures, 50);
            CloseHandle(file);
            figure->clearParentRelating();
            for (GShape* other : figures) {
                other->deleteRelatingShape(figure);
                figure->deleteParentRelating(other);
            }
            delete figure;
        }
    }
    for (int round = 0; round < 200; ++round) {
        std::string damaged = good;
        for (int flips = 0; flips < 4; ++flips) damaged[size_t(random() % damaged.size())] = char(random());
        HANDLE file = os::CreateMemoryFile(damaged.substr(0, size_t(random() % damaged.size())));
        GShapeMgr reread;
        if (reread.readFile(file, 50)) reread.refresh();
        CloseHandle(file);
    }
}

}  // namespace figtest
