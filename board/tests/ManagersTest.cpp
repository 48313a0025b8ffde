// The focus manager at its edges: repeated selection, refused shrinking, the selection angle, hit order and
// the module-wide list of selected objects.
#include <gtest/gtest.h>

#include <vector>

#include "hubcore/Hubcore.h"
#include "pagemodel/GraphicObject.h"

namespace {

// An object that says what was asked of it, with a chosen hit answer.
class Probe final : public CGraphicObject {
public:
    // The hit answer defaults to the body, so only a test about handles has to pass one.
    explicit Probe(RECT bound, int32_t hit = HIT_BODY) : hit_(hit) { SetBaseRect(bound); }
    // Passes the call on to the base class so that IsEditMode still answers truly, then logs it.
    // Repeated calls with the same value are logged too.
    void SetEditMode(int32_t on) override {
        CGraphicObject::SetEditMode(on);
        editModes.push_back(on);
    }
    // ResizeBy and ScaleBy share one log and leave the rectangle alone, so an empty log means the
    // object was not touched by either.
    void ResizeBy(float dx, float dy) override { resizes.push_back({dx, dy}); }
    void ScaleBy(float fx, float fy) override { resizes.push_back({fx, fy}); }
    // The right and bottom edges are outside: a bound of 0 to 100 is hit at 99 but not at 100.
    int32_t HitTest(int32_t x, int32_t y, int32_t) override {
        const RECT b = BaseRect();
        return x >= b.left && x < b.right && y >= b.top && y < b.bottom ? hit_ : 0;
    }
    std::vector<int32_t> editModes;
    std::vector<std::pair<float, float>> resizes;

private:
    int32_t hit_;
};

// Tests declare their probes after the fixture, so the probes are destroyed first. A test
// therefore clears the focus at its end, or the selection would still point at dead objects.
struct FocusFixture {
    IFocusMgr* focus = hubcore::NewFocusMgr();
    ~FocusFixture() { hubcore::DestroyFocusMgr(focus); }
};

TEST(FocusMgr, AddingAnObjectTwiceSelectsItOnceAndTurnsEditModeOnTwice) {
    FocusFixture f;
    Probe object(RECT{0, 0, 50, 50});
    f.focus->AddFocus(&object);
    f.focus->AddFocus(&object);
    GraphicObjectList list;
    f.focus->GetFocusList(&list);
    EXPECT_EQ(list.size(), 1u);
    // The second add leaves the list at one entry but still switches edit mode on again, hence two
    // calls.
    EXPECT_EQ(object.editModes, (std::vector<int32_t>{1, 1}));
    f.focus->ClearFocus();
}

struct ShrinkCase {
    const char* name;
    RECT thin;  // the second object of the selection
    bool scale;
    // Pixels to add when scale is false, factors when it is true. The side that stays as it is has
    // 0 in the first case and 1 in the second.
    float a, b;
    bool refused;
};

TEST(FocusMgr, ShrinkingIsRefusedOnlyAlongTheSideThatIsTooSmall) {
    const ShrinkCase cases[] = {
        {"narrower horizontally, 4 px wide", RECT{0, 0, 4, 40}, false, -3, 0, true},
        {"lower vertically, 4 px wide but tall", RECT{0, 0, 4, 40}, false, 0, -3, false},
        {"lower vertically, 4 px low", RECT{0, 0, 40, 4}, false, 0, -3, true},
        {"growing a 4 px wide object", RECT{0, 0, 4, 40}, false, 3, 0, false},
        {"scaled down horizontally, 4 px wide", RECT{0, 0, 4, 40}, true, 0.5f, 1, true},
        {"scaled down vertically, 4 px wide", RECT{0, 0, 4, 40}, true, 1, 0.5f, false},
    };
    for (const ShrinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        FocusFixture f;
        Probe wide(RECT{0, 0, 100, 100}), thin(c.thin);
        f.focus->AddFocus(&wide);
        f.focus->AddFocus(&thin);
        if (c.scale)
            f.focus->ScaleBy(c.a, c.b);
        else
            f.focus->ResizeBy(c.a, c.b);
        // A refusal covers the whole selection: the 100 px object has room to lose 3 px, yet it is
        // not resized either when its 4 px neighbour is too thin.
        EXPECT_EQ(wide.resizes.empty(), c.refused);
        EXPECT_EQ(thin.resizes.empty(), c.refused);
        f.focus->ClearFocus();
    }
}

TEST(FocusMgr, TheSelectionAngleWrapsWithinOneTurn) {
    // 350 + 20 = 370 wraps to 10, and four quarter turns plus 45 = 405 wrap to 45. The sign is
    // kept: -370 becomes -10, not 350.
    const struct {
        std::vector<float> turns;
        float angle;
    } cases[] = {{{350, 20}, 10}, {{-370}, -10}, {{360}, 0}, {{90, 90, 90, 90, 45}, 45}};
    for (const auto& c : cases) {
        FocusFixture f;
        // Nothing is selected here, so the angle belongs to the manager and adds up without any
        // object.
        for (float turn : c.turns) f.focus->Rotate(turn);
        EXPECT_FLOAT_EQ(hubcore::FocusAngle(f.focus), c.angle);
    }
}

TEST(FocusMgr, HandlesWinOverBodiesAndLaterObjectsOverEarlierOnes) {
    FocusFixture f;
    // The two squares overlap from 50 to 100 on both axes, so the point 75, 75 lies in both.
    Probe first(RECT{0, 0, 100, 100}), second(RECT{50, 50, 150, 150});
    f.focus->AddFocus(&first);
    f.focus->AddFocus(&second);
    int32_t code = 0;
    EXPECT_EQ(f.focus->HitTest(75, 75, &code), &second) << "both bodies: the later selected";
    EXPECT_EQ(code, HIT_BODY);
    // Without this the first pair would stay selected and compete for the next hits.
    f.focus->ClearFocus();

    Probe handle(RECT{0, 0, 100, 100}, HIT_RESIZE), body(RECT{50, 50, 150, 150});
    f.focus->AddFocus(&handle);
    f.focus->AddFocus(&body);
    EXPECT_EQ(f.focus->HitTest(75, 75, &code), &handle) << "an earlier handle over a later body";
    EXPECT_EQ(code, HIT_RESIZE);
    EXPECT_EQ(f.focus->HitTest(500, 500, &code), nullptr);
    // The code still held HIT_RESIZE from the call before, so a miss has to write the 0 itself.
    EXPECT_EQ(code, 0);
    f.focus->ClearFocus();
}

TEST(FocusMgr, RemovingOneObjectLeavesTheOthersInTheModuleWideList) {
    FocusFixture one, two;
    Probe a(RECT{0, 0, 10, 10}), b(RECT{20, 0, 30, 10}), c(RECT{40, 0, 50, 10});
    a.SetID(1);
    b.SetID(2);
    c.SetID(3);
    one.focus->AddFocus(&a);
    one.focus->AddFocus(&b);
    two.focus->AddFocus(&c);
    // Objects are removed by id, which is why each probe was given its own.
    EXPECT_EQ(one.focus->RemoveFocus(1), 1);
    EXPECT_EQ(a.IsEditMode(), 0);
    two.focus->ClearAllFocus();  // ends every selected object's edit mode through the module-wide list
    // Object b was selected through the other manager, so its edit mode can only have ended
    // through the shared list.
    EXPECT_EQ(b.IsEditMode(), 0) << "b stayed in the list";
    EXPECT_EQ(c.IsEditMode(), 0);
    EXPECT_EQ(a.editModes.back(), 0);
}

}  // namespace
