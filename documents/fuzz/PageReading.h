#pragma once
// A page read back as the board engine reads it: the object factory and the command factory loaded by
// name, the page file's objects made from their elements' classes, the record file's commands from
// their types, everything drawn and written out again.
#include <filesystem>
#include <string>

#include "../src/page/Page.h"
#include "../src/page/PageFiles.h"
#include "interfaces/Commands.h"
#include "interfaces/PageObjects.h"
#include "oscore/Library.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "wbfuzz/FuzzInput.h"

namespace pagefuzz {

template <class Service>
Service* LoadService(const wchar_t* library, const wchar_t* className) {
    HMODULE module = os::LoadLibraryByName(library);
    auto entry = reinterpret_cast<IKernelService* (*)(const wchar_t*)>(os::GetEntryByOrdinal(module, 1));
    IKernelService* service = entry ? entry(className) : nullptr;
    wbfuzz::Require(service && service->Init() == 0, "the service library loads and starts");
    return static_cast<Service*>(service);
}

inline IGraphicFactory* Objects() {
    static IGraphicFactory* factory = [] {
        wbfuzz::Scratch();
        osui::InitUi();  // the engine paints on the user-interface thread of a running application
        return LoadService<IGraphicFactory>(L"pagemodel.dll", L"CGraphicFactory");
    }();
    return factory;
}

inline ICommandFactory* Commands() {
    static ICommandFactory* factory = LoadService<ICommandFactory>(L"actionmint.dll", L"CCommandFactory");
    return factory;
}

// The creator groups use for their children, as the engine hands it to the page background.
inline IGraphicObject* CreateObject(const wchar_t* category, const wchar_t* type) {
    return Objects()->Create(category, type);
}

// An empty document folder of its own, for one input (name: "doc" or "saved").
inline std::filesystem::path FreshFolder(const char* name) {
    const std::filesystem::path folder = wbfuzz::Scratch() / name;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::wstring Wide(const std::filesystem::path& path) {
    return os::FromUtf8(path.string());
}

// The engine's reading of the objects: the background from the root, then each classed element of the
// foreground made by the factory, read, and zoomed to the view.
inline void ReadObjects(docvault::CPage& page, float zoom) {
    SvgIoContext* front = page.GetFrontContext();
    if (!front || !front->stream) return;
    front->factory = Objects();
    IXmlStream* xml = front->stream;
    const XmlNode root = xml->GetRoot();
    if (!root) return;
    IGraphicObject* background = Objects()->Create(L"graphicpagebg", L"graphicpagebg");
    background->SetHostCallback(reinterpret_cast<void*>(&CreateObject), HOST_CALLBACK_OBJECT_CREATOR);
    SvgIoContext rootContext = *front;
    rootContext.element = root;
    background->ReadSvg(&rootContext);
    page.SetPageBackground(background);

    std::wstring kind;
    const bool elementIsForeground =
        front->element && xml->GetAttributeBstr(front->element, L"class", kind) && kind == L"foreground";
    const XmlNode foreground = elementIsForeground ? front->element : xml->FindChildByAttr(root, L"class", L"foreground");
    GraphicObjectList loaded;
    for (XmlNode node = foreground ? xml->GetFirstChild(foreground) : XmlNode(); node; node = xml->GetNextSibling(node)) {
        if (xml->IsTextNode(node) || !xml->GetAttributeBstr(node, L"class", kind) || kind.empty()) continue;
        IGraphicObject* object = Objects()->Create(kind.c_str(), kind.c_str());
        if (!object) continue;
        SvgIoContext one = *front;
        one.element = node;
        object->ReadSvg(&one);
        object->Zoom(zoom);
        loaded.push_back(object);
    }
    page.AddObjects(&loaded);
}

// The engine's reading of the records: each classed element under the two stacks made into a command.
inline void ReadRecords(docvault::CPage& page, float zoom) {
    SvgIoContext* records = page.GetRecordContext();
    if (!records || !records->stream) return;
    records->factory = Objects();
    IXmlStream* xml = records->stream;
    const XmlNode root = records->element ? records->element : xml->GetRoot();
    for (const auto& [stack, toRedo] : {std::pair{L"DEFAULT_RECORD", false}, std::pair{L"UNDO_RECORD", true}}) {
        const XmlNode list = root ? xml->SelectNode(root, stack) : XmlNode();
        for (XmlNode node = list ? xml->GetFirstChild(list) : XmlNode(); node; node = xml->GetNextSibling(node)) {
            if (xml->IsTextNode(node) || !xml->HasAttribute(node, L"class")) continue;
            LONG type = 0;
            xml->GetAttributeLong(node, L"class", type, 0);
            ICommandObject* command = Commands()->Create(type);
            if (!command) continue;
            if (command->Init() != 0) {
                command->Release();
                continue;
            }
            command->SetZoom(zoom);
            SvgIoContext one = *records;
            one.element = node;
            command->LoadFromXml(&one);
            if (page.PushRecord(command, 0, toRedo) == 0) command->Release();
        }
    }
}

// What the view does with a page: paint the background and every object, hit them, copy them.
inline void UseObjects(docvault::CPage& page) {
    osui::gfx::Bitmap canvas(128, 96);
    osui::gfx::Graphics g(&canvas);
    if (IGraphicObject* background = page.GetPageBackground()) background->Draw(&g, nullptr, 1);
    GraphicObjectList objects;
    page.GetAllObjects(&objects, false);
    for (IGraphicObject* object : objects) {
        object->Draw(&g, nullptr, 1);
        RECT bound{};
        object->GetBound(&bound, 0);
        object->HitTest(20, 20, 0);
        if (IGraphicObject* copy = object->Clone()) copy->Release();
    }
}

// Both files written again into a folder of their own; what was read must write back.
inline void SaveAgain(docvault::CPage& page) {
    const std::filesystem::path folder = FreshFolder("saved");
    wbfuzz::Require(page.SaveToFiles(docvault::CreatePageFrontFile(Wide(folder / "page1.svg").c_str()),
                                     docvault::CreatePageRecordFile(Wide(folder / "page1.rec").c_str()), 0) == 1,
                    "a page read back saves again");
}

}  // namespace pagefuzz
