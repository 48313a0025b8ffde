#pragma once
// A document of real page objects and commands, made and read the way the board engine does, and a
// description of what it holds, to compare one document with another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "EngineReading.h"
#include "docvault/ResFileMgr.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "interfaces/Commands.h"
#include "interfaces/Docvault.h"
#include "interfaces/PageObjects.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"

namespace doctest_support {

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

inline std::filesystem::path LocalPath(const std::wstring& path) {
    return std::filesystem::path(os::ToUtf8(path));
}

// One object as a person would tell it from another: kind, id, place, and for a picture its file's
// name and bytes.
struct ObjectSeen {
    std::wstring type;
    int32_t id = 0;
    RECT bound{};
    std::string resourceName, resourceBytes;
    bool operator==(const ObjectSeen& o) const {
        return type == o.type && id == o.id && bound.left == o.bound.left && bound.top == o.bound.top &&
               bound.right == o.bound.right && bound.bottom == o.bound.bottom &&
               resourceName == o.resourceName && resourceBytes == o.resourceBytes;
    }
};

// A command as the engine would replay it: its type and the id of the object it draws.
struct RecordSeen {
    int32_t type = 0;
    int32_t objectId = -1;
    bool operator==(const RecordSeen& o) const { return type == o.type && objectId == o.objectId; }
};

struct PageSeen {
    int32_t id = 0;
    std::vector<ObjectSeen> objects;
    std::vector<RecordSeen> undo, redo;
    bool operator==(const PageSeen& o) const {
        return id == o.id && objects == o.objects && undo == o.undo && redo == o.redo;
    }
};

inline void PrintTo(const PageSeen& page, std::ostream* out) {
    *out << "page " << page.id << ": " << page.objects.size() << " objects (";
    for (const ObjectSeen& o : page.objects) *out << os::ToUtf8(o.type) << " " << o.id << ", ";
    *out << "), " << page.undo.size() << " undo, " << page.redo.size() << " redo";
}

class RealDocument : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
        dm = Util::Kernel::ServiceAs<IDocvault>(SERVICE_DATA_MGR);
        objects = Util::Kernel::ServiceAs<IGraphicFactory>(SERVICE_GRAPHIC_FACTORY);
        commands = Util::Kernel::ServiceAs<ICommandFactory>(SERVICE_COMMAND_FACTORY);
        ASSERT_TRUE(dm && objects && commands);
    }
    void TearDown() override {
        Util::Kernel::ExitPlatform();
        std::error_code ec;
        std::filesystem::remove_all(LocalPath(QuorvelUtil::FS::GetAppDataPath()), ec);
    }

    std::wstring PathIn(const std::string& name) const { return os::FromUtf8((dir.path() / name).string()); }

    // An object drawn from pointer-down to pointer-up, added to the page with its draw-new record.
    void Draw(IDrawPage* page, const wchar_t* category, const wchar_t* type,
              std::vector<std::pair<float, float>> points) {
        IGraphicObject* o = objects->Create(category, type);
        ASSERT_NE(o, nullptr) << os::ToUtf8(type);
        o->CreateBegin(points.front().first, points.front().second);
        for (size_t i = 1; i + 1 < points.size(); ++i) o->CreateMove(points[i].first, points[i].second);
        o->CreateEnd(points.back().first, points.back().second);
        Add(page, o);
    }
    // A picture copied into the document's pictures folder, placed on the page with its record.
    void Picture(IDrawPage* page, const std::string& name, const std::string& bytes) {
        const std::filesystem::path source = dir.path() / name;
        std::ofstream(source, std::ios::binary) << bytes;
        IResFileMgr* res = nullptr;
        ASSERT_EQ(dm->GetResFilesMgr(&res), 0);
        std::wstring stored;
        ASSERT_EQ(res->AddImage(os::FromUtf8(source.string()).c_str(), stored, 0), 1);
        IGraphicObject* picture = objects->Create(L"Resource", L"image");
        void* part = nullptr;
        ASSERT_EQ(picture->GetInterface(L"Resource", &part), 0);
        static_cast<IGraphicResObject*>(part)->SetRect(600, 50, 760, 170);
        static_cast<IGraphicResObject*>(part)->SetResPath(stored.c_str());
        Add(page, picture);
    }
    void Add(IDrawPage* page, IGraphicObject* o) {
        page->AddObject(o, true);
        ICommandObject* command = commands->Create(CMD_DRAW_NEW);
        CommandData data{};
        data.object = o->Clone();
        data.index = -1;
        command->SetData(&data);
        if (!page->PushRecord(command, 1, false)) command->Release();  // a page without records keeps none
        page->SetModified(1);
    }
    // The last draw undone, as the engine leaves its record: on the redo list.
    static void UndoLast(IDrawPage* page) {
        bool more = false;
        ASSERT_NE(page->Undo(&more, true), nullptr);
    }

    // Three pages of ink, shapes, a picture, and undo and redo records on each.
    void MakeThreePages() {
        ASSERT_NE(dm->NewDocument(), nullptr);
        for (int i = 0; i < 3; ++i) {
            IDrawPage* page = i == 0 ? dm->GetPage(0) : dm->InsertPage(i, 0xFFFFFFFFu);
            ASSERT_NE(page, nullptr);
            const float d = float(20 * i);
            Draw(page, L"pen", L"normalpen", {{100 + d, 100}, {150, 120 + d}, {200, 180}, {260 + d, 200}});
            Draw(page, L"pen", L"brushpen", {{300, 300 + d}, {320, 330}, {350 + d, 340}});
            Draw(page, L"shape", L"rectangle", {{50, 400}, {120 + d, 430}, {180, 500 + d}});
            if (i == 1) Picture(page, "photo.png", std::string("\x89PNG\r\n\x1a\n picture bytes", 23));
            UndoLast(page);
        }
    }

    // Every page as it is now, without reading anything back.
    std::vector<PageSeen> DescribeAllPages() {
        std::vector<PageSeen> pages;
        for (int i = 0; i < dm->GetPageCount(); ++i) pages.push_back(Describe(dm->GetPage(i)));
        return pages;
    }

    // Binds every page as the engine does (objects and records read back) and describes it.
    std::vector<PageSeen> ReadAllPages() {
        std::vector<PageSeen> pages;
        for (int i = 0; i < dm->GetPageCount(); ++i) {
            IDrawPage* page = dm->SelectPage(i, true);
            EXPECT_NE(page, nullptr) << i;
            if (!page) continue;
            ReadObjectsBack(*page, objects);
            ReadRecordsBack(*page, objects, commands);
            pages.push_back(Describe(page));
        }
        return pages;
    }

    static PageSeen Describe(IDrawPage* page) {
        PageSeen seen{page->GetPageID(), {}, Records(page, false), Records(page, true)};
        GraphicObjectList list;
        page->GetForegroundObjects(&list);
        for (IGraphicObject* o : list) seen.objects.push_back(Describe(o));
        return seen;
    }

    static ObjectSeen Describe(IGraphicObject* o) {
        ObjectSeen seen;
        o->GetType(seen.type);
        seen.id = o->GetID();
        o->GetBound(&seen.bound, 0);
        void* part = nullptr;
        if (o->GetInterface(L"Resource", &part) == 0) {
            std::wstring path;
            static_cast<IGraphicResObject*>(part)->GetResPath(path);
            for (wchar_t& c : path)
                if (c == L'\\') c = L'/';
            seen.resourceName = LocalPath(path).filename().string();
            seen.resourceBytes = ReadBytes(LocalPath(path));
        }
        return seen;
    }

    // Every command of one list, oldest first; the list is left as it was.
    static std::vector<RecordSeen> Records(IDrawPage* page, bool redo) {
        std::vector<ICommandObject*> popped;
        bool more = false;
        while (ICommandObject* c = redo ? page->Redo(&more) : page->Undo(&more, false)) popped.push_back(c);
        std::vector<RecordSeen> seen;
        for (auto it = popped.rbegin(); it != popped.rend(); ++it) {
            CommandData data{};
            RecordSeen record{(*it)->GetType(), -1};
            if ((*it)->GetData(&data) == 1 && data.object) record.objectId = data.object->GetID();
            seen.push_back(record);
            page->PushRecord(*it, 0, redo);
        }
        return seen;
    }

    IDocvault* dm = nullptr;
    IGraphicFactory* objects = nullptr;
    ICommandFactory* commands = nullptr;
    wbtesting::TempDir dir;
};

}  // namespace doctest_support
