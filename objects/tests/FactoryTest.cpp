/*
 * Checks which category and type names the graphic factory understands and which interfaces the
 * made objects answer to. The factory comes out of the built library through its first export, the
 * way a client gets it, and must be initialised before it creates objects. Objects made here
 * belong to the test and are given back through Release.
 */
#include <memory>
#include <string>

#include "TestSupport.h"
#include "oscore/Library.h"
#include "pagemodel/GraphicFactory.h"

namespace {

struct Released {
    void operator()(IGraphicObject* o) const {
        if (o) o->Release();
    }
};
using ObjectPtr = std::unique_ptr<IGraphicObject, Released>;

// A null object gives an empty string, which lets the table in Vocabulary state "nothing is made"
// as an empty expected type.
std::wstring TypeOf(IGraphicObject* o) {
    std::wstring t;
    if (o) o->GetType(t);
    return t;
}

// Answers null when the library, its entry or the named class can't be had. The library stays
// loaded, because the code of the returned object lives in it.
IKernelService* MakeService(const wchar_t* name) {
    HMODULE module = os::LoadLibraryByName(L"pagemodel.dll");
    if (!module) return nullptr;
    auto factory = reinterpret_cast<CreateClassInstanceFn>(os::GetEntryByOrdinal(module, 1));
    return factory ? factory(name) : nullptr;
}

class FactoryTest : public pmtest::ScreenTest {
protected:
    // The base set-up runs first and its tear-down last, so the factory lives entirely inside the
    // screen environment.
    void SetUp() override {
        ScreenTest::SetUp();
        IKernelService* service = MakeService(L"CGraphicFactory");
        ASSERT_NE(service, nullptr);
        factory = static_cast<IGraphicFactory*>(service);
        ASSERT_EQ(factory->Init(), 0);
    }
    void TearDown() override {
        factory->Release();
        ScreenTest::TearDown();
    }
    IGraphicFactory* factory = nullptr;
};

// Shows how the two names work together. Either may be empty if the other is known, an unknown
// category falls back to the type, and "shape" and "pen" refuse a type that isn't theirs.
TEST_F(FactoryTest, Vocabulary) {
    struct Case {
        const wchar_t* category;
        const wchar_t* type;
        const wchar_t* expectedType;  // empty: null
    } cases[] = {
        {L"", L"group", L"group"},
        {L"group", L"", L"group"},
        {L"Resource", L"image", L"image"},
        {L"Resource", L"book", L"book"},
        {L"Resource", L"Flood", L"Flood"},
        {L"unknown", L"Flood", L"Flood"},  // through the fallback
        {L"image", L"image", L"image"},    // the group reader's "class" twice
        {L"graphicpagebg", L"", L"graphicpagebg"},
        {L"text", L"", L"text"},
        {L"", L"text", L"text"},
        {L"textimage", L"", L"textimage"},
        {L"Resource", L"textimage", L"textimage"},
        {L"graphicpagebg", L"anything", L"graphicpagebg"},
        {L"shape", L"image", L""},
        {L"pen", L"image", L""},
        {L"Resource", L"flood", L""},  // names compare case-sensitively
        {L"resource", L"image", L"image"},
        {L"", L"", L""},
        {L"Resource", L"nosuchtype", L""},
    };
    for (const Case& c : cases) {
        ObjectPtr o(factory->Create(c.category, c.type));
        // The message narrows the names character by character, which suits them because they are
        // plain ASCII.
        EXPECT_EQ(TypeOf(o.get()), c.expectedType) << std::string(c.category, c.category + wcslen(c.category))
                                                   << "/" << std::string(c.type, c.type + wcslen(c.type));
    }
    EXPECT_EQ(factory->Create(nullptr, nullptr), nullptr);
}

TEST_F(FactoryTest, CategoriesAndInterfaces) {
    ObjectPtr picture(factory->Create(L"Resource", L"image"));
    std::wstring category;
    picture->GetCategory(category);
    EXPECT_EQ(category, L"Resource");
    EXPECT_EQ(picture->IsCategory(L"Resource"), 1);
    EXPECT_EQ(picture->IsType(L"image"), 1);
    void* res = nullptr;
    // GetInterface answers 0 when the object has the interface and 1 when it doesn't.
    EXPECT_EQ(picture->GetInterface(L"Resource", &res), 0);
    EXPECT_NE(res, nullptr);
    void* group = nullptr;
    EXPECT_EQ(picture->GetInterface(L"group", &group), 1);

    ObjectPtr g(factory->Create(L"", L"group"));
    g->GetCategory(category);
    EXPECT_EQ(category, L"group");
    EXPECT_EQ(g->GetInterface(L"group", &group), 0);
    EXPECT_EQ(g->GetInterface(L"Resource", &res), 1);

    ObjectPtr bg(factory->Create(L"graphicpagebg", L""));
    bg->GetCategory(category);
    EXPECT_EQ(category, L"Resource");
    // The page background names "Resource" as its category but refuses the interface of that name,
    // so the category alone doesn't tell what can be asked for.
    EXPECT_EQ(bg->GetInterface(L"Resource", &res), 1);
    void* self = nullptr;
    EXPECT_EQ(bg->GetInterface(L"graphicpagebg", &self), 0);
    // Its own interface is the object's own address, so no adjusted pointer comes back.
    EXPECT_EQ(self, static_cast<void*>(bg.get()));

    ObjectPtr fill(factory->Create(L"Resource", L"Flood"));
    EXPECT_EQ(fill->GetFlags(), 10u);
}

// Pens are made through Create with their category, shapes through CreateShape with the type
// alone. A new kind has to be added to the list here to be covered.
TEST_F(FactoryTest, MakesAllSeventeenPenAndShapeKinds) {
    for (const wchar_t* pen : {L"normalpen", L"brushpen", L"rainbow", L"flatpen", L"transpen"}) {
        ObjectPtr made(factory->Create(L"pen", pen));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->IsType(pen));
    }
    for (const wchar_t* shape : {L"beeline", L"rectangle", L"ellipse", L"circle", L"smart-circle", L"diamond",
                                 L"parallelogram", L"trapezia", L"hexagon", L"arc", L"triangle", L"shapehypelinks"}) {
        ObjectPtr made(factory->CreateShape(shape));
        ASSERT_NE(made, nullptr) << static_cast<const void*>(shape);
        EXPECT_TRUE(made->IsType(shape));
        EXPECT_TRUE(made->IsCategory(L"shape"));
    }
    // One capital letter is enough to make the name unknown.
    EXPECT_EQ(factory->CreateShape(L"Beeline"), nullptr);
}

// A trailing space, another case and a null name all give no service. The last part shows that the
// exact name works, so the nulls before it don't come from a library that failed to load.
TEST(FactoryModule, ClassNameMustMatchExactly) {
    EXPECT_EQ(MakeService(L"CGraphicFactory "), nullptr);
    EXPECT_EQ(MakeService(L"cgraphicfactory"), nullptr);
    EXPECT_EQ(MakeService(nullptr), nullptr);
    IKernelService* service = MakeService(L"CGraphicFactory");
    ASSERT_NE(service, nullptr);
    service->Release();
}

}  // namespace
