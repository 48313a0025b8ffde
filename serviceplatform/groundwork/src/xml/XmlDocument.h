#pragma once
// The document behind the XML objects: a pugixml tree shared by every object and node reference that
// holds it. Node references go through one record per node, so a node that leaves the tree can be
// marked detached before pugixml frees it: a reference then reads as null instead of dangling.
#include <memory>
#include <string>
#include <unordered_map>

#include <pugixml.hpp>

#include "interfaces/IXml.h"

namespace groundwork::xml {

class XmlDocument;
using DocumentPtr = std::shared_ptr<XmlDocument>;

class XmlDocument : public std::enable_shared_from_this<XmlDocument> {
public:
    static DocumentPtr Make();  // null when memory runs out

    pugi::xml_document& tree() { return tree_; }

    // Parses wide text (its declared encoding is irrelevant); false leaves an empty tree.
    bool ParseText(const std::wstring& text);
    // Loads a file in UTF-8, UTF-16 or the encoding its declaration names; false leaves an empty tree.
    // `unreadable` is set when the file could not be read at all.
    bool LoadFile(const std::string& path, bool& unreadable);
    // The document as text in the encoding its declaration names (UTF-8 without one).
    bool Serialise(std::string& bytes) const;
    std::wstring ToWide() const;

    XmlNode Wrap(pugi::xml_node node);
    // Removes a child from its parent, detaching every reference into the removed subtree first.
    bool RemoveChild(pugi::xml_node parent, pugi::xml_node child);
    void RemoveAllChildren(pugi::xml_node node);

private:
    XmlDocument() = default;
    void DetachSubtree(pugi::xml_node node);
    std::string DeclaredEncoding() const;

    pugi::xml_document tree_;
    std::unordered_map<pugi::xml_node_struct*, std::weak_ptr<XmlNodeRef>> refs_;
};

// The record behind an XmlNode handed out by this library.
struct NodeRecord final : XmlNodeRef {
    explicit NodeRecord(DocumentPtr owner, pugi::xml_node_struct* n) : document(std::move(owner)) {
        node = n;
    }
    ~NodeRecord() = default;
    DocumentPtr document;
};

// The pugixml node behind a reference (empty for null or detached references).
pugi::xml_node NodeOf(const XmlNode& node);
// The document a reference belongs to (null for null references).
XmlDocument* DocumentOf(const XmlNode& node);

// Parse options: keep comments, processing instructions, the declaration and the doctype text, and
// reach nothing outside the text: no entity is resolved beyond the predefined and numeric ones.
inline constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi |
                                          pugi::parse_declaration | pugi::parse_doctype;

}  // namespace groundwork::xml
