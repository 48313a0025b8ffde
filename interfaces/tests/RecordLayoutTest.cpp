#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

#include "interfaces/Commands.h"
#include "interfaces/PageObjects.h"
#include "interfaces/PenShape.h"

// Records that are copied whole between libraries or kept in command records.
struct LayoutCase {
    const char* what;
    size_t actual;
    size_t documented;
};

TEST(RecordLayout, SizesAndOffsets) {
    const LayoutCase cases[] = {
        {"sizeof ShortcutInfo", sizeof(ShortcutInfo), 536},
        {"ShortcutInfo.kind", offsetof(ShortcutInfo, kind), 0},
        {"ShortcutInfo.path", offsetof(ShortcutInfo, path), 4},
        {"ShortcutInfo.wholeObject", offsetof(ShortcutInfo, wholeObject), 524},
        {"ShortcutInfo.ownerValue2", offsetof(ShortcutInfo, ownerValue2), 532},
        {"sizeof ShortcutAreaInfo", sizeof(ShortcutAreaInfo), 524},
        {"ShortcutAreaInfo.areaMode", offsetof(ShortcutAreaInfo, areaMode), 520},
        {"sizeof ShapeLinkRecord", sizeof(ShapeLinkRecord), 2048},
        {"sizeof TextFrameStyle", sizeof(TextFrameStyle), 20},
        {"TextFrameStyle.strokeWidth", offsetof(TextFrameStyle, strokeWidth), 16},
        {"sizeof TransformState", sizeof(TransformState), 28},
        {"TransformState.angle", offsetof(TransformState, angle), 16},
        {"TransformState.centreY", offsetof(TransformState, centreY), 24},
        {"sizeof BrushPoint", sizeof(BrushPoint), 12},
        {"VideoFrameInfo.frame", offsetof(VideoFrameInfo, frame), 4},
        {"VideoFrameInfo.progress", offsetof(VideoFrameInfo, progress), 20},
    };
    for (const LayoutCase& c : cases) EXPECT_EQ(c.actual, c.documented) << c.what;
}

TEST(RecordLayout, ReplayItemOrder) {
    EXPECT_LT(offsetof(ReplayItem, id), offsetof(ReplayItem, index));
    EXPECT_LT(offsetof(ReplayItem, index), offsetof(ReplayItem, object));
    EXPECT_LT(offsetof(ReplayItem, object), offsetof(ReplayItem, members));
    EXPECT_LT(offsetof(ReplayItem, members), offsetof(ReplayItem, rect));
}

// The engine's lock in the cached-drawing record is oscore's critical section, which the objects take.
TEST(RecordLayout, CachedDrawContextLockIsTheCoreCriticalSection) {
    EXPECT_TRUE((std::is_same_v<decltype(CachedDrawContext::criticalSection), os::CriticalSection*>));
    EXPECT_TRUE((std::is_same_v<decltype(CachedDrawContext::buffer), CViewMemDC*>));
}
