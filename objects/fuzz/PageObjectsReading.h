#pragma once
// Page objects read from stored elements as the board engine reads them: the object factory loaded by
// name, each object made from its element's class, read, zoomed, painted, hit, copied and written again.
#include <filesystem>
#include <string>

#include "groundwork/Xml.h"
#include "interfaces/PageObjects.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "wbfuzz/Services.h"

namespace pagefuzz {

inline IGraphicFactory* Objects() {
    static IGraphicFactory* factory = [] {
        wbfuzz::Scratch();
        osui::InitUi();  // the engine paints on the user-interface thread of a running application
        return wbfuzz::LoadService<IGraphicFactory>(L"pagemodel.dll", L"CGraphicFactory");
    }();
    return factory;
}

// The creator groups use for their children, as the engine hands it to the page background.
inline IGraphicObject* CreateObject(const wchar_t* category, const wchar_t* type) {
    return Objects()->Create(category, type);
}

// An empty document folder of its own for one input.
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

// A stored file opened as the document does it, with a stream on it; empty when it does not parse.
class StoredXml {
public:
    explicit StoredXml(const std::filesystem::path& path) {
        Util::Common::CreateXmlObject(L"XmlFile", reinterpret_cast<void**>(&file_));
        if (file_ && file_->Open(Wide(path).c_str())) stream_ = file_->CreateStream();
    }
    ~StoredXml() {
        if (stream_) stream_->Release();
        if (file_) file_->Release();
    }
    StoredXml(const StoredXml&) = delete;
    StoredXml& operator=(const StoredXml&) = delete;
    IXmlStream* Stream() const { return stream_; }

private:
    IXmlFile* file_ = nullptr;
    IXmlStream* stream_ = nullptr;
};

// The engine's reading of a page: the background from the root, then each classed element of the
// foreground made by the factory, read, and zoomed to the view. The background comes first.
inline GraphicObjectList ReadPageObjects(SvgIoContext reading, XmlNode foreground, float zoom) {
    IXmlStream* xml = reading.stream;
    GraphicObjectList objects;
    IGraphicObject* background = Objects()->Create(L"graphicpagebg", L"graphicpagebg");
    background->SetHostCallback(reinterpret_cast<void*>(&CreateObject), HOST_CALLBACK_OBJECT_CREATOR);
    reading.element = xml->GetRoot();
    background->ReadSvg(&reading);
    objects.push_back(background);
    std::wstring kind;
    for (XmlNode node = foreground ? xml->GetFirstChild(foreground) : XmlNode(); node;
         node = xml->GetNextSibling(node)) {
        if (xml->IsTextNode(node) || !xml->GetAttributeBstr(node, L"class", kind) || kind.empty()) continue;
        IGraphicObject* object = Objects()->Create(kind.c_str(), kind.c_str());
        if (!object) continue;
        reading.element = node;
        object->ReadSvg(&reading);
        object->Zoom(zoom);
        objects.push_back(object);
    }
    return objects;
}

// What the view does with objects: paint, hit and copy them.
inline void UseObjects(const GraphicObjectList& objects) {
    osui::gfx::Bitmap canvas(128, 96);
    osui::gfx::Graphics g(&canvas);
    for (IGraphicObject* object : objects) {
        object->Draw(&g, nullptr, 1);
        RECT bound{};
        object->GetBound(&bound, 0);
        object->HitTest(20, 20, 0);
        if (IGraphicObject* copy = object->Clone()) copy->Release();
    }
}

// Every object written into a new document; what was read must write XML that parses again.
inline void WriteObjects(const GraphicObjectList& objects, const std::wstring& folder) {
    IXmlStream* out = nullptr;
    Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&out));
    wbfuzz::Require(out && out->Create(L"svg"), "a new document can be made");
    SvgIoContext writing{out, out->GetRoot(), folder, 2000, 0, Objects()};
    for (IGraphicObject* object : objects) object->WriteSvg(&writing);
    const std::wstring text = out->GetXml();
    wbfuzz::Require(out->LoadXml(text.c_str()) != 0, "written objects parse again");
    out->Release();
}

inline void ReleaseAll(GraphicObjectList& objects) {
    for (IGraphicObject* object : objects) object->Release();
    objects.clear();
}

}  // namespace pagefuzz
