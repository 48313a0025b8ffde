#pragma once
// The operations IXmlFile and IXmlStream share, written once for both interfaces.
#include <string>

#include "interfaces/IXml.h"
#include "xml/XmlDocument.h"

namespace groundwork::xml {

// A node argument resolved to its document and pugixml node.
struct Target {
    XmlDocument* document = nullptr;
    pugi::xml_node node;
};

template <class Interface>
class XmlObject : public Interface {
public:
    LONG Init() override { return 0; }
    std::wstring GetXml() override;
    XmlNode GetNextSibling(XmlNode node) override;
    XmlNode FindNextSiblingByAttr(XmlNode node, const wchar_t* name, const wchar_t* value) override;
    XmlNode FindNextSiblingByAttrs(XmlNode node, const wchar_t* name1, const wchar_t* value1,
                                   const wchar_t* name2, const wchar_t* value2) override;
    XmlNode FindChildByAttrLong(XmlNode parent, const wchar_t* name, LONG value) override;
    XmlNode FindChildByAttr(XmlNode parent, const wchar_t* name, const wchar_t* value) override;
    XmlNode FindChildByAttrs(XmlNode parent, const wchar_t* name1, const wchar_t* value1,
                             const wchar_t* name2, const wchar_t* value2) override;
    int HasAttribute(XmlNode node, const wchar_t* name) override;
    XmlNode GetFirstChild(XmlNode parent) override;
    XmlNode FindChildByAttrSkipText(XmlNode parent, const wchar_t* name, const wchar_t* value) override;
    int GetAttributeCount(XmlNode node) override;
    int GetAttributeName(XmlNode node, int index, wchar_t* buffer) override;
    int IsTextNode(XmlNode node) override;
    int HasText(XmlNode node) override;
    int RemoveAllChildren(XmlNode node) override;
    int RemoveChildByPath(XmlNode node, const wchar_t* xpath) override;
    XmlNode AddChild(XmlNode parent, const wchar_t* name, const wchar_t* text) override;
    int RemoveNode(XmlNode node, bool viaDocument) override;
    XmlNode GetLastChild(XmlNode parent) override;
    int SetTextLong(XmlNode node, LONG value) override;
    int SetText(XmlNode node, const wchar_t* text) override;
    int RemoveText(XmlNode node) override;
    int RemoveAttribute(XmlNode node, const wchar_t* name) override;
    int AddAttribute(XmlNode node, const wchar_t* name, const wchar_t* value) override;
    int SetAttributeFloat(XmlNode node, const wchar_t* name, float value, bool create) override;
    int SetAttributeInt(XmlNode node, const wchar_t* name, int value, bool create) override;
    int SetAttributeLong(XmlNode node, const wchar_t* name, LONG value, bool create) override;
    int SetAttribute(XmlNode node, const wchar_t* name, const wchar_t* value, bool create) override;
    int GetAttributeFloat(XmlNode node, const wchar_t* name, float& out, float fallback) override;
    int GetAttributeLong(XmlNode node, const wchar_t* name, LONG& out, LONG fallback) override;
    XmlNode GetPrevSibling(XmlNode node) override;
    XmlNode GetParent(XmlNode node) override;
    int GetChildCount(XmlNode node) override;
    int ReleaseNode(XmlNode& node, LONG unused) override;
    int GetTextLong(XmlNode node, LONG& out) override;
    int GetTextString(XmlNode node, std::wstring& out) override;
    int GetChildTextLong(XmlNode node, const wchar_t* xpath, LONG& out) override;
    int GetChildText(XmlNode node, const wchar_t* xpath, wchar_t* buffer) override;
    XmlNode SelectNode(XmlNode node, const wchar_t* xpath) override;
    int HasChildElement(XmlNode node) override;
    int IsRoot(XmlNode node) override;
    int LoadXml(const wchar_t* text) override;
    XmlNode GetRoot() override;
    int GetNodeName(XmlNode node, wchar_t* buffer) override;

protected:
    XmlObject() = default;
    explicit XmlObject(DocumentPtr document) : document_(std::move(document)) {}
    ~XmlObject() = default;

    // A fresh document in place of the one held (other holders keep theirs). False without memory.
    bool NewDocument();
    // A new document of the declaration and one empty root element; 1 when it parsed.
    int CreateWithRoot(const wchar_t* rootName);
    // The attribute text; false for a null node, an empty name, a missing attribute or a node without
    // attributes.
    bool ReadAttribute(XmlNode node, const wchar_t* name, std::wstring& out);
    // The node's text copied into a buffer; false when it has none.
    bool CopyText(XmlNode node, wchar_t* buffer);
    // The attribute into a buffer of `capacity` characters, the fallback first (GetAttribute of both).
    int CopyAttribute(XmlNode node, const wchar_t* name, wchar_t* buffer, const wchar_t* fallback,
                      size_t capacity, size_t longest);

    DocumentPtr document_;

private:
    Target ParentOrRoot(const XmlNode& node) const;
    int AddAttributeTo(Target target, const wchar_t* name, const wchar_t* value);
    // From `first` on, the first sibling with attribute name1 = value1 that also has name2 = value2.
    XmlNode WithSecondAttr(XmlNode first, const wchar_t* name1, const wchar_t* value1, const wchar_t* name2,
                           const wchar_t* value2);
};

}  // namespace groundwork::xml
