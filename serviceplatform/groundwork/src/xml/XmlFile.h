/*
 * Both objects take their node operations from XmlObject and add what differs: how a document is
 * created, and how attributes and text are copied out. A CXmlFile can hand its document to a
 * CXmlStream, and the two then work on the same tree.
 */
#pragma once
// The two XML objects: a document bound to a file path and a document in memory.
#include <string>

#include "xml/XmlObject.h"

namespace groundwork::xml {

class CXmlStream final : public XmlObject<IXmlStream> {
public:
    CXmlStream() = default;
    // Shares the tree instead of copying it: an edit through the stream is seen by the file
    // object, and the tree outlives that object's Close.
    explicit CXmlStream(DocumentPtr shared) : XmlObject(std::move(shared)) {}

    void Release() override { delete this; }
    int Create(const wchar_t* rootName) override { return CreateWithRoot(rootName); }
    int GetAttributeBstr(XmlNode node, const wchar_t* name, std::wstring& out) override;
    int GetAttribute(XmlNode node, const wchar_t* name, wchar_t* buffer, const wchar_t* fallback) override;
    int GetText(XmlNode node, wchar_t* buffer) override;

private:
    // Private, so that the object can only live on the heap and end through Release.
    ~CXmlStream() = default;
};

class CXmlFile final : public XmlObject<IXmlFile> {
public:
    CXmlFile() = default;

    // Ends the object: callers release file objects like every other object.
    void Release() override { delete this; }
    int Create(const wchar_t* path, const wchar_t* rootName) override;
    void Save() override;
    int Close(bool save) override;
    int Open(const wchar_t* path) override;
    int Reload() override;
    int CopyTo(IXmlFile* target) override;
    IXmlStream* CreateStream() override;
    const wchar_t* GetFilePath() override { return path_.c_str(); }
    int IsOpen() override { return document_ ? 1 : 0; }
    int GetAttributeInt(XmlNode node, const wchar_t* name, int& out, int fallback) override;
    int GetAttributeString(XmlNode node, const wchar_t* name, std::wstring& out) override;
    int GetAttribute(XmlNode node, const wchar_t* name, wchar_t* buffer, const wchar_t* fallback) override;
    int GetText(XmlNode node, wchar_t* buffer) override;

private:
    ~CXmlFile() = default;
    bool SaveToPath();

    // Kept after Close, because Reload closes first and then opens this path again.
    std::wstring path_;
};

}  // namespace groundwork::xml
