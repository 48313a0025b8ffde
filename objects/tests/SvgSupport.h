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

    // The whole document as text.
    std::wstring Whole() { return stream->GetXml(); }
    // The page element as text, without the declaration.
    std::wstring Page() {
        std::wstring xml = stream->GetXml();
        const size_t end = xml.find(L"?>");
        return end == std::wstring::npos ? xml : xml.substr(end + 2);
    }
    // The page element's first child is the current element of the returned context.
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
};

}  // namespace pmtest
