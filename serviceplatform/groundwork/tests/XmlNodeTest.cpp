// Node and attribute operations, shared by the file and the stream objects.
#include <gtest/gtest.h>

#include <string>

#include "XmlTestSupport.h"

namespace {

// The buffer starts empty, so a call that writes nothing gives an empty name and not stray
// characters.
std::wstring NameOf(IXmlStream& s, const XmlNode& node) {
    wchar_t name[kXmlBufferChars] = L"";
    s.GetNodeName(node, name);
    return name;
}

}  // namespace

TEST(XmlWalk, TextNodesArePassedOver) {
    StreamPtr s = NewStream(L"<r>lead<a/>middle<b/></r>");
    XmlNode root = s->GetRoot();
    XmlNode a = s->GetFirstChild(root), b = s->GetLastChild(root);
    EXPECT_EQ(NameOf(*s, a), L"a");
    EXPECT_EQ(NameOf(*s, b), L"b");
    // Elements alone are counted: two of the four child nodes.
    EXPECT_EQ(s->GetChildCount(root), 2);
    EXPECT_FALSE(s->GetNextSibling(a));  // its next sibling is text
    // The node just before b is the text "middle", and the answer is still a. Going back passes
    // over text, while going forward from a stops at it.
    EXPECT_EQ(s->GetPrevSibling(b), a);
    EXPECT_EQ(s->GetFirstChild(nullptr), a);  // null stands for the root
    EXPECT_EQ(s->HasChildElement(root), 1);
    EXPECT_EQ(s->HasChildElement(a), 0);
    EXPECT_FALSE(s->GetFirstChild(a));

    XmlNode text = s->GetPrevSibling(a);  // "lead": not passed over when it is the one before
    EXPECT_FALSE(text);
    XmlNode parent = s->GetParent(a);
    EXPECT_EQ(parent, root);
    EXPECT_EQ(s->IsRoot(parent), 1);
    EXPECT_EQ(s->IsRoot(a), 0);
    // The root's parent is the document node, which is not null, so a walk upwards does not end at
    // the root.
    EXPECT_EQ(NameOf(*s, s->GetParent(root)), L"#document");
    // Null does not stand for the root in GetParent or GetChildCount, unlike in GetFirstChild
    // above.
    EXPECT_FALSE(s->GetParent(nullptr));
    EXPECT_EQ(s->GetChildCount(nullptr), 0);
}

TEST(XmlWalk, TextNodeNamesAndTexts) {
    // The root's text joins that of its descendants, "12" and "x", into "12x".
    StreamPtr s = NewStream(L"<r>12<a>x</a><b/></r>");
    XmlNode root = s->GetRoot();
    XmlNode first = s->SelectNode(root, L"text()");
    ASSERT_TRUE(first);
    EXPECT_EQ(NameOf(*s, first), L"#text");
    EXPECT_EQ(s->IsTextNode(first), 1);
    EXPECT_EQ(s->IsTextNode(root), 0);
    EXPECT_EQ(s->HasText(root), 1);
    EXPECT_EQ(s->HasText(s->SelectNode(root, L"b")), 0);
    LONG number = -1;
    EXPECT_EQ(s->GetTextLong(root, number), 1);
    EXPECT_EQ(number, 12);  // "12x" read as a number
    // "x" has no digits: the answer is 1 because there is text, and the number is 0. The empty b
    // below gives the answer 0.
    EXPECT_EQ(s->GetChildTextLong(root, L"a", number), 1);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(s->GetChildTextLong(root, L"b", number), 0);
    wchar_t buffer[kXmlBufferChars] = L"";
    EXPECT_EQ(s->GetChildText(root, L"a", buffer), 1);
    EXPECT_STREQ(buffer, L"x");
    EXPECT_EQ(s->GetText(root, buffer), 0);  // the stream's GetText copies but answers 0
    EXPECT_STREQ(buffer, L"12x");
    // The old content is replaced although the answer is 0, so the result does not tell whether
    // text was read.
    std::wstring text = L"untouched";
    EXPECT_EQ(s->GetTextString(root, text), 0);
    EXPECT_EQ(text, L"12x");
    // Only text directly under the node is removed, so the "x" inside a stays, and a second call
    // finds nothing to do.
    EXPECT_EQ(s->RemoveText(root), 1);
    EXPECT_EQ(s->GetXml(), L"<r><a>x</a><b/></r>");
    EXPECT_EQ(s->RemoveText(root), 0);  // the text left is in a grandchild
}

TEST(XmlWalk, FileGetTextAnswers) {
    FilePtr f = NewFile();
    f->LoadXml(L"<r><a>abc</a><b/></r>");
    wchar_t buffer[kXmlBufferChars] = L"";
    // The file's GetText answers 1 when it finds text, where the stream's answers 0. GetTextString
    // answers 0 on both.
    EXPECT_EQ(f->GetText(f->GetFirstChild(nullptr), buffer), 1);
    EXPECT_STREQ(buffer, L"abc");
    EXPECT_EQ(f->GetText(f->GetLastChild(nullptr), buffer), 0);
    std::wstring text;
    EXPECT_EQ(f->GetTextString(f->GetFirstChild(nullptr), text), 0);
    EXPECT_EQ(text, L"abc");
}

TEST(XmlFind, ByAttributeValue) {
    StreamPtr s =
        NewStream(L"<r><x id=\"07\" k=\"a\"/><x id=\"7\" k=\"a\"/><x id=\"7\" k=\"b\"/>t<x id=\"8\"/></r>");
    XmlNode root = s->GetRoot();
    // Values are compared as text, so the first x with "07" is passed over. XPath counts from 1,
    // which makes the match x[2].
    XmlNode seven = s->FindChildByAttr(nullptr, L"id", L"7");
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven, s->SelectNode(root, L"x[2]"));  // "07" does not match
    // The number is matched as the text "7"; a numeric comparison would have stopped at the first
    // x.
    EXPECT_EQ(s->FindChildByAttrLong(nullptr, L"id", 7), seven);
    // Both pairs must hold on one element: x[2] has the id but not k="b", so x[3] is the answer.
    EXPECT_EQ(s->FindChildByAttrs(root, L"id", L"7", L"k", L"b"), s->SelectNode(root, L"x[3]"));
    EXPECT_FALSE(s->FindChildByAttrs(root, L"id", L"7", L"k", L"c"));
    // Starts after x[2], passes x[3] with its id of 7 and then the text, and ends at x[4].
    EXPECT_EQ(s->FindNextSiblingByAttr(seven, L"id", L"8"), s->SelectNode(root, L"x[4]"));  // over the text
    // The two pairs may come in either order; here k is given before id.
    EXPECT_EQ(s->FindNextSiblingByAttrs(s->GetFirstChild(root), L"k", L"a", L"id", L"7"), seven);
    EXPECT_FALSE(s->FindChildByAttr(root, L"id", L"9"));
    EXPECT_FALSE(s->FindChildByAttr(root, L"id", nullptr));
    // The plain child search meets the text node before "8" and stops there; the skipping one goes on.
    EXPECT_FALSE(s->FindChildByAttr(root, L"id", L"8"));
    EXPECT_EQ(s->FindChildByAttrSkipText(root, L"id", L"8"), s->SelectNode(root, L"x[4]"));
}

TEST(XmlNames, MustBeginWithAnAsciiLetter) {
    // "_a" is a good XML name and the last one begins with a letter, but not an ASCII one. The
    // rule here is narrower than that of XML.
    for (const wchar_t* bad : {L"_a", L"1a", L"", L"-a", L"\u00e9t\u00e9"}) {
        // The attribute _a really exists on both elements, so the zeros below come from the name
        // rule and not from a missing attribute.
        StreamPtr s = NewStream(L"<r _a=\"1\" a=\"1\"><c a=\"1\" _a=\"1\"/></r>");
        XmlNode root = s->GetRoot();
        EXPECT_FALSE(s->AddChild(root, bad, nullptr)) << bad;
        EXPECT_FALSE(s->SelectNode(root, bad)) << bad;
        EXPECT_EQ(s->HasAttribute(root, bad), 0) << bad;
        EXPECT_EQ(s->AddAttribute(root, bad, L"v"), 0) << bad;
        EXPECT_EQ(s->RemoveAttribute(root, bad), 0) << bad;
        // Even with the flag that allows creating an attribute, the name is refused.
        EXPECT_EQ(s->SetAttribute(root, bad, L"v", true), 0) << bad;
        EXPECT_FALSE(s->FindChildByAttr(root, bad, L"1")) << bad;
        EXPECT_FALSE(s->FindChildByAttrSkipText(root, bad, L"1")) << bad;
        EXPECT_FALSE(s->FindNextSiblingByAttr(s->GetFirstChild(root), bad, L"1")) << bad;
        // Compares the whole document to show that none of the refused calls changed it.
        EXPECT_EQ(s->GetXml(), L"<r _a=\"1\" a=\"1\"><c a=\"1\" _a=\"1\"/></r>") << bad;
    }
    // Letter-first but no XML name: refused rather than written into a broken document.
    StreamPtr s = NewStream(L"<r/>");
    EXPECT_FALSE(s->AddChild(s->GetRoot(), L"a b", nullptr));
    EXPECT_EQ(s->AddAttribute(s->GetRoot(), L"a<b", L"v"), 0);
    // After the first letter, a colon, digits, dots, hyphens and underscores are accepted, and the
    // prefix needs no declaration here.
    EXPECT_TRUE(s->AddChild(s->GetRoot(), L"svg:g-1.x_y", nullptr));
}

TEST(XmlEdit, AddChildAndRemove) {
    StreamPtr s = NewStream(L"<r/>");
    XmlNode root = s->GetRoot();
    XmlNode g = s->AddChild(root, L"g", L"hello");
    ASSERT_TRUE(g);
    EXPECT_FALSE(s->AddChild(nullptr, L"second", nullptr));  // the document has its root
    // A text node cannot be a parent.
    EXPECT_FALSE(s->AddChild(s->SelectNode(g, L"text()"), L"x", nullptr));
    XmlNode h = s->AddChild(root, L"h", nullptr);
    EXPECT_EQ(s->GetXml(), L"<r><g>hello</g><h/></r>");

    // A path that matches nothing answers 0 and leaves both children in place.
    EXPECT_EQ(s->RemoveChildByPath(root, L"nothing"), 0);
    EXPECT_EQ(s->GetChildCount(root), 2);
    EXPECT_EQ(s->RemoveChildByPath(root, L"h"), 1);
    EXPECT_FALSE(h);  // a removed node reads as null, it never dangles
    wchar_t name[kXmlBufferChars];
    EXPECT_EQ(s->GetNodeName(h, name), 0);
    EXPECT_EQ(s->RemoveNode(h, true), 0);
    EXPECT_FALSE(s->AddChild(h, L"x", nullptr));  // and is never taken for the root

    EXPECT_EQ(s->RemoveNode(nullptr, false), 0);
    // GetParent of the root gives the document node, which RemoveNode refuses to take away.
    EXPECT_EQ(s->RemoveNode(s->GetParent(root), true), 0);  // the document itself
    // Taken before the removal to show that handles to deeper nodes become null too, not only the
    // one to the removed child g.
    XmlNode text = s->SelectNode(g, L"text()");
    EXPECT_EQ(s->RemoveAllChildren(root), 1);
    EXPECT_FALSE(g);
    EXPECT_FALSE(text);
    EXPECT_EQ(s->RemoveAllChildren(nullptr), 0);
    // With the root gone the document is empty, so a null parent is accepted again just below.
    EXPECT_EQ(s->RemoveNode(root, false), 1);
    EXPECT_TRUE(s->AddChild(nullptr, L"newRoot", nullptr));  // allowed again without a root
    EXPECT_EQ(s->GetXml(), L"<newRoot/>");
}

TEST(XmlEdit, SetTextReplacesChildren) {
    StreamPtr s = NewStream(L"<r><a><b/>old</a></r>");
    XmlNode a = s->GetFirstChild(nullptr);
    XmlNode b = s->GetFirstChild(a);
    // The text replaces the child elements as well, so b reads as null afterwards. Outer spaces
    // are kept, and markup characters are escaped in the XML.
    EXPECT_EQ(s->SetText(a, L" new & <text> "), 1);
    EXPECT_FALSE(b);
    EXPECT_EQ(s->GetXml(), L"<r><a> new &amp; &lt;text&gt; </a></r>");
    EXPECT_EQ(s->SetText(a, nullptr), 0);
    EXPECT_EQ(s->SetText(nullptr, L"x"), 0);
    // The number is stored as the text "-42", which GetTextLong reads back below.
    EXPECT_EQ(s->SetTextLong(a, -42), 1);
    LONG value = 0;
    EXPECT_EQ(s->GetTextLong(a, value), 1);
    EXPECT_EQ(value, -42);
}

TEST(XmlAttributes, SetAndGet) {
    FilePtr f = NewFile();
    f->LoadXml(L"<r a=\"2.50\" n=\"-12\" s=\"text\"/>");
    XmlNode root = f->GetRoot();
    float fv = -1;
    EXPECT_EQ(f->GetAttributeFloat(root, L"a", fv, 9), 1);
    EXPECT_FLOAT_EQ(fv, 2.5f);
    // A missing attribute answers 0 and puts the default, 9 here, into the variable.
    EXPECT_EQ(f->GetAttributeFloat(root, L"missing", fv, 9), 0);
    EXPECT_FLOAT_EQ(fv, 9.0f);
    int iv = 0;
    EXPECT_EQ(f->GetAttributeInt(root, L"n", iv, 5), 1);
    EXPECT_EQ(iv, -12);
    // The attribute is there, so the answer is 1 and the default of 5 is not used.
    EXPECT_EQ(f->GetAttributeInt(root, L"s", iv, 5), 1);
    EXPECT_EQ(iv, 0);  // not a number reads as 0
    LONG lv = 0;
    EXPECT_EQ(f->GetAttributeLong(root, L"missing", lv, 77), 0);
    EXPECT_EQ(lv, 77);

    // The last argument decides whether a missing attribute may be created. With false only an
    // existing one is changed, as with s below.
    EXPECT_EQ(f->SetAttribute(root, L"new", L"v", false), 0);
    EXPECT_EQ(f->HasAttribute(root, L"new"), 0);
    EXPECT_EQ(f->SetAttribute(root, L"new", L"v", true), 1);
    EXPECT_EQ(f->HasAttribute(root, L"new"), 1);
    EXPECT_EQ(f->SetAttribute(root, L"s", L"changed", false), 1);
    // SetAttribute does not take null for the root, unlike AddAttribute on the next line.
    EXPECT_EQ(f->SetAttribute(nullptr, L"s", L"x", true), 0);
    EXPECT_EQ(f->AddAttribute(nullptr, L"onRoot", L"1"), 1);  // null stands for the root here
    EXPECT_EQ(f->SetAttributeInt(root, L"i", 42, true), 1);
    EXPECT_EQ(f->SetAttributeLong(root, L"l", -7, true), 1);

    // Floats are written with two decimals whatever their size, so 0.004 becomes "0.00" and is
    // lost.
    const struct {
        float value;
        const wchar_t* text;
    } floats[] = {
        {1, L"1.00"}, {-0.5f, L"-0.50"}, {2.25f, L"2.25"}, {1234.5f, L"1234.50"}, {0.004f, L"0.00"}};
    for (const auto& c : floats) {
        EXPECT_EQ(f->SetAttributeFloat(root, L"f", c.value, true), 1);
        std::wstring text;
        f->GetAttributeString(root, L"f", text);
        EXPECT_EQ(text, c.text) << c.value;
    }
    EXPECT_EQ(f->RemoveAttribute(root, L"f"), 1);
    // Removing an attribute that is not there still answers 1; a name that breaks the name rule
    // answers 0.
    EXPECT_EQ(f->RemoveAttribute(root, L"never"), 1);
    // The seven are a, n, s, new, onRoot, i and l, with f removed above. Valid indexes are 0 to 6,
    // so 7 and -1 are refused.
    EXPECT_EQ(f->GetAttributeCount(root), 7);
    wchar_t name[kXmlBufferChars];
    EXPECT_EQ(f->GetAttributeName(root, 0, name), 1);
    EXPECT_STREQ(name, L"a");
    EXPECT_EQ(f->GetAttributeName(root, 7, name), 0);
    EXPECT_EQ(f->GetAttributeName(root, -1, name), 0);
    EXPECT_EQ(f->GetAttributeCount(nullptr), 0);
    EXPECT_EQ(f->GetXml(),
              L"<r a=\"2.50\" n=\"-12\" s=\"changed\" new=\"v\" onRoot=\"1\" i=\"42\" l=\"-7\"/>");
}

TEST(XmlAttributes, BufferReadsAndLongTexts) {
    // 10240 characters is the longest value the stream's GetAttribute copies, so the lengths are
    // one at the limit and one just past it.
    const std::wstring longText(300, L'x'), hugeText(10241, L'y'), edgeText(10240, L'z');
    StreamPtr s = NewStream((L"<r long=\"" + longText + L"\" huge=\"" + hugeText + L"\" edge=\"" + edgeText +
                             L"\" short=\"ok\"/>")
                                .c_str());
    XmlNode root = s->GetRoot();
    // Filled with question marks, so an empty or shorter result shows only if the call writes its
    // own terminator.
    std::wstring buffer(kXmlStreamAttributeChars, L'?');
    // A value that is too long is not cut: the default is copied and the answer is the length of
    // the value, so a nonzero answer does not mean it was read.
    EXPECT_EQ(s->GetAttribute(root, L"huge", buffer.data(), L"fallback"), 10241);
    EXPECT_STREQ(buffer.c_str(), L"fallback");
    EXPECT_EQ(s->GetAttribute(root, L"edge", buffer.data(), L"fallback"), 1);
    EXPECT_EQ(std::wstring(buffer.c_str()), edgeText);
    // With a null default, a missing attribute gives an empty string.
    EXPECT_EQ(s->GetAttribute(root, L"missing", buffer.data(), nullptr), 0);
    EXPECT_STREQ(buffer.c_str(), L"");
    EXPECT_EQ(s->GetAttribute(root, L"", buffer.data(), L"d"), 0);
    std::wstring bstr;
    // This form fills a wstring, so the limit of the buffer form does not apply and all 10241
    // characters arrive.
    EXPECT_EQ(s->GetAttributeBstr(root, L"huge", bstr), 1);
    EXPECT_EQ(bstr, hugeText);
    EXPECT_EQ(s->GetAttributeBstr(root, L"missing", bstr), 0);
    EXPECT_EQ(s->GetAttributeBstr(nullptr, L"short", bstr), 0);

    // The file object's buffer holds 259 characters: longer texts are cut there, never past it.
    FilePtr f = NewFile();
    ASSERT_EQ(f->LoadXml(s->GetXml().c_str()), 1);
    // One element longer than the buffer the file object counts on, with a mark in the last place
    // that shows a write past the end.
    wchar_t small[kXmlBufferChars + 1];
    small[kXmlBufferChars] = L'#';
    EXPECT_EQ(f->GetAttribute(f->GetRoot(), L"long", small, L"d"), 1);
    EXPECT_EQ(std::wstring(small), longText.substr(0, kXmlBufferChars - 1));
    EXPECT_EQ(small[kXmlBufferChars], L'#');
}

TEST(XmlAttributes, TextNodesHaveNone) {
    StreamPtr s = NewStream(L"<r>t</r>");
    XmlNode text = s->SelectNode(s->GetRoot(), L"text()");
    // Makes sure the node exists, so the zeros below come from its being text and not from a null
    // node.
    ASSERT_TRUE(text);
    EXPECT_EQ(s->HasAttribute(text, L"a"), 0);
    EXPECT_EQ(s->SetAttribute(text, L"a", L"v", true), 0);
    EXPECT_EQ(s->AddAttribute(text, L"a", L"v"), 0);
    EXPECT_EQ(s->RemoveAttribute(text, L"a"), 0);
    EXPECT_EQ(s->GetAttributeCount(text), 0);
}

TEST(XmlSelect, PathsAndErrors) {
    StreamPtr s = NewStream(L"<r><a><b k=\"1\">x</b></a></r>");
    XmlNode root = s->GetRoot();
    // The path starts from the children of the given node, so the root's own name is not part of
    // it.
    EXPECT_EQ(NameOf(*s, s->SelectNode(root, L"a/b")), L"b");
    EXPECT_EQ(NameOf(*s, s->SelectNode(root, L"a/b[@k='1']")), L"b");
    EXPECT_FALSE(s->SelectNode(root, L"a/b/@k"));  // attributes are no nodes here
    EXPECT_FALSE(s->SelectNode(root, L"a[["));     // a malformed path is a failure, not an exception
    EXPECT_FALSE(s->SelectNode(nullptr, L"a"));
    EXPECT_FALSE(s->SelectNode(root, L""));
    StreamPtr empty = NewStream();
    // The node is valid but belongs to another stream. Selecting needs a document in the stream
    // that is asked.
    EXPECT_FALSE(empty->SelectNode(root, L"a"));  // no document of its own
}

TEST(XmlNodes, ReleaseNodeDropsOnlyTheCallersReference) {
    StreamPtr s = NewStream(L"<r><a/></r>");
    XmlNode a = s->GetFirstChild(nullptr);
    XmlNode copy = a;
    // Clears the caller's variable and answers 0. The copy stays valid and the element stays in
    // the document, as the last check shows.
    EXPECT_EQ(s->ReleaseNode(a, 0), 0);
    EXPECT_FALSE(a);
    EXPECT_TRUE(copy);
    EXPECT_EQ(s->GetFirstChild(nullptr), copy);
}
