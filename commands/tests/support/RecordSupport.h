/*
 * Gives a command test its surroundings and turns results into text that one string can be
 * compared with. A RecordDocument owns the stream and the object factory, and its context points
 * at both, so records are written and read below one root. Factory() gives the single shared
 * command factory, and DescribeData calls GetData and joins the parts through the smaller text
 * functions.
 */
#pragma once
// An in-memory XML document with a context over its root, the command factory of the library under
// test, and a text form of what a command hands out through GetData.
#include <gtest/gtest.h>

// The tests fill records with designated initialisers and leave the other fields zero.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <string>

#include "TestObject.h"
#include "actionmint/CommandFactory.h"
#include "groundwork/Xml.h"
#include "interfaces/Commands.h"

namespace testobjects {

class RecordDocument {
public:
    RecordDocument() {
        Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&stream_));
        stream_->Create(L"records");
        context_.stream = stream_;
        context_.element = stream_->GetRoot();
        context_.version = 2000;
        context_.factory = &factory_;
    }
    ~RecordDocument() { stream_->Release(); }
    // context_ points at factory_ inside this object and the destructor releases stream_, so a
    // copy would point into the other document and release the stream twice.
    RecordDocument(const RecordDocument&) = delete;
    RecordDocument& operator=(const RecordDocument&) = delete;

    SvgIoContext* context() { return &context_; }
    IXmlStream* stream() { return stream_; }
    // The text of everything under the root.
    std::wstring Records() {
        const std::wstring xml = stream_->GetXml();
        const size_t begin = xml.find(L"<records>");
        const size_t end = xml.rfind(L"</records>");
        if (begin == std::wstring::npos || end == std::wstring::npos) return {};
        // The 9 is the length of "<records>": for "<records><g/></records>" begin is 0 and end is
        // 13, so 4 characters from position 9 give "<g/>".
        return xml.substr(begin + 9, end - begin - 9);
    }
    void Load(const std::wstring& records) {
        stream_->LoadXml((L"<records>" + records + L"</records>").c_str());
        context_.element = stream_->GetRoot();
    }
    // The context stays on the root. TestObject::ReadSvg takes attributes from the context's
    // element itself, so that must be set to this node before a record is read into an object.
    XmlNode FirstRecord() { return stream_->GetFirstChild(stream_->GetRoot()); }

private:
    IXmlStream* stream_ = nullptr;
    TestFactory factory_;
    SvgIoContext context_{};
};

inline ICommandFactory* Factory() {
    // Made and initialised on the first call, then shared by every caller in the process.
    static ICommandFactory* factory = [] {
        auto* f = static_cast<ICommandFactory*>(CreateClassInstance(L"CCommandFactory"));
        f->Init();
        return f;
    }();
    return factory;
}

inline std::wstring Join(const IdList& ids) {
    std::wstring out;
    for (int32_t id : ids) out += (out.empty() ? L"" : L",") + std::to_wstring(id);
    return out;
}

inline std::wstring Describe(const GraphicObjectList& objects) {
    std::wstring out;
    for (IGraphicObject* o : objects) {
        std::wstring type;
        o->GetType(type);
        out += (out.empty() ? L"" : L",") + type + L"#" + std::to_wstring(o->GetID());
    }
    return out;
}

inline std::wstring Describe(const PointFList& points) {
    std::wstring out;
    for (const auto& p : points) out += std::to_wstring(p.X) + L":" + std::to_wstring(p.Y) + L" ";
    return out;
}

inline std::wstring DescribeLink(const ShapeLinkRecord* link) {
    if (!link) return L"none";
    std::u16string path;
    // Unit 0 is the jump number, so the path starts at unit 1 and ends at the first zero or at
    // unit 1023. Jump 2 with path "ab" gives "2|ab".
    for (size_t i = 1; i < 1024 && link->units[i]; ++i) path.push_back(link->units[i]);
    return std::to_wstring(link->units[0]) + L"|" + std::wstring(path.begin(), path.end());
}

// Everything GetData hands out, as text.
inline std::wstring DescribeData(ICommandObject* command) {
    CommandData data{};
    ShapeEditData edit{};
    // The command fills the edit record through this pointer. Both records start zeroed, so a
    // pointer the command leaves alone stays null and adds no text.
    data.shapeEdit = &edit;
    data.index = -1;
    if (!command->GetData(&data)) return L"no data";
    std::wstring out = L"id=" + std::to_wstring(data.id) + L" locked=" + std::to_wstring(data.locked);
    if (data.ids) out += L" ids=" + Join(*data.ids);
    if (data.orders) out += L" orders=" + Join(*data.orders);
    if (data.objects) out += L" objects=" + Describe(*data.objects);
    if (data.newObjects) out += L" new=" + Describe(*data.newObjects);
    if (data.object) out += L" object=" + Describe(GraphicObjectList{data.object});
    if (data.transform) {
        const TransformState& t = *data.transform;
        out += L" transform=" + std::to_wstring(t.offsetX) + L"," + std::to_wstring(t.offsetY) + L"," +
               std::to_wstring(t.scaleX) + L"," + std::to_wstring(t.scaleY) + L"," + std::to_wstring(t.angle) +
               L"," + std::to_wstring(t.centreX) + L"," + std::to_wstring(t.centreY);
    }
    if (edit.oldPoints) out += L" old=" + Describe(*edit.oldPoints);
    if (edit.newPoints) out += L" newpts=" + Describe(*edit.newPoints);
    // One set field is enough to print all three, so mode 1 without links gives "links=none/none
    // mode=1".
    if (edit.oldLink || edit.newLink || edit.mode)
        out += L" links=" + DescribeLink(edit.oldLink) + L"/" + DescribeLink(edit.newLink) + L" mode=" +
               std::to_wstring(edit.mode);
    return out;
}

inline ShapeLinkRecord MakeLink(int jump, const std::u16string& path) {
    ShapeLinkRecord link{};
    link.units[0] = static_cast<char16_t>(jump);
    // The path must fit behind the jump number with a unit to spare, because the zero that ends it
    // comes from the zeroed record.
    std::copy(path.begin(), path.end(), link.units + 1);
    return link;
}

}  // namespace testobjects
