#pragma once
// XML documents bound to a file (IXmlFile) or held in memory (IXmlStream), made by
// Util::Common::CreateXmlObject or groundwork's CreateClassInstance.
//
// Ownership:
// - Nodes are XmlNode values: counted references. Every copy holds the node and keeps its whole document
//   alive, also after the object that gave it is closed or ended. A node removed from its document is
//   detached: every reference to it then reads as null. ReleaseNode only drops the caller's reference.
// - Texts come back as std::wstring values or into the caller's std::wstring; the caller owns them.
//   The one pointer handed out, GetFilePath, belongs to the file object and stays valid until the next
//   successful Create or Open or the object's end.
// - Buffer arguments (wchar_t*) must hold kXmlBufferChars characters; longer texts are cut there and
//   stay terminated. The stream's GetAttribute buffer must hold kXmlStreamAttributeChars.
// - Both objects are ended with Release(). No operation throws: failures give 0 or a null node.
// - Null stands for the document element where an operation says "parent or root".
#include <cstddef>
#include <memory>
#include <string>

#include "interfaces/IKernelService.h"
#include "oscore/WinTypes.h"

inline constexpr size_t kXmlBufferChars = 260;
inline constexpr size_t kXmlStreamAttributeChars = 10241;

// The shared part of a node reference; the document library derives its own record from it.
struct XmlNodeRef {
    void* node = nullptr;  // null once the node has left its document

protected:
    ~XmlNodeRef() = default;
};

class XmlNode {
public:
    XmlNode() = default;
    XmlNode(std::nullptr_t) {}
    explicit XmlNode(std::shared_ptr<XmlNodeRef> ref) : ref_(std::move(ref)) {}

    explicit operator bool() const { return get() != nullptr; }
    void* get() const { return ref_ ? ref_->node : nullptr; }
    const std::shared_ptr<XmlNodeRef>& ref() const { return ref_; }
    void reset() { ref_.reset(); }
    // The same node, whichever reference reached it.
    friend bool operator==(const XmlNode& a, const XmlNode& b) { return a.get() == b.get(); }

private:
    std::shared_ptr<XmlNodeRef> ref_;
};

class IXmlStream;

class IXmlFile : public IKernelService {
public:
    // slot 0 Init() gives 0; slot 1 Release() ends the object.
    virtual int Create(const wchar_t* path, const wchar_t* rootName) = 0;  // 2: new document, written at once
    virtual void Save() = 0;                                               // 3
    virtual int Close(bool save) = 0;                                      // 4: 0 without a document
    virtual int Open(const wchar_t* path) = 0;                             // 5
    virtual int LoadXml(const wchar_t* text) = 0;                          // 6
    virtual int Reload() = 0;                                              // 7
    virtual int CopyTo(IXmlFile* target) = 0;                              // 8
    virtual IXmlStream* CreateStream() = 0;            // 9: shares this document; null without one
    virtual std::wstring GetXml() = 0;                 // 10
    virtual XmlNode GetNextSibling(XmlNode node) = 0;  // 11: null when the next one is text
    virtual XmlNode FindNextSiblingByAttr(XmlNode node, const wchar_t* name, const wchar_t* value) = 0;  // 12
    virtual XmlNode FindNextSiblingByAttrs(XmlNode node, const wchar_t* name1, const wchar_t* value1,
                                           const wchar_t* name2, const wchar_t* value2) = 0;         // 13
    virtual XmlNode FindChildByAttrLong(XmlNode parent, const wchar_t* name, LONG value) = 0;        // 14
    virtual XmlNode FindChildByAttr(XmlNode parent, const wchar_t* name, const wchar_t* value) = 0;  // 15
    virtual XmlNode FindChildByAttrs(XmlNode parent, const wchar_t* name1, const wchar_t* value1,
                                     const wchar_t* name2, const wchar_t* value2) = 0;  // 16
    virtual const wchar_t* GetFilePath() = 0;                                           // 17
    virtual int HasAttribute(XmlNode node, const wchar_t* name) = 0;                    // 18
    virtual XmlNode GetFirstChild(XmlNode parent) = 0;  // 19: passes over a text node
    virtual XmlNode FindChildByAttrSkipText(XmlNode parent, const wchar_t* name,
                                            const wchar_t* value) = 0;                                   // 20
    virtual int IsOpen() = 0;                                                                            // 21
    virtual int GetAttributeCount(XmlNode node) = 0;                                                     // 22
    virtual int GetAttributeName(XmlNode node, int index, wchar_t* buffer) = 0;                          // 23
    virtual int IsTextNode(XmlNode node) = 0;                                                            // 24
    virtual int HasText(XmlNode node) = 0;                                                               // 25
    virtual int RemoveAllChildren(XmlNode node) = 0;                                                     // 26
    virtual int RemoveChildByPath(XmlNode node, const wchar_t* xpath) = 0;                               // 27
    virtual XmlNode AddChild(XmlNode parent, const wchar_t* name, const wchar_t* text) = 0;              // 28
    virtual int RemoveNode(XmlNode node, bool viaDocument) = 0;                                          // 29
    virtual XmlNode GetLastChild(XmlNode parent) = 0;                                                    // 30
    virtual int SetTextLong(XmlNode node, LONG value) = 0;                                               // 31
    virtual int SetText(XmlNode node, const wchar_t* text) = 0;                                          // 32
    virtual int RemoveText(XmlNode node) = 0;                                                            // 33
    virtual int RemoveAttribute(XmlNode node, const wchar_t* name) = 0;                                  // 34
    virtual int AddAttribute(XmlNode node, const wchar_t* name, const wchar_t* value) = 0;               // 35
    virtual int SetAttributeFloat(XmlNode node, const wchar_t* name, float value, bool create) = 0;      // 36
    virtual int SetAttributeInt(XmlNode node, const wchar_t* name, int value, bool create) = 0;          // 37
    virtual int SetAttributeLong(XmlNode node, const wchar_t* name, LONG value, bool create) = 0;        // 38
    virtual int SetAttribute(XmlNode node, const wchar_t* name, const wchar_t* value, bool create) = 0;  // 39
    virtual int GetAttributeFloat(XmlNode node, const wchar_t* name, float& out, float fallback) = 0;    // 40
    virtual int GetAttributeInt(XmlNode node, const wchar_t* name, int& out, int fallback) = 0;          // 41
    virtual int GetAttributeLong(XmlNode node, const wchar_t* name, LONG& out, LONG fallback) = 0;       // 42
    virtual int GetAttributeString(XmlNode node, const wchar_t* name, std::wstring& out) = 0;            // 43
    virtual int GetAttribute(XmlNode node, const wchar_t* name, wchar_t* buffer,
                             const wchar_t* fallback) = 0;           // 44
    virtual XmlNode GetPrevSibling(XmlNode node) = 0;                // 45: passes over a text node
    virtual XmlNode GetParent(XmlNode node) = 0;                     // 46
    virtual int GetChildCount(XmlNode node) = 0;                     // 47: text nodes not counted
    virtual int ReleaseNode(XmlNode& node, LONG unused) = 0;         // 48: drops the reference; 0
    virtual int GetTextLong(XmlNode node, LONG& out) = 0;            // 49
    virtual int GetTextString(XmlNode node, std::wstring& out) = 0;  // 50: always 0
    virtual int GetText(XmlNode node, wchar_t* buffer) = 0;          // 51
    virtual int GetChildTextLong(XmlNode node, const wchar_t* xpath, LONG& out) = 0;    // 52
    virtual int GetChildText(XmlNode node, const wchar_t* xpath, wchar_t* buffer) = 0;  // 53
    virtual XmlNode SelectNode(XmlNode node, const wchar_t* xpath) = 0;                 // 54
    virtual int HasChildElement(XmlNode node) = 0;                                      // 55
    virtual int IsRoot(XmlNode node) = 0;                                               // 56
    virtual XmlNode GetRoot() = 0;                                                      // 57
    virtual int GetNodeName(XmlNode node, wchar_t* buffer) = 0;                         // 58

protected:
    ~IXmlFile() = default;
};

class IXmlStream : public IKernelService {
public:
    // slot 0 Init() gives 0; slot 1 Release() ends the stream.
    virtual std::wstring GetXml() = 0;                                                                   // 2
    virtual XmlNode GetNextSibling(XmlNode node) = 0;                                                    // 3
    virtual XmlNode FindNextSiblingByAttr(XmlNode node, const wchar_t* name, const wchar_t* value) = 0;  // 4
    virtual XmlNode FindNextSiblingByAttrs(XmlNode node, const wchar_t* name1, const wchar_t* value1,
                                           const wchar_t* name2, const wchar_t* value2) = 0;         // 5
    virtual XmlNode FindChildByAttrLong(XmlNode parent, const wchar_t* name, LONG value) = 0;        // 6
    virtual XmlNode FindChildByAttr(XmlNode parent, const wchar_t* name, const wchar_t* value) = 0;  // 7
    virtual XmlNode FindChildByAttrs(XmlNode parent, const wchar_t* name1, const wchar_t* value1,
                                     const wchar_t* name2, const wchar_t* value2) = 0;  // 8
    virtual int HasAttribute(XmlNode node, const wchar_t* name) = 0;                    // 9
    virtual XmlNode GetFirstChild(XmlNode parent) = 0;                                  // 10
    virtual XmlNode FindChildByAttrSkipText(XmlNode parent, const wchar_t* name,
                                            const wchar_t* value) = 0;                                   // 11
    virtual int GetAttributeCount(XmlNode node) = 0;                                                     // 12
    virtual int GetAttributeName(XmlNode node, int index, wchar_t* buffer) = 0;                          // 13
    virtual int IsTextNode(XmlNode node) = 0;                                                            // 14
    virtual int HasText(XmlNode node) = 0;                                                               // 15
    virtual int RemoveAllChildren(XmlNode node) = 0;                                                     // 16
    virtual int RemoveChildByPath(XmlNode node, const wchar_t* xpath) = 0;                               // 17
    virtual XmlNode AddChild(XmlNode parent, const wchar_t* name, const wchar_t* text) = 0;              // 18
    virtual int RemoveNode(XmlNode node, bool viaDocument) = 0;                                          // 19
    virtual XmlNode GetLastChild(XmlNode parent) = 0;                                                    // 20
    virtual int SetTextLong(XmlNode node, LONG value) = 0;                                               // 21
    virtual int SetText(XmlNode node, const wchar_t* text) = 0;                                          // 22
    virtual int RemoveText(XmlNode node) = 0;                                                            // 23
    virtual int RemoveAttribute(XmlNode node, const wchar_t* name) = 0;                                  // 24
    virtual int AddAttribute(XmlNode node, const wchar_t* name, const wchar_t* value) = 0;               // 25
    virtual int SetAttributeFloat(XmlNode node, const wchar_t* name, float value, bool create) = 0;      // 26
    virtual int SetAttributeInt(XmlNode node, const wchar_t* name, int value, bool create) = 0;          // 27
    virtual int SetAttributeLong(XmlNode node, const wchar_t* name, LONG value, bool create) = 0;        // 28
    virtual int SetAttribute(XmlNode node, const wchar_t* name, const wchar_t* value, bool create) = 0;  // 29
    virtual int GetAttributeFloat(XmlNode node, const wchar_t* name, float& out, float fallback) = 0;    // 30
    virtual int GetAttributeLong(XmlNode node, const wchar_t* name, LONG& out, LONG fallback) = 0;       // 31
    // 32: 1 and the whole attribute text; 0 for a null node, an empty name or a missing attribute.
    virtual int GetAttributeBstr(XmlNode node, const wchar_t* name, std::wstring& out) = 0;
    // 33: a text longer than 10240 characters is not copied: the buffer keeps the fallback and the
    // result is the text's length.
    virtual int GetAttribute(XmlNode node, const wchar_t* name, wchar_t* buffer, const wchar_t* fallback) = 0;
    virtual XmlNode GetPrevSibling(XmlNode node) = 0;                                 // 34
    virtual XmlNode GetParent(XmlNode node) = 0;                                      // 35
    virtual int GetChildCount(XmlNode node) = 0;                                      // 36
    virtual int ReleaseNode(XmlNode& node, LONG unused) = 0;                          // 37
    virtual int GetTextLong(XmlNode node, LONG& out) = 0;                             // 38
    virtual int GetTextString(XmlNode node, std::wstring& out) = 0;                   // 39: always 0
    virtual int GetText(XmlNode node, wchar_t* buffer) = 0;                           // 40: copies; always 0
    virtual int GetChildTextLong(XmlNode node, const wchar_t* xpath, LONG& out) = 0;  // 41
    virtual int GetChildText(XmlNode node, const wchar_t* xpath, wchar_t* buffer) = 0;  // 42
    virtual XmlNode SelectNode(XmlNode node, const wchar_t* xpath) = 0;                 // 43
    virtual int HasChildElement(XmlNode node) = 0;                                      // 44
    virtual int IsRoot(XmlNode node) = 0;                                               // 45
    virtual int Create(const wchar_t* rootName) = 0;                                    // 46
    virtual int LoadXml(const wchar_t* text) = 0;                                       // 47
    virtual XmlNode GetRoot() = 0;                                                      // 48
    virtual int GetNodeName(XmlNode node, wchar_t* buffer) = 0;                         // 49

protected:
    ~IXmlStream() = default;
};
