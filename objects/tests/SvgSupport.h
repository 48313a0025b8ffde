#pragma once
// A page element in memory for the persistence tests.
#include <gtest/gtest.h>

#include <string>

#include "groundwork/Xml.h"
#include "interfaces/IXml.h"
#include "interfaces/PageObjects.h"

namespace pmtest {

class PageXml {
public:
    explicit PageXml(std::wstring folder = L"/doc/") {
        void* out = nullptr;
        EXPECT_EQ(Util::Common::CreateXmlObject(L"XmlStream", &out), 0);
        stream = static_cast<IXmlStream*>(out);
        stream->Create(L"page");
        context.stream = stream;
        context.element = stream->GetRoot();
        context.folder = std::move(folder);
        context.version = 0;
        context.modeFlags = 0;
        context.factory = nullptr;
    }
    ~PageXml() { stream->Release(); }
    PageXml(const PageXml&) = delete;
    PageXml& operator=(const PageXml&) = delete;

    // The page element's first child as text.
    std::wstring FirstElement() {
        XmlNode first = stream->GetFirstChild(stream->GetRoot());
        return first ? ElementText(first) : std::wstring();
    }
    std::wstring Whole() { return stream->GetXml(); }
    // A context whose current element is the page's first child, for reading it back.
    SvgIoContext ReadContext() {
        SvgIoContext read = context;
        read.element = stream->GetFirstChild(stream->GetRoot());
        return read;
    }
    void Load(const std::wstring& xml) {
        ASSERT_NE(stream->LoadXml(xml.c_str()), 0);
        context.element = stream->GetRoot();
    }

    IXmlStream* stream = nullptr;
    SvgIoContext context{};

private:
    std::wstring ElementText(XmlNode node);
};

}  // namespace pmtest
