/*
 * Implements the reading, searching and editing of nodes that both XML objects share. A call
 * resolves the reference it is given into a document and a raw pugixml node, works on that, and
 * wraps a resulting node through the document so that it can be detached later. A null reference
 * stands for the root element in the child lookups and in AddAttribute, while elsewhere it mostly
 * makes the call fail. The raw nodes are used within one call only, since an edit may free them.
 * Safely turns exceptions into the fallback result of the call.
 */
#include "xml/XmlObject.h"

#include <algorithm>
#include <exception>

#include "oscore/Text.h"
#include "svg/Numbers.h"
#include "tracebook/Tracebook.h"

namespace groundwork::xml {

namespace {

constexpr const char* kModule = "XmlObject";
constexpr const char* kSource = "Platform\\XmlObject";

void LogFailure(int line, const char* what) {
    LogError(kModule, kSource, line, "%s", what);
}

// No exception leaves an XML operation: a failure of the document library becomes the fallback result.
template <class R, class F>
R Safely(R fallback, F&& body) noexcept {
    // The type of the fallback fixes the result type, so each return in the body has to convert to
    // it.
    try {
        return body();
    } catch (const std::exception& e) {
        LogError(kModule, kSource, __LINE__, "document operation failed: %s", e.what());
    } catch (...) {
        LogError(kModule, kSource, __LINE__, "document operation failed");
    }
    return fallback;
}

// CDATA is not text in this sense: the sibling and child lookups treat it like any other node.
bool IsText(pugi::xml_node n) {
    return n.type() == pugi::node_pcdata;
}
// In pugixml the XML declaration carries attributes just as an element does, for example its
// encoding.
bool HasAttributeMap(pugi::xml_node n) {
    return n.type() == pugi::node_element || n.type() == pugi::node_declaration;
}
bool IsAsciiLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}
// Also catches null and empty names, as the terminator is no letter. It is stricter than XML,
// which would allow "_id".
bool LetterFirst(const wchar_t* name) {
    return name && IsAsciiLetter(name[0]);
}

// Letter first, then name characters: the library itself would write any name, even one that breaks
// the document.
bool IsXmlName(const wchar_t* name) {
    if (!LetterFirst(name)) return false;
    for (const wchar_t* p = name + 1; *p; ++p) {
        const wchar_t c = *p;
        // Everything from 0x80 up is let through unchecked. "a:b-1" passes, "a b" fails at the
        // space.
        if (!(IsAsciiLetter(c) || (c >= L'0' && c <= L'9') || c == L'-' || c == L'_' || c == L'.' ||
              c == L':' || c >= 0x80))
            return false;
    }
    return true;
}

std::string Narrow(const wchar_t* text) {
    return text ? os::ToUtf8(text) : std::string();
}
std::wstring Wide(const char* text) {
    return os::FromUtf8(text ? text : "");
}

std::wstring NodeName(pugi::xml_node n) {
    // pugixml has no names for text, comments and the document itself, so they get the fixed names
    // the DOM uses.
    switch (n.type()) {
        case pugi::node_pcdata:
            return L"#text";
        case pugi::node_cdata:
            return L"#cdata-section";
        case pugi::node_comment:
            return L"#comment";
        case pugi::node_document:
            return L"#document";
        case pugi::node_declaration:
            return L"xml";
        default:
            return Wide(n.name());
    }
}

// The text of a node: its own value for character data, else all text below it in document order.
std::wstring NodeText(pugi::xml_node n) {
    switch (n.type()) {
        case pugi::node_pcdata:
        case pugi::node_cdata:
        case pugi::node_comment:
        case pugi::node_pi:
            return Wide(n.value());
        case pugi::node_element:
        case pugi::node_document: {
            // pugixml's walker is iterative, so deep documents cannot exhaust the stack.
            struct Collector final : pugi::xml_tree_walker {
                std::string text;
                bool for_each(pugi::xml_node& d) override {
                    // Comments and processing instructions below an element are left out:
                    // <a>x<b>y</b><!--c-->z</a> gives "xyz".
                    if (d.type() == pugi::node_pcdata || d.type() == pugi::node_cdata) text += d.value();
                    return true;
                }
            } collector;
            n.traverse(collector);
            return Wide(collector.text.c_str());
        }
        // The declaration and the doctype count as having no text.
        default:
            return {};
    }
}

void CopyOut(const std::wstring& text, wchar_t* buffer, size_t capacity) {
    os::CopyToBuffer(text, buffer, capacity);
}

// True unless the node is empty or holds one text node alone: <a>t</a> is false, <a>t<b/></a> is
// true. Any node that is not text will do, so a single comment is enough.
bool HasChildElementNode(pugi::xml_node n) {
    pugi::xml_node first = n.first_child();
    if (!first) return false;
    return !IsText(first) || first.next_sibling();
}

// Null and detached references both give an empty node, so callers need to test only t.node.
Target Resolve(const XmlNode& node) {
    return {DocumentOf(node), NodeOf(node)};
}
XmlNode WrapIn(XmlDocument* document, pugi::xml_node n) {
    return document ? document->Wrap(n) : nullptr;
}

std::wstring Decimal(long long value) {
    std::wstring text;
    svg::AppendInt(text, value);
    return text;
}

// First sibling from `start` on whose attribute `name` is exactly `value`; text nodes passed over when
// asked. A node without attributes ends the search as a failure.
XmlNode SearchSiblings(XmlDocument* document, pugi::xml_node start, const wchar_t* name, const wchar_t* value,
                       bool skipText) {
    const std::string wantedName = Narrow(name), wantedValue = Narrow(value);
    for (pugi::xml_node n = start; n; n = n.next_sibling()) {
        if (skipText && IsText(n)) continue;
        // Comments and CDATA end the search here, and so does text unless it is skipped; a match
        // further on is not reached.
        if (!HasAttributeMap(n)) {
            LogFailure(__LINE__, "attribute search met a node without attributes");
            return nullptr;
        }
        pugi::xml_attribute a = n.attribute(wantedName.c_str());
        // The test of `a` matters when the wanted value is empty: a missing attribute also reads
        // as "", but must not match.
        if (a && wantedValue == a.value()) return WrapIn(document, n);
    }
    return nullptr;
}

}  // namespace

// Lets a null reference stand for the root element. Without a document or a root the node comes
// back empty, which callers have to check.
template <class I>
Target XmlObject<I>::ParentOrRoot(const XmlNode& node) const {
    if (node.ref()) return Resolve(node);  // a detached node stays null, never the root
    if (!document_) return {};
    return {document_.get(), document_->tree().document_element()};
}

// Replaces the document of this object only. The old one lives on while a node reference or
// another object still holds it.
template <class I>
bool XmlObject<I>::NewDocument() {
    document_ = XmlDocument::Make();
    return document_ != nullptr;
}

template <class I>
int XmlObject<I>::CreateWithRoot(const wchar_t* rootName) {
    return Safely(0, [&] {
        if (!NewDocument()) return 0;
        // The root name goes in unescaped: a name that is no XML name makes the parse fail.
        const std::wstring root = rootName ? rootName : L"";
        const std::wstring text =
            L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?><" + root + L"></" + root + L">";
        // After a failed parse document_ stays set, with an empty tree. CXmlFile::Create depends
        // on this to tell a bad root name from having no document at all.
        return document_->ParseText(text) ? 1 : 0;
    });
}

template <class I>
int XmlObject<I>::LoadXml(const wchar_t* text) {
    return Safely(0, [&] {
        // Null or empty text is turned down before the current document is replaced. Text that
        // does not parse has already cost the old document.
        if (!text || !*text) return 0;
        if (!NewDocument()) return 0;
        return document_->ParseText(text) ? 1 : 0;
    });
}

template <class I>
std::wstring XmlObject<I>::GetXml() {
    return Safely(std::wstring(), [&] {
        if (!document_) {
            LogFailure(__LINE__, "GetXml without a document");
            return std::wstring();
        }
        return document_->ToWide();
    });
}

template <class I>
XmlNode XmlObject<I>::GetNextSibling(XmlNode node) {
    return Safely(XmlNode(), [&] {
        Target t = Resolve(node);
        if (!t.node) return XmlNode();
        pugi::xml_node next = t.node.next_sibling();
        // Text directly behind the node gives null, even when an element follows it.
        // GetPrevSibling, in contrast, steps over one text node.
        return next && !IsText(next) ? WrapIn(t.document, next) : XmlNode();
    });
}

template <class I>
XmlNode XmlObject<I>::FindNextSiblingByAttr(XmlNode node, const wchar_t* name, const wchar_t* value) {
    return Safely(XmlNode(), [&] {
        Target t = Resolve(node);
        if (!t.node || !value || !LetterFirst(name)) return XmlNode();
        // Starts behind the node, so passing each result back in walks through all matches.
        return SearchSiblings(t.document, t.node.next_sibling(), name, value, true);
    });
}

// Goes from match to match of the first attribute until the second one fits as well. `first` must
// itself already match name1 and value1, and value2 must not be null.
template <class I>
XmlNode XmlObject<I>::WithSecondAttr(XmlNode first, const wchar_t* name1, const wchar_t* value1,
                                     const wchar_t* name2, const wchar_t* value2) {
    for (XmlNode c = std::move(first); c; c = FindNextSiblingByAttr(c, name1, value1)) {
        // Fresh for each candidate, because ReadAttribute leaves it alone when the attribute is
        // missing. A missing name2 therefore compares as empty and matches an empty value2.
        std::wstring second;
        ReadAttribute(c, name2, second);
        if (second == value2) return c;
    }
    return XmlNode();
}

template <class I>
XmlNode XmlObject<I>::FindNextSiblingByAttrs(XmlNode node, const wchar_t* name1, const wchar_t* value1,
                                             const wchar_t* name2, const wchar_t* value2) {
    return Safely(XmlNode(), [&] {
        // WithSecondAttr compares with value2 unchecked, so null has to stop here. The first pair
        // is checked by the search itself.
        if (!name2 || !value2) return XmlNode();
        return WithSecondAttr(FindNextSiblingByAttr(node, name1, value1), name1, value1, name2, value2);
    });
}

template <class I>
XmlNode XmlObject<I>::FindChildByAttr(XmlNode parent, const wchar_t* name, const wchar_t* value) {
    return Safely(XmlNode(), [&] {
        Target t = ParentOrRoot(parent);
        if (!t.node || !value || !LetterFirst(name) || !HasChildElementNode(t.node)) return XmlNode();
        // Text is not passed over: in <p>hi<a id="1"/></p> the search for id 1 ends at "hi" with
        // null, whereas FindChildByAttrSkipText finds the element.
        return SearchSiblings(t.document, t.node.first_child(), name, value, false);
    });
}

template <class I>
XmlNode XmlObject<I>::FindChildByAttrSkipText(XmlNode parent, const wchar_t* name, const wchar_t* value) {
    return Safely(XmlNode(), [&] {
        Target t = ParentOrRoot(parent);
        if (!t.node || !value || !LetterFirst(name) || !HasChildElementNode(t.node)) return XmlNode();
        return SearchSiblings(t.document, t.node.first_child(), name, value, true);
    });
}

template <class I>
XmlNode XmlObject<I>::FindChildByAttrLong(XmlNode parent, const wchar_t* name, LONG value) {
    // Compares text, not numbers: 7 finds "7" but not "07".
    return FindChildByAttr(std::move(parent), name, Decimal(value).c_str());
}

template <class I>
XmlNode XmlObject<I>::FindChildByAttrs(XmlNode parent, const wchar_t* name1, const wchar_t* value1,
                                       const wchar_t* name2, const wchar_t* value2) {
    return Safely(XmlNode(), [&] {
        if (!name2 || !value2) return XmlNode();
        // Only the first match comes from the search that stops at text; the ones after it come
        // from FindNextSiblingByAttr, which skips text.
        return WithSecondAttr(FindChildByAttr(parent, name1, value1), name1, value1, name2, value2);
    });
}

template <class I>
int XmlObject<I>::HasAttribute(XmlNode node, const wchar_t* name) {
    return Safely(0, [&] {
        Target t = Resolve(node);
        if (!t.node || !LetterFirst(name)) return 0;
        if (!HasAttributeMap(t.node)) {
            LogFailure(__LINE__, "HasAttribute on a node without attributes");
            return 0;
        }
        return t.node.attribute(Narrow(name).c_str()) ? 1 : 0;
    });
}

template <class I>
XmlNode XmlObject<I>::GetFirstChild(XmlNode parent) {
    return Safely(XmlNode(), [&] {
        Target t = ParentOrRoot(parent);
        if (!t.node || !HasChildElementNode(t.node)) return XmlNode();
        pugi::xml_node first = t.node.first_child();
        // Text in first place is sure to have a sibling here, as HasChildElementNode turned down a
        // lone text node.
        return WrapIn(t.document, IsText(first) ? first.next_sibling() : first);
    });
}

template <class I>
XmlNode XmlObject<I>::GetLastChild(XmlNode parent) {
    return Safely(XmlNode(), [&] {
        Target t = ParentOrRoot(parent);
        if (!t.node) return XmlNode();
        pugi::xml_node last = t.node.last_child();
        // With a lone text child there is no previous sibling, so the empty node wraps to null.
        return WrapIn(t.document, last && IsText(last) ? last.previous_sibling() : last);
    });
}

template <class I>
int XmlObject<I>::GetAttributeCount(XmlNode node) {
    return Safely(0, [&] {
        Target t = Resolve(node);
        if (!t.node) return 0;
        const auto attributes = t.node.attributes();
        return static_cast<int>(std::distance(attributes.begin(), attributes.end()));
    });
}

template <class I>
int XmlObject<I>::GetAttributeName(XmlNode node, int index, wchar_t* buffer) {
    return Safely(0, [&] {
        Target t = Resolve(node);
        // The index counts from 0. The buffer must hold kXmlBufferChars characters, as its real
        // size is not passed in.
        if (!t.node || index < 0 || !buffer) return 0;
        int i = 0;
        for (pugi::xml_attribute a : t.node.attributes())
            if (i++ == index) {
                CopyOut(Wide(a.name()), buffer, kXmlBufferChars);
                return 1;
            }
        return 0;
    });
}

template <class I>
int XmlObject<I>::IsTextNode(XmlNode node) {
    Target t = Resolve(node);
    return t.node && IsText(t.node) ? 1 : 0;
}

template <class I>
int XmlObject<I>::HasText(XmlNode node) {
    return Safely(0, [&] {
        Target t = Resolve(node);
        // Text anywhere below counts: <a><b>x</b></a> has text at a.
        return t.node && !NodeText(t.node).empty() ? 1 : 0;
    });
}

template <class I>
int XmlObject<I>::RemoveAllChildren(XmlNode node) {
    return Safely(0, [&] {
        Target t = Resolve(node);
        if (!t.node) return 0;
        // References into the removed children read as null afterwards; the node itself stays
        // valid.
        t.document->RemoveAllChildren(t.node);
        return 1;
    });
}

// Removes the first match only. It may lie deeper than a direct child, because RemoveNode takes it
// from its own parent.
template <class I>
int XmlObject<I>::RemoveChildByPath(XmlNode node, const wchar_t* xpath) {
    XmlNode found = SelectNode(std::move(node), xpath);
    return found ? RemoveNode(found, false) : 0;
}

template <class I>
XmlNode XmlObject<I>::AddChild(XmlNode parent, const wchar_t* name, const wchar_t* text) {
    return Safely(XmlNode(), [&] {
        if (!LetterFirst(name)) return XmlNode();
        if (!IsXmlName(name)) {
            LogFailure(__LINE__, "AddChild: the name is no XML name");
            return XmlNode();
        }
        Target t;
        // No parent given means the new element becomes the root, which works only while there is
        // none. A detached parent still has its record, so it goes to Resolve and fails instead of
        // landing at the top.
        if (!parent.ref()) {
            if (!document_) return XmlNode();
            if (document_->tree().document_element()) {
                LogFailure(__LINE__, "AddChild: the document has its root element already");
                return XmlNode();
            }
            t = {document_.get(), document_->tree()};
        } else {
            t = Resolve(parent);
        }
        if (!t.node) return XmlNode();
        // pugixml would refuse the append as well; the check here puts the reason in the log.
        if (t.node.type() != pugi::node_element && t.node.type() != pugi::node_document) {
            LogFailure(__LINE__, "AddChild: the parent cannot hold elements");
            return XmlNode();
        }
        pugi::xml_node child = t.node.append_child(Narrow(name).c_str());
        if (!child) return XmlNode();
        XmlNode added = t.document->Wrap(child);
        // The outcome is not checked: the element is returned whether or not its text was set.
        if (text) SetText(added, text);
        return added;
    });
}

template <class I>
int XmlObject<I>::RemoveNode(XmlNode node, bool) {
    return Safely(0, [&] {
        Target t = Resolve(node);
        if (!t.node) return 0;
        pugi::xml_node parent = t.node.parent();
        // A node without a parent (the document itself) cannot be removed, with or without the flag.
        if (!parent) return 0;
        // The reference passed in is among those detached, so the caller's own copy reads as null
        // after success, and t.node must not be used again.
        return t.document->RemoveChild(parent, t.node) ? 1 : 0;
    });
}

template <class I>
int XmlObject<I>::SetText(XmlNode node, const wchar_t* text) {
    return Safely(0, [&] {
        Target t = Resolve(node);
        // Null text fails before anything is removed, while empty text goes on and empties the
        // element.
        if (!t.node || !text) return 0;
        switch (t.node.type()) {
            case pugi::node_element: {
                // Child elements go too, not just text: setting "x" on <a>t<b/></a> leaves
                // <a>x</a>.
                t.document->RemoveAllChildren(t.node);
                if (*text) t.node.append_child(pugi::node_pcdata).set_value(Narrow(text).c_str());
                return 1;
            }
            case pugi::node_pcdata:
            case pugi::node_cdata:
            case pugi::node_comment:
            case pugi::node_pi:
                return t.node.set_value(Narrow(text).c_str()) ? 1 : 0;
            default:
                LogFailure(__LINE__, "SetText on a node that holds no text");
                return 0;
        }
    });
}

template <class I>
int XmlObject<I>::SetTextLong(XmlNode node, LONG value) {
    return SetText(std::move(node), Decimal(value).c_str());
}

template <class I>
int XmlObject<I>::RemoveText(XmlNode node) {
    return Safely(0, [&] {
        Target t = Resolve(node);
        // This test sees text at any depth, but only a direct text child is removed below.
        // <a><b>x</b></a> passes it and still gives 0.
        if (!t.node || NodeText(t.node).empty()) return 0;
        // Takes the last text child and stops, so an element with several needs one call for each.
        for (pugi::xml_node c = t.node.last_child(); c; c = c.previous_sibling())
            if (IsText(c)) return t.document->RemoveChild(t.node, c) ? 1 : 0;
        return 0;
    });
}

template <class I>
int XmlObject<I>::RemoveAttribute(XmlNode node, const wchar_t* name) {
    return Safely(0, [&] {
        Target t = Resolve(node);
        if (!t.node || !LetterFirst(name)) return 0;
        // Unlike SetAttribute, this leaves the declaration alone.
        if (t.node.type() != pugi::node_element) {
            LogFailure(__LINE__, "RemoveAttribute on a node that is no element");
            return 0;
        }
        t.node.remove_attribute(Narrow(name).c_str());
        // Success also when there was no such attribute: what counts is that it is gone.
        return 1;
    });
}

template <class I>
int XmlObject<I>::AddAttributeTo(Target t, const wchar_t* name, const wchar_t* value) {
    if (!t.node || !LetterFirst(name)) return 0;
    if (!IsXmlName(name) || t.node.type() != pugi::node_element) {
        LogFailure(__LINE__, "AddAttribute: no element or no XML name");
        return 0;
    }
    const std::string key = Narrow(name);
    // An existing attribute is overwritten, since the same name twice in one element would no
    // longer be well-formed XML.
    pugi::xml_attribute a = t.node.attribute(key.c_str());
    if (!a) a = t.node.append_attribute(key.c_str());
    // A null value is written as an empty one.
    return a && a.set_value(Narrow(value).c_str()) ? 1 : 0;
}

template <class I>
int XmlObject<I>::AddAttribute(XmlNode node, const wchar_t* name, const wchar_t* value) {
    return Safely(0, [&] { return AddAttributeTo(ParentOrRoot(node), name, value); });
}

template <class I>
int XmlObject<I>::SetAttribute(XmlNode node, const wchar_t* name, const wchar_t* value, bool create) {
    return Safely(0, [&] {
        Target t = Resolve(node);
        // A name that is not letter-first fails: nothing was written.
        if (!t.node || !LetterFirst(name)) return 0;
        if (!HasAttributeMap(t.node)) {
            LogFailure(__LINE__, "SetAttribute on a node without attributes");
            return 0;
        }
        // Attributes already on the declaration can be changed here. A new value for its encoding
        // decides how Serialise writes the document.
        if (pugi::xml_attribute a = t.node.attribute(Narrow(name).c_str()))
            return a.set_value(Narrow(value).c_str()) ? 1 : 0;
        // Creation is stricter than change: AddAttributeTo accepts elements only, so the
        // declaration gains no new attributes.
        return create ? AddAttributeTo(t, name, value) : 0;
    });
}

template <class I>
int XmlObject<I>::SetAttributeFloat(XmlNode node, const wchar_t* name, float value, bool create) {
    std::wstring text;
    svg::AppendFixed2(text, value);
    return SetAttribute(std::move(node), name, text.c_str(), create);
}

template <class I>
int XmlObject<I>::SetAttributeInt(XmlNode node, const wchar_t* name, int value, bool create) {
    return SetAttribute(std::move(node), name, Decimal(value).c_str(), create);
}

template <class I>
int XmlObject<I>::SetAttributeLong(XmlNode node, const wchar_t* name, LONG value, bool create) {
    return SetAttribute(std::move(node), name, Decimal(value).c_str(), create);
}

// Leaves `out` untouched when it returns false, which its callers build on. The name need not
// start with a letter, so "_id" can be read though AddAttribute would not write it. Exceptions
// pass through to the caller.
template <class I>
bool XmlObject<I>::ReadAttribute(XmlNode node, const wchar_t* name, std::wstring& out) {
    Target t = Resolve(node);
    if (!t.node || !name || !*name) return false;
    if (!HasAttributeMap(t.node)) {
        LogFailure(__LINE__, "attribute read on a node without attributes");
        return false;
    }
    pugi::xml_attribute a = t.node.attribute(Narrow(name).c_str());
    if (!a) return false;
    out = Wide(a.value());
    return true;
}

template <class I>
int XmlObject<I>::CopyAttribute(XmlNode node, const wchar_t* name, wchar_t* buffer, const wchar_t* fallback,
                                size_t capacity, size_t longest) {
    return Safely(0, [&] {
        if (!buffer) return 0;
        // The fallback goes in first, so that every failure after this point leaves it in the
        // buffer.
        CopyOut(fallback ? fallback : L"", buffer, capacity);
        std::wstring text;
        if (!ReadAttribute(node, name, text)) return 0;
        // A value over the limit is not copied; its length is returned instead of 1, and the
        // buffer keeps the fallback. With the stream's limit of 10240, a value of 10241 characters
        // returns 10241. The cap keeps the length within an int.
        if (text.size() > longest) return static_cast<int>(std::min<size_t>(text.size(), 0x7FFFFFFF));
        CopyOut(text, buffer, capacity);
        return 1;
    });
}

template <class I>
int XmlObject<I>::GetAttributeFloat(XmlNode node, const wchar_t* name, float& out, float fallback) {
    return Safely(0, [&] {
        // Set before the lookup, so a missing attribute or a dead reference yields the fallback
        // together with 0.
        out = fallback;
        std::wstring text;
        if (!ReadAttribute(node, name, text)) return 0;
        out = static_cast<float>(svg::ParseDouble(text));
        return 1;
    });
}

template <class I>
int XmlObject<I>::GetAttributeLong(XmlNode node, const wchar_t* name, LONG& out, LONG fallback) {
    return Safely(0, [&] {
        out = fallback;
        std::wstring text;
        if (!ReadAttribute(node, name, text)) return 0;
        // The result 1 says that the attribute exists, not that its text was a number.
        out = svg::ParseInt(text);
        return 1;
    });
}

template <class I>
XmlNode XmlObject<I>::GetPrevSibling(XmlNode node) {
    return Safely(XmlNode(), [&] {
        Target t = Resolve(node);
        if (!t.node) return XmlNode();
        pugi::xml_node prev = t.node.previous_sibling();
        // Steps over one text node only. When nothing precedes that text the result is null.
        return WrapIn(t.document, prev && IsText(prev) ? prev.previous_sibling() : prev);
    });
}

template <class I>
XmlNode XmlObject<I>::GetParent(XmlNode node) {
    return Safely(XmlNode(), [&] {
        Target t = Resolve(node);
        // The parent of the root element is the document node, which is wrapped like any other;
        // only the document node itself has no parent.
        return t.node ? WrapIn(t.document, t.node.parent()) : XmlNode();
    });
}

template <class I>
int XmlObject<I>::GetChildCount(XmlNode node) {
    Target t = Resolve(node);
    int count = 0;
    if (t.node)
        for (pugi::xml_node c = t.node.first_child(); c; c = c.next_sibling()) count += IsText(c) ? 0 : 1;
    return count;
}

// Drops only the caller's reference; the node stays in the tree.
template <class I>
int XmlObject<I>::ReleaseNode(XmlNode& node, LONG) {
    node.reset();
    return 0;
}

// The buffer is not touched when there is no text, so a caller that needs a defined content has to
// set it beforehand. It must hold kXmlBufferChars characters.
template <class I>
bool XmlObject<I>::CopyText(XmlNode node, wchar_t* buffer) {
    Target t = Resolve(node);
    if (!t.node || !buffer) return false;
    const std::wstring text = NodeText(t.node);
    if (text.empty()) return false;
    CopyOut(text, buffer, kXmlBufferChars);
    return true;
}

template <class I>
int XmlObject<I>::GetTextLong(XmlNode node, LONG& out) {
    return Safely(0, [&] {
        Target t = Resolve(node);
        if (!t.node) return 0;
        const std::wstring text = NodeText(t.node);
        // Without text `out` keeps its old value, unlike GetAttributeLong, which writes its
        // fallback.
        if (text.empty()) return 0;
        out = svg::ParseInt(text);
        return 1;
    });
}

template <class I>
int XmlObject<I>::GetTextString(XmlNode node, std::wstring& out) {
    return Safely(0, [&] {
        Target t = Resolve(node);
        if (!t.node) return 0;
        std::wstring text = NodeText(t.node);
        if (!text.empty()) out = std::move(text);
        return 0;  // the result says nothing, whether or not there was text
    });
}

template <class I>
int XmlObject<I>::GetChildTextLong(XmlNode node, const wchar_t* xpath, LONG& out) {
    // A path that finds nothing gives a null reference, which GetTextLong answers with 0.
    return GetTextLong(SelectNode(std::move(node), xpath), out);
}

template <class I>
int XmlObject<I>::GetChildText(XmlNode node, const wchar_t* xpath, wchar_t* buffer) {
    return Safely(0, [&] { return CopyText(SelectNode(node, xpath), buffer) ? 1 : 0; });
}

template <class I>
XmlNode XmlObject<I>::SelectNode(XmlNode node, const wchar_t* xpath) {
    return Safely(XmlNode(), [&] {
        Target t = Resolve(node);
        // The path has to start with a letter: "item/name" is accepted, "/item", "./item" and
        // "@id" are not. An object without a document selects nothing, even for a node that still
        // has its own.
        if (!document_ || !t.node || !LetterFirst(xpath)) return XmlNode();
        try {
            const pugi::xpath_query query(Narrow(xpath).c_str());
            // A path that ends at an attribute, such as "item/@id", gives null, because node() is
            // empty for an attribute. The match is wrapped by the node's own document, which need
            // not be document_.
            return WrapIn(t.document, t.node.select_node(query).node());
        } catch (const pugi::xpath_exception& e) {
            LogError(kModule, kSource, __LINE__, "SelectNode: %s", e.what());
            return XmlNode();
        }
    });
}

template <class I>
int XmlObject<I>::HasChildElement(XmlNode node) {
    Target t = Resolve(node);
    return t.node && HasChildElementNode(t.node) ? 1 : 0;
}

template <class I>
int XmlObject<I>::IsRoot(XmlNode node) {
    Target t = Resolve(node);
    // Compares the nodes themselves, so the root of another document is not taken for this one's.
    return t.node && document_ && t.node == document_->tree().document_element() ? 1 : 0;
}

template <class I>
XmlNode XmlObject<I>::GetRoot() {
    return Safely(XmlNode(), [&] {
        return document_ ? document_->Wrap(document_->tree().document_element()) : XmlNode();
    });
}

template <class I>
int XmlObject<I>::GetNodeName(XmlNode node, wchar_t* buffer) {
    return Safely(0, [&] {
        Target t = Resolve(node);
        if (!t.node) return 0;
        // The buffer may be null; the call then only tells whether the reference still has a node.
        if (buffer) CopyOut(NodeName(t.node), buffer, kXmlBufferChars);
        return 1;
    });
}

// The member definitions are visible in this source only, so each interface used with XmlObject
// needs its line here, or its members are missing at link time.
template class XmlObject<IXmlFile>;
template class XmlObject<IXmlStream>;

}  // namespace groundwork::xml
