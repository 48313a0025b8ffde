/*
 * Holds a pugixml tree, fills it from wide text or from a file, writes it back in its declared
 * encoding, and hands out references to its nodes. Wrap keeps one weak record per node in refs_,
 * and each record owns the document, so a reference keeps the tree alive without a cycle. Whatever
 * frees nodes has to run DetachSubtree first, because it needs the nodes still in place to find
 * their records. Parsing, loading and removing children all keep that order.
 */
#include "xml/XmlDocument.h"

#include <strings.h>
#include <cstring>
#include <fstream>
#include <new>
#include <vector>

#include "text/Encoding.h"

namespace groundwork::xml {

namespace {

class StringWriter final : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

private:
    std::string& out_;
};

class WideWriter final : public pugi::xml_writer {
public:
    explicit WideWriter(std::wstring& out) : out_(out) {}
    void write(const void* data, size_t size) override {
        // pugixml counts in bytes, also for wide output: with a 4-byte wchar_t, 40 bytes are 10
        // characters.
        out_.append(static_cast<const wchar_t*>(data), size / sizeof(wchar_t));
    }

private:
    std::wstring& out_;
};

// Raw output of what the document holds: a declaration only when it has one.
constexpr unsigned kSaveFormat = pugi::format_raw | pugi::format_no_declaration;

bool EqualsNoCase(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}
bool IsUtf16Name(const std::string& e) {
    return EqualsNoCase(e, "UTF-16") || EqualsNoCase(e, "UTF-16LE") || EqualsNoCase(e, "UNICODE");
}

// The encoding named in an XML declaration at the start of narrow bytes; empty when there is none.
std::string SniffDeclaredEncoding(std::string_view bytes) {
    if (bytes.substr(0, 5) != "<?xml") return {};
    const std::string_view head = bytes.substr(0, bytes.find("?>"));
    const size_t key = head.find("encoding");
    if (key == std::string_view::npos) return {};
    // The closing quote must be the same character as the opening one: encoding='GB2312' gives
    // GB2312, and a value left open gives an empty name.
    const size_t quote = head.find_first_of("\"'", key);
    if (quote == std::string_view::npos) return {};
    const size_t end = head.find(head[quote], quote + 1);
    if (end == std::string_view::npos) return {};
    return std::string(head.substr(quote + 1, end - quote - 1));
}

// Whether the bytes carry a byte-order mark or the zero bytes of UTF-16/32: pugixml tells those apart.
bool IsWideOrMarked(std::string_view b) {
    if (b.size() < 2) return false;
    const auto u0 = static_cast<unsigned char>(b[0]), u1 = static_cast<unsigned char>(b[1]);
    // An unmarked "<" is 3C 00 in little-endian UTF-16 and 00 3C in big-endian, so a zero in
    // either place tells it from narrow text.
    return (u0 == 0xEF && u1 == 0xBB) || (u0 == 0xFF && u1 == 0xFE) || (u0 == 0xFE && u1 == 0xFF) ||
           u0 == 0 || u1 == 0;
}

// The whole file in large reads (no size asked first: a directory or a pipe has none to trust).
std::string ReadWhole(std::ifstream& in) {
    std::string bytes;
    char chunk[32 * 1024];
    // The last read usually comes up short and fails, yet has delivered bytes, so gcount decides
    // too: 40000 bytes arrive as 32768 and then 7232.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        bytes.append(chunk, static_cast<size_t>(in.gcount()));
    return bytes;
}

}  // namespace

DocumentPtr XmlDocument::Make() {
    try {
        // The constructor is private, so make_shared could not reach it.
        return DocumentPtr(new XmlDocument);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool XmlDocument::ParseText(const std::wstring& text) {
    // load_buffer frees the old nodes, so references to them are detached while the tree still
    // stands.
    DetachSubtree(tree_);
    const pugi::xml_parse_result result =
        tree_.load_buffer(text.data(), text.size() * sizeof(wchar_t), kParseOptions, pugi::encoding_wchar);
    if (result) return true;
    // A failed parse can leave the nodes read so far; they are dropped.
    tree_.reset();
    return false;
}

bool XmlDocument::LoadFile(const std::string& path, bool& unreadable) {
    DetachSubtree(tree_);
    unreadable = false;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        unreadable = true;
        return false;
    }
    std::string bytes = ReadWhole(in);
    pugi::xml_encoding encoding = pugi::encoding_auto;
    if (!IsWideOrMarked(bytes)) {
        const std::string declared = SniffDeclaredEncoding(bytes);
        if (!declared.empty() && !text::IsUtf8Name(declared)) {
            std::string utf8;
            if (!text::Convert(bytes, declared.c_str(), "UTF-8", utf8, text::Unmappable::Fail)) return false;
            bytes.swap(utf8);
        }
        // The bytes are UTF-8 by now, but the declaration may still name the old encoding.
        // pugixml's own detection reads that name, and would decode converted ISO-8859-1 text a
        // second time, so the encoding is fixed here.
        encoding = pugi::encoding_utf8;
    }
    if (tree_.load_buffer(bytes.data(), bytes.size(), kParseOptions, encoding)) return true;
    tree_.reset();
    return false;
}

std::string XmlDocument::DeclaredEncoding() const {
    for (pugi::xml_node n = tree_.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_declaration) return n.attribute("encoding").value();
    return {};
}

bool XmlDocument::Serialise(std::string& bytes) const {
    bytes.clear();
    const std::string declared = DeclaredEncoding();
    StringWriter writer(bytes);
    if (declared.empty() || text::IsUtf8Name(declared)) {
        tree_.save(writer, PUGIXML_TEXT(""), kSaveFormat, pugi::encoding_utf8);
        return true;
    }
    if (IsUtf16Name(declared)) {
        tree_.save(writer, PUGIXML_TEXT(""), kSaveFormat | pugi::format_write_bom, pugi::encoding_utf16_le);
        return true;
    }
    // The way through UTF-8 is needed because character references can only be made from UTF-8
    // input.
    std::string utf8;
    StringWriter utf8Writer(utf8);
    tree_.save(utf8Writer, PUGIXML_TEXT(""), kSaveFormat, pugi::encoding_utf8);
    // Characters the declared encoding lacks are written as character references.
    return text::Convert(utf8, "UTF-8", declared.c_str(), bytes, text::Unmappable::CharRef);
}

std::wstring XmlDocument::ToWide() const {
    std::wstring out;
    WideWriter writer(out);
    tree_.save(writer, PUGIXML_TEXT(""), kSaveFormat, pugi::encoding_wchar);
    return out;
}

XmlNode XmlDocument::Wrap(pugi::xml_node node) {
    if (!node) return nullptr;
    pugi::xml_node_struct* key = node.internal_object();
    std::weak_ptr<XmlNodeRef>& slot = refs_[key];
    // A live record is shared, so that marking it detached reaches every reference to the node.
    if (auto existing = slot.lock()) return XmlNode(std::move(existing));
    auto record = std::make_shared<NodeRecord>(shared_from_this(), key);
    slot = record;
    return XmlNode(std::move(record));
}

void XmlDocument::DetachSubtree(pugi::xml_node node) {
    if (refs_.empty()) return;
    std::vector<pugi::xml_node> pending{node};
    while (!pending.empty()) {
        pugi::xml_node n = pending.back();
        pending.pop_back();
        if (auto found = refs_.find(n.internal_object()); found != refs_.end()) {
            if (auto ref = found->second.lock()) ref->node = nullptr;
            // The entry has to go as well: pugixml may reuse the address for a new node, and Wrap
            // would then hand out the old, detached record for it.
            refs_.erase(found);
        }
        for (pugi::xml_node child = n.first_child(); child; child = child.next_sibling())
            pending.push_back(child);
    }
}

bool XmlDocument::RemoveChild(pugi::xml_node parent, pugi::xml_node child) {
    if (child.parent() != parent) return false;
    DetachSubtree(child);
    // pugixml frees a subtree recursively; taking it apart from the leaves up keeps deep documents off
    // the stack.
    for (pugi::xml_node at = child;;) {
        while (pugi::xml_node last = at.last_child()) at = last;
        // The walk is back at `child` and nothing is left below it; it is removed last, from its
        // own parent.
        if (at == child) break;
        pugi::xml_node up = at.parent();
        up.remove_child(at);
        at = up;
    }
    return parent.remove_child(child);
}

void XmlDocument::RemoveAllChildren(pugi::xml_node node) {
    while (pugi::xml_node last = node.last_child()) RemoveChild(node, last);
}

pugi::xml_node NodeOf(const XmlNode& node) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node.get()));
}

// The cast holds only for references made by Wrap, whose records are NodeRecords. The result is a
// plain pointer, good as long as something still owns the document. A detached reference gives
// null here as well.
XmlDocument* DocumentOf(const XmlNode& node) {
    if (!node.get()) return nullptr;
    return static_cast<NodeRecord*>(node.ref().get())->document.get();
}

}  // namespace groundwork::xml
