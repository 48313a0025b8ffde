// Each object written as a page element, compared with a golden element, read back and cloned.
#include <memory>

#include "SvgSupport.h"
#include "TestSupport.h"
#include "oscore/Files.h"
#include "oscore/Text.h"
#include "pagemodel/GraphicFactory.h"
#include "pagemodel/GraphicFill.h"
#include "pagemodel/GraphicGroup.h"
#include "pagemodel/GraphicPageBg.h"
#include "wbtesting/TempDir.h"

using pmtest::PageXml;
using pmtest::TestObject;

namespace {

// Writes graphic objects into an in-memory page, compares the XML with golden text, and reads it
// into fresh objects whose state is then checked. The host callbacks are plain functions, so they
// share file-level globals: the factory that makes a group's children, and the last path and code
// given to the resolver. The fixture installs the creator and clears the resolver before each
// test, and removes both afterwards. Objects under test are mostly held by a pointer whose deleter
// calls Release instead of delete. Fill tests add a temporary folder, because a fill's shape comes
// from a file.
struct Released {
    void operator()(IGraphicObject* o) const {
        if (o) o->Release();
    }
};
template <class T>
using Owned = std::unique_ptr<T, Released>;

// Spliced into the golden strings. A picture carries this declaration even when it has no href,
// while a fill or a page background has it only together with one.
const wchar_t* const kXlink = L"xmlns:xlink=\"http://www.w3.org/1999/xlink\"";

// Reads up to the terminating zero, so the pointer must not be null and the text must be
// terminated.
std::wstring Path16(const char16_t* p) {
    return os::FromUtf16(std::u16string_view(p));
}

// Objects the group reader makes, through the factory as the host does.
IGraphicFactory* g_factory = nullptr;
// Usable only between SetUp and TearDown, while the global factory exists.
IGraphicObject* CreateThroughFactory(const wchar_t* category, const wchar_t* type) {
    return g_factory->Create(category, type);
}
std::wstring g_resolverSeen;
int32_t g_resolverCode = 0;
// Gives the same answer for every path, so a test can tell a resolved path from one that was
// merely joined to the document folder.
int32_t RedirectingResolver(const wchar_t* path, std::wstring& out, int32_t code, int32_t) {
    g_resolverSeen = path;
    g_resolverCode = code;
    out = L"/elsewhere/resolved.png";
    return 1;
}

class SvgTest : public pmtest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The factory has to exist before the creator that uses it is registered.
        g_factory = new CGraphicFactory;
        anyObject.SetHostCallback(reinterpret_cast<void*>(&CreateThroughFactory),
                                  HOST_CALLBACK_OBJECT_CREATOR);
        // Starts each test without a resolver; a test that wants one installs it itself.
        anyObject.SetHostCallback(nullptr, HOST_CALLBACK_PATH_RESOLVER);
    }
    void TearDown() override {
        // The creator is unregistered before the factory is released, so no object can call into a
        // factory that is gone.
        anyObject.SetHostCallback(nullptr, HOST_CALLBACK_OBJECT_CREATOR);
        anyObject.SetHostCallback(nullptr, HOST_CALLBACK_PATH_RESOLVER);
        g_factory->Release();
        ScreenTest::TearDown();
    }
    // Serves as the handle for setting callbacks. They are not tied to this object: the groups and
    // pictures under test use them as well.
    TestObject anyObject{{0, 0, 1, 1}};
};

// The rectangle is held as edges but written as position and size: 10,20,110,70 becomes "10,20
// 100,50". The written centre includes the move: (10+110)/2+5 is 65 and (20+70)/2+6 is 51.
TEST_F(SvgTest, PictureElement) {
    PageXml page;
    Owned<CGraphicPicture> picture(new CGraphicPicture);
    picture->SetRect(10, 20, 110, 70);
    picture->SetResPath(L"/doc/images/a.png");
    picture->SetID(4);
    picture->MoveBy(5, 6);
    ASSERT_EQ(picture->WriteSvg(&page.context), 1);
    EXPECT_EQ(
        page.Page(),
        std::wstring(
            L"<page><image class=\"image\" gid=\"4\" isrealgroup=\"0\" bound=\"10,20 100,50\" "
            L"transform=\"Translate(5.00,6.00)Scale(1.00,1.00)Rotate(0.00)Flip(1,1)Center(65.00,51.00)\" "
            L"x=\"10\" y=\"20\" width=\"100\" height=\"50\" ") +
            kXlink + L" xlink:href=\"images\\a.png\"/></page>");

    // A fresh object shows that the values come from the element. The relative href with its
    // backslash becomes a full path under the document folder again.
    Owned<CGraphicPicture> back(new CGraphicPicture);
    SvgIoContext read = page.ReadContext();
    ASSERT_EQ(back->ReadSvg(&read), 1);
    EXPECT_EQ(back->BaseRect(), (RECT{10, 20, 110, 70}));
    EXPECT_EQ(back->GetID(), 4);
    EXPECT_EQ(back->OffsetX(), 5);
    EXPECT_EQ(back->ResPath(), L"/doc/images/a.png");
}

// The path is not under /doc/, so the href is left out and the write goes on. The object was never
// moved or given an id, hence no transform and a gid of -1.
TEST_F(SvgTest, PictureOutsideImagesWritesNoHref) {
    PageXml page;
    Owned<CGraphicPicture> picture(new CGraphicPicture);
    picture->SetRect(0, 0, 10, 10);
    picture->SetResPath(L"/home/user/a.png");
    picture->WriteSvg(&page.context);
    EXPECT_EQ(page.Page(),
              std::wstring(L"<page><image class=\"image\" gid=\"-1\" isrealgroup=\"0\" bound=\"0,0 10,10\" "
                           L"x=\"0\" y=\"0\" width=\"10\" height=\"10\" ") +
                  kXlink + L"/></page>");
}

// Covers a climb at the start, an absolute path, a climb hidden behind a valid folder, and a drive
// letter. A refused href does not fail the read: it still returns 1 and only the path stays empty.
TEST_F(SvgTest, HrefLeavingTheDocumentFolderIsRefused) {
    for (const wchar_t* href :
         {L"..\\..\\etc\\passwd", L"/etc/passwd", L"images\\..\\..\\secret.png", L"C:\\a.png"}) {
        PageXml page;
        page.Load(std::wstring(L"<page><image class=\"image\" bound=\"0,0 10,10\" xlink:href=\"") + href +
                  L"\"/></page>");
        Owned<CGraphicPicture> picture(new CGraphicPicture);
        SvgIoContext read = page.ReadContext();
        EXPECT_EQ(picture->ReadSvg(&read), 1);
        EXPECT_TRUE(picture->ResPath().empty()) << os::ToUtf8(href);
    }
}

TEST_F(SvgTest, HrefGoesThroughTheResolverInResolveMode) {
    anyObject.SetHostCallback(reinterpret_cast<void*>(&RedirectingResolver), HOST_CALLBACK_PATH_RESOLVER);
    PageXml page;
    page.Load(L"<page><book class=\"book\" bound=\"0,0 10,10\" xlink:href=\"images\\p1.png\"/></page>");
    Owned<CGraphicBook> book(new CGraphicBook);
    SvgIoContext read = page.ReadContext();
    // With no mode flags the resolver is still called, and it is given the joined path rather than
    // the raw href, but its answer is dropped.
    book->ReadSvg(&read);
    EXPECT_EQ(book->ResPath(), L"/doc/images/p1.png");  // the answer counts only in resolve mode
    EXPECT_EQ(g_resolverSeen, L"/doc/images/p1.png");
    EXPECT_EQ(g_resolverCode, 11);
    // The context still points at the same element, so the flag is the only difference between the
    // two reads.
    read.modeFlags = SVG_MODE_RESOLVE_PATHS;
    book->ReadSvg(&read);
    EXPECT_EQ(book->ResPath(), L"/elsewhere/resolved.png");
}

TEST_F(SvgTest, BookElementAndClone) {
    PageXml page;
    Owned<CGraphicBook> book(new CGraphicBook);
    book->SetRect(0, 0, 40, 30);
    book->SetResPath(L"/doc/images/b.png");
    // The lock and the input id are set so that the clone can be seen to drop them. The input id
    // does not appear in the element either.
    book->SetLocked(1);
    book->SetInputId(3);
    book->WriteSvg(&page.context);
    EXPECT_EQ(page.Page(),
              std::wstring(L"<page><book class=\"book\" gid=\"-1\" isrealgroup=\"0\" bound=\"0,0 40,30\" "
                           L"locked=\"1\" x=\"0\" y=\"0\" width=\"40\" height=\"30\" ") +
                  kXlink + L" xlink:href=\"images\\b.png\"/></page>");
    // The clone keeps the rectangle and the picture path but starts unlocked and with input id -1.
    // The rectangle is 40 wide, so x = 10 hits the body and x = 50 misses.
    Owned<IGraphicObject> clone(book->Clone());
    EXPECT_EQ(clone->IsLocked(), 0);
    EXPECT_EQ(clone->GetInputId(), -1);
    std::wstring name;
    static_cast<CGraphicBook*>(clone.get())->GetName(name);
    EXPECT_EQ(name, L"book");
    EXPECT_EQ(static_cast<CGraphicBook*>(clone.get())->ResPath(), L"/doc/images/b.png");
    EXPECT_EQ(clone->HitTest(10, 10, 0), HIT_BOOK_BODY);
    EXPECT_EQ(clone->HitTest(50, 10, 0), HIT_NONE);
}

// The attribute text goes into an image element as it stands. The offset, scale and mirror values
// are compared only when that text contains "transform"; in the other rows they are fillers.
struct CommonCase {
    const char* name;
    const wchar_t* attributes;
    bool keepsAspect;
    RECT bound;
    float offsetX, scaleX;
    int mirrorX;
};

TEST_F(SvgTest, CommonAttributesReadBack) {
    // A bound is position and size, so "1,2 3,4" gives the edges 1, 2, 4 and 6. One that cannot be
    // parsed gives an empty rectangle.
    const CommonCase cases[] = {
        {"no zoom-rule", L"bound=\"1,2 3,4\"", true, {1, 2, 4, 6}, 0, 1, 1},
        {"zoom-rule 1 still frees the aspect",
         L"bound=\"1,2 3,4\" zoom-rule=\"1\"",
         false,
         {1, 2, 4, 6},
         0,
         1,
         1},
        {"unparsable bound", L"bound=\"nonsense\"", true, {0, 0, 0, 0}, 0, 1, 1},
        {"transform",
         L"bound=\"0,0 10,10\" "
         L"transform=\"Translate(7.00,8.00)Scale(2.00,1.00)Rotate(0.00)Flip(-1,1)Center(5,5)\"",
         true,
         {0, 0, 10, 10},
         7,
         2,
         -1},
        {"unparsable transform", L"bound=\"0,0 10,10\" transform=\"garbage\"", true, {0, 0, 10, 10}, 0, 1, 1},
    };
    for (const CommonCase& c : cases) {
        PageXml page;
        page.Load(std::wstring(L"<page><image class=\"image\" ") + c.attributes + L"/></page>");
        Owned<CGraphicPicture> o(new CGraphicPicture);
        // Moves and scales the object before reading, so that a transform left alone differs from
        // one that was reset. Without the attribute the offset stays 99; with an unparsable one it
        // goes back to 0.
        o->MoveBy(99, 99);
        o->ScaleAbout(0, 0, 3, 3);
        SvgIoContext read = page.ReadContext();
        o->ReadSvg(&read);
        EXPECT_EQ(o->KeepsAspect(), c.keepsAspect) << c.name;
        EXPECT_EQ(o->BaseRect(), c.bound) << c.name;
        if (std::wstring(c.attributes).find(L"transform") != std::wstring::npos) {
            float sx = 0, sy = 0;
            o->GetScale(&sx, &sy);
            int32_t mx = 0, my = 0;
            o->GetFlip(&mx, &my);
            EXPECT_FLOAT_EQ(o->OffsetX(), c.offsetX) << c.name;
            EXPECT_FLOAT_EQ(sx, c.scaleX) << c.name;
            EXPECT_EQ(mx, c.mirrorX) << c.name;
        } else {
            EXPECT_FLOAT_EQ(o->OffsetX(), 99) << c.name;  // no "transform": unchanged
        }
    }
}

// The test adds the element itself and makes it the context's current one before writing. The flip
// is the only change between the two writes, so it alone must bring the transform in.
TEST_F(SvgTest, IdentityWritesNoTransformButAMirrorDoes) {
    PageXml plain;
    TestObject o({0, 0, 10, 10}, L"probe");
    plain.context.element = plain.stream->AddChild(plain.stream->GetRoot(), L"probe", nullptr);
    o.WriteSvg(&plain.context);
    EXPECT_EQ(plain.Page().find(L"transform"), std::wstring::npos);
    o.Flip(-1, 1);
    o.WriteSvg(&plain.context);
    EXPECT_NE(plain.Page().find(L"Flip(-1,1)"), std::wstring::npos);
}

// Kind 4 is written with the attachment prefix, kind 3 with the file prefix, and kind 1 unchanged.
// Paths in the document's attachments folder become relative with backslashes; a file link to
// anywhere else is not written at all.
TEST_F(SvgTest, Shortcuts) {
    struct Case {
        const char* name;
        int32_t kind;
        const char16_t* path;
        int32_t whole;
        const wchar_t* expected;  // empty: no attribute
    } cases[] = {
        {"attachment", 4, u"/doc/attachments/notes.pdf", 0, L"attachment://attachments\\notes.pdf"},
        {"file link", 3, u"/doc/attachments/a.txt", 1, L"file://attachments\\a.txt"},
        {"file link outside attachments", 3, u"/home/user/a.txt", 0, L""},
        {"web link", 1, u"http://example.org/", 0, L"http://example.org/"},
    };
    for (const Case& c : cases) {
        PageXml page;
        Owned<CGraphicPicture> o(new CGraphicPicture);
        // Zeroed first, because the copy below brings no terminator: the zeros after the copied
        // characters end the path.
        ShortcutInfo info{};
        info.kind = c.kind;
        std::u16string p(c.path);
        std::copy(p.begin(), p.end(), info.path);
        info.wholeObject = c.whole;
        o->SetShortcut(&info);
        o->WriteSvg(&page.context);
        const std::wstring xml = page.Page();
        if (*c.expected) {
            EXPECT_NE(xml.find(std::wstring(L"shortcut=\"") + c.expected + L"\""), std::wstring::npos)
                << c.name;
            EXPECT_NE(xml.find(L"shortcutarea=\"" + std::to_wstring(c.whole) + L"\""), std::wstring::npos)
                << c.name;
        } else {
            // Searching for the bare word also rules out the area attribute, whose name starts
            // with it.
            EXPECT_EQ(xml.find(L"shortcut"), std::wstring::npos) << c.name;
        }
        StringList files;
        o->CollectAttachments(files);
        // A file is collected only for kinds 3 and 4, with the whole-object flag at 0 and a path
        // that was written. The attachment row therefore gives one file, while the file link with
        // flag 1 gives none.
        const bool counted = (c.kind == 3 || c.kind == 4) && c.whole == 0 && *c.expected;
        EXPECT_EQ(files.size(), counted ? 1u : 0u) << c.name;
    }
}

TEST_F(SvgTest, AttachmentShortcutReadsIntoTheDocumentFolder) {
    PageXml page(L"/doc/");
    page.Load(
        L"<page><image class=\"image\" shortcut=\"attachment://attachments\\notes.pdf\" "
        L"shortcutarea=\"1\"/></page>");
    Owned<CGraphicPicture> o(new CGraphicPicture);
    SvgIoContext read = page.ReadContext();
    // The prefix decides the kind, here 4, and the rest is joined to the document folder with its
    // backslash turned into a slash.
    o->ReadSvg(&read);
    ShortcutInfo info{};
    ASSERT_EQ(o->GetShortcut(&info), 1);
    EXPECT_EQ(info.kind, 4);
    EXPECT_EQ(Path16(info.path), L"/doc/attachments/notes.pdf");
    EXPECT_EQ(info.wholeObject, 1);

    anyObject.SetHostCallback(reinterpret_cast<void*>(&RedirectingResolver), HOST_CALLBACK_PATH_RESOLVER);
    read.modeFlags = SVG_MODE_RESOLVE_PATHS;
    // A new object reads the same element, so the path cannot be left over from the first read.
    // The resolver is called with code 8 here, where a book's picture gave 11.
    Owned<CGraphicPicture> resolved(new CGraphicPicture);
    resolved->ReadSvg(&read);
    resolved->GetShortcut(&info);
    EXPECT_EQ(Path16(info.path), L"/elsewhere/resolved.png");
    EXPECT_EQ(g_resolverCode, 8);
}

// Two steps up from the attachments folder lead above the document. The shortcut is still reported
// as present, but its path is empty.
TEST_F(SvgTest, ShortcutLeavingTheDocumentIsNotFollowed) {
    PageXml page(L"/doc/");
    page.Load(L"<page><image class=\"image\" shortcut=\"file://attachments\\..\\..\\etc\\passwd\"/></page>");
    Owned<CGraphicPicture> o(new CGraphicPicture);
    SvgIoContext read = page.ReadContext();
    o->ReadSvg(&read);
    ShortcutInfo info{};
    ASSERT_EQ(o->GetShortcut(&info), 1);
    EXPECT_EQ(Path16(info.path), L"");
}

// Nests a plain group with a fill inside a real group that also holds a picture. Written bounds
// are wider than the children: the fill covers 20 to 30 and its group 19 to 32, and the outer
// group runs from -1 to 33.
TEST_F(SvgTest, GroupElementReadBackAndClone) {
    PageXml page;
    Owned<CGraphicGroup> group(new CGraphicGroup);
    auto* picture = new CGraphicPicture;
    picture->SetRect(0, 0, 10, 10);
    picture->SetID(1);
    auto* inner = new CGraphicGroup;
    auto* fill = new CGraphicFill;
    fill->SetRect(20, 20, 30, 30);
    fill->SetID(2);
    void* p = nullptr;
    inner->GetInterface(L"group", &p);
    // GetInterface hands back an untyped pointer, so it must be cast to the very interface that
    // was asked for. The children go in as raw pointers, and the test does not release them
    // afterwards.
    static_cast<IGraphicGroup*>(p)->AddObjects({fill});
    group->GetInterface(L"group", &p);
    static_cast<IGraphicGroup*>(p)->AddObjects({picture, inner});
    group->SetRealGroup(1);
    ASSERT_EQ(group->WriteSvg(&page.context), 1);
    EXPECT_EQ(page.Page(),
              std::wstring(
                  L"<page><g class=\"group\" gid=\"-1\" isrealgroup=\"1\" bound=\"-1,-1 34,34\">"
                  L"<image class=\"image\" gid=\"1\" isrealgroup=\"0\" bound=\"0,0 10,10\" x=\"0\" y=\"0\" "
                  L"width=\"10\" height=\"10\" ") +
                  kXlink +
                  L"/><g class=\"group\" gid=\"-1\" isrealgroup=\"0\" bound=\"19,19 13,13\">"
                  L"<g class=\"Flood\" gid=\"2\" isrealgroup=\"0\" bound=\"20,20 10,10\" fill=\"#009b00\" "
                  L"opacity=\"1.00\"/></g></g></page>");

    Owned<CGraphicGroup> back(new CGraphicGroup);
    SvgIoContext read = page.ReadContext();
    ASSERT_EQ(back->ReadSvg(&read), 1);
    EXPECT_EQ(back->ChildCount(), 2u);
    EXPECT_EQ(back->GetRealGroup(), 1);
    IdList ids;
    back->GetInterface(L"group", &p);
    // The ids come from the leaves: 1 is the picture and 2 the fill within the inner group, which
    // is not a real group and is looked through.
    EXPECT_EQ(static_cast<IGraphicGroup*>(p)->Ungroup(ids), 2);
    EXPECT_EQ(ids, (IdList{1, 2}));

    // Cloned after Ungroup, which shows that listing the ids did not take the children out of the
    // group.
    Owned<CGraphicGroup> clone(static_cast<CGraphicGroup*>(back->Clone()));
    EXPECT_EQ(clone->ChildCount(), 2u);
}

// One child has no class, one has a class the factory does not know, and one is valid. The first
// two are skipped without costing the group its third child.
TEST_F(SvgTest, GroupSkipsChildrenWithoutClassOrCreator) {
    PageXml page;
    page.Load(
        L"<page><g class=\"group\"><image bound=\"0,0 1,1\"/><image class=\"nosuchtype\"/>"
        L"<image class=\"image\" bound=\"0,0 2,2\"/></g></page>");
    Owned<CGraphicGroup> group(new CGraphicGroup);
    SvgIoContext read = page.ReadContext();
    group->ReadSvg(&read);
    EXPECT_EQ(group->ChildCount(), 1u);

    // With no creator registered the same element yields an empty group, since the group reader
    // has no other way to make children.
    anyObject.SetHostCallback(nullptr, HOST_CALLBACK_OBJECT_CREATOR);
    Owned<CGraphicGroup> empty(new CGraphicGroup);
    empty->ReadSvg(&read);
    EXPECT_EQ(empty->ChildCount(), 0u);
}

// Nesting depth comes from the document, so the reader has to limit it. The read still succeeds
// and keeps the outer levels.
TEST_F(SvgTest, DeeplyNestedGroupsAreCutOff) {
    std::wstring xml = L"<page>";
    for (int i = 0; i < 5000; ++i) xml += L"<g class=\"group\">";
    for (int i = 0; i < 5000; ++i) xml += L"</g>";
    xml += L"</page>";
    PageXml page;
    page.Load(xml);
    Owned<CGraphicGroup> group(new CGraphicGroup);
    SvgIoContext read = page.ReadContext();
    ASSERT_EQ(group->ReadSvg(&read), 1);
    int depth = 0;
    // Steps down from the outermost group as long as there is exactly one child. The count of 64
    // is the number of steps, and the last group reached is without children.
    for (CGraphicGroup* g = group.get(); g->ChildCount() == 1; ++depth) {
        GraphicObjectList children;
        g->GetObjects(children, 0);
        g = static_cast<CGraphicGroup*>(children[0]);
    }
    EXPECT_EQ(depth, 64);
}

// Files are listed in child order and relative to the document, though no document folder is
// passed in.
TEST_F(SvgTest, GroupRegistersItsChildrensFiles) {
    Owned<CGraphicGroup> group(new CGraphicGroup);
    auto* picture = new CGraphicPicture;
    picture->SetResPath(L"/doc/images/a.png");
    auto* fill = new CGraphicFill;
    fill->SetResPath(L"/doc/drawobjects/f.rgn");
    void* p = nullptr;
    group->GetInterface(L"group", &p);
    static_cast<IGraphicGroup*>(p)->AddObjects({picture, fill});
    StringList files;
    EXPECT_EQ(group->CollectAttachments(files), 1);
    EXPECT_EQ(files, (StringList{L"images\\a.png", L"drawobjects\\f.rgn"}));
}

// The background writes into the page element itself and not into a child, so it is read back with
// the page's own context instead of ReadContext.
TEST_F(SvgTest, PageBackgroundWithoutPicture) {
    PageXml page;
    Owned<CGraphicPageBg> bg(new CGraphicPageBg);
    PageBgInfo record{};
    record.path = nullptr;
    record.colour = 0x80336699;  // the alpha is not stored
    record.bgType = 3;
    bg->SetBackground(&record);
    bg->SetRefSize(800, 600);
    ASSERT_EQ(bg->WriteSvg(&page.context), 1);
    EXPECT_EQ(page.Page(),
              L"<page class=\"graphicpagebg\" gid=\"-1\" isrealgroup=\"0\" bound=\"0,0 800,600\">"
              L"<rect width=\"100%\" height=\"100%\" fill=\"#336699\"/></page>");

    Owned<CGraphicPageBg> back(new CGraphicPageBg);
    // The 9 is a marker: the element has no type attribute, so a reader that overwrote the type
    // would be noticed.
    PageBgInfo before{};
    before.path = nullptr;
    before.bgType = 9;
    back->SetBackground(&before);
    SvgIoContext read = page.context;
    ASSERT_EQ(back->ReadSvg(&read), 1);
    PageBgInfo out{};
    out.path = nullptr;
    back->GetBackground(&out);
    EXPECT_EQ(out.colour, 0xFF336699u);  // read back opaque
    EXPECT_EQ(out.bgType, 9);            // kept: no picture
    EXPECT_EQ(out.path, nullptr);
    EXPECT_FALSE(back->HasGrid());
}

TEST_F(SvgTest, PageBackgroundWithPictureAndGrid) {
    PageXml page;
    page.Load(
        L"<page><rect fill=\"#102030\" xlink:href=\"images\\bg.png\" image-width=\"640\" "
        L"image-height=\"480\" bg-type=\"100\" left-margin=\"1\" top-margin=\"2\" right-margin=\"301\" "
        L"bottom-margin=\"202\"/><grid grid-horizontal=\"30\" stroke=\"#ff0000\" opacity=\"0.5\" "
        L"stroke-width=\"2\" stroke-dasharray=\"dot\"/></page>");
    Owned<CGraphicPageBg> bg(new CGraphicPageBg);
    SvgIoContext read = page.context;
    ASSERT_EQ(bg->ReadSvg(&read), 1);
    PageBgInfo out{};
    out.path = nullptr;
    bg->GetBackground(&out);
    // Checked before use, because the conversion below cannot take a null pointer.
    ASSERT_NE(out.path, nullptr);
    EXPECT_EQ(Path16(out.path), L"/doc/images/bg.png");
    EXPECT_EQ(out.imageWidth, 640);
    EXPECT_EQ(out.bgType, 100);
    // GetBackground returns the path in an array that the caller must free.
    delete[] out.path;
    // The four margins are taken as edges, not as distances from the page border, so the bound is
    // written as "1,2 300,200".
    EXPECT_EQ(bg->BaseRect(), (RECT{1, 2, 301, 202}));
    EXPECT_TRUE(bg->HasGrid());

    // Writes to a second page, so nothing in the result can stem from the loaded text. The
    // vertical grid step was not given and comes out as 5, and 0.5 and 2 are written with two
    // decimals.
    PageXml written;
    bg->WriteSvg(&written.context);
    EXPECT_EQ(
        written.Page(),
        std::wstring(L"<page class=\"graphicpagebg\" gid=\"-1\" isrealgroup=\"0\" bound=\"1,2 300,200\">"
                     L"<rect width=\"100%\" height=\"100%\" fill=\"#102030\" ") +
            kXlink +
            L" xlink:href=\"images\\bg.png\" image-width=\"640\" image-height=\"480\" left-margin=\"1\" "
            L"top-margin=\"2\" right-margin=\"301\" bottom-margin=\"202\" bg-type=\"100\"/>"
            L"<grid grid-horizontal=\"30\" grid-vertical=\"5\" stroke=\"#ff0000\" opacity=\"0.50\" "
            L"stroke-width=\"2.00\" stroke-dasharray=\"dot\"/></page>");
}

// Without a rect the read reports 0, and the grid that is present is not taken over.
TEST_F(SvgTest, PageBackgroundNeedsARect) {
    PageXml page;
    page.Load(L"<page><grid/></page>");
    Owned<CGraphicPageBg> bg(new CGraphicPageBg);
    SvgIoContext read = page.context;
    EXPECT_EQ(bg->ReadSvg(&read), 0);
    EXPECT_FALSE(bg->HasGrid());
}

// The rectangle comes from the margins alone, so a picture without them leaves it empty.
TEST_F(SvgTest, PageBackgroundPictureWithoutMarginsCoversNothing) {
    PageXml page;
    page.Load(L"<page><rect xlink:href=\"images\\bg.png\"/></page>");
    Owned<CGraphicPageBg> bg(new CGraphicPageBg);
    SvgIoContext read = page.context;
    bg->ReadSvg(&read);
    EXPECT_EQ(bg->BaseRect(), (RECT{0, 0, 0, 0}));
}

// Uses a real folder as the document folder, since reading a fill opens the file its href names.
class FillSvgTest : public SvgTest {
protected:
    wbtesting::TempDir dir;
    // Ends with a slash because the callers append relative paths directly.
    std::wstring Folder() { return os::FromUtf8(dir.path().string()) + L"/"; }
    // Stores each unit low byte first and without a byte-order mark, so '1' becomes 31 00 in hex.
    void WriteUtf16(const std::string& name, const std::u16string& text) {
        std::string bytes;
        for (char16_t c : text) {
            bytes.push_back(char(c & 0xFF));
            bytes.push_back(char(c >> 8));
        }
        os::CreateFolderTree(dir.path().string() + "/drawobjects");
        ASSERT_TRUE(os::WriteFileAtomic(dir.path().string() + "/drawobjects/" + name, bytes));
    }
};

TEST_F(FillSvgTest, FillElementAndReadBack) {
    // The text is position and size, so the ellipse has the edges 10, 10, 60 and 40, the same as
    // the rectangle set below.
    WriteUtf16("f.rc", u"10,10 50,30");
    PageXml page(Folder());
    Owned<CGraphicFill> fill(new CGraphicFill);
    ASSERT_EQ(fill->SetResPath((Folder() + L"drawobjects/f.rc").c_str()), 0);
    fill->SetRect(10, 10, 60, 40);
    fill->SetStyle(L"fill", int32_t(0xFFFF0000));
    // Opacity is set on a scale up to 255, so 128 is written as 0.50. Read back, that is 127.5,
    // and the tolerance of 1 below accepts rounding either way.
    fill->SetStyle(L"opacity", 128);
    ASSERT_EQ(fill->WriteSvg(&page.context), 1);
    EXPECT_EQ(page.Page(),
              std::wstring(L"<page><g class=\"Flood\" gid=\"-1\" isrealgroup=\"0\" bound=\"10,10 50,30\" "
                           L"fill=\"#ff0000\" opacity=\"0.50\" ") +
                  kXlink + L" xlink:href=\"drawobjects\\f.rc\"/></page>");
    Owned<CGraphicFill> back(new CGraphicFill);
    SvgIoContext read = page.ReadContext();
    ASSERT_EQ(back->ReadSvg(&read), 1);
    EXPECT_EQ(back->ShapeKind(), FILL_SHAPE_ELLIPSE);
    EXPECT_EQ(back->EllipseRect(), (RECT{10, 10, 60, 40}));
    EXPECT_EQ(back->Colour() & 0x00FFFFFF, 0xFF0000u);
    EXPECT_NEAR(double(back->Colour() >> 24), 127.5, 1);
}

// A fill without an href is valid: the read returns 1 and there is simply no region. A named file
// that is absent makes the read return 0, yet the colour and the lock are still taken from the
// element.
TEST_F(FillSvgTest, FillWithoutHrefDrawsNothingAndMissingFileKeepsTheRest) {
    PageXml page(Folder());
    page.Load(L"<page><g class=\"Flood\" fill=\"#00ff00\" locked=\"1\"/></page>");
    Owned<CGraphicFill> fill(new CGraphicFill);
    SvgIoContext read = page.ReadContext();
    EXPECT_EQ(fill->ReadSvg(&read), 1);
    EXPECT_EQ(fill->ShapeKind(), FILL_SHAPE_REGION);
    EXPECT_EQ(fill->ShapeRegion(), nullptr);

    page.Load(
        L"<page><g class=\"Flood\" fill=\"#0000ff\" locked=\"1\" "
        L"xlink:href=\"drawobjects\\gone.rgn\"/></page>");
    Owned<CGraphicFill> missing(new CGraphicFill);
    // Taken again after the second load, because the earlier context points into the document that
    // was replaced.
    read = page.ReadContext();
    EXPECT_EQ(missing->ReadSvg(&read), 0);
    EXPECT_EQ(missing->Colour(), 0xFF0000FFu);
    EXPECT_EQ(missing->IsLocked(), 1);
}

}  // namespace
