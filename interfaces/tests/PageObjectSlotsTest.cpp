#include "SlotTable.h"
#include "interfaces/PageObjects.h"

TEST(PageObjectSlots, IGraphicObject) {
    ExpectSlots({
        WB_SLOT(IGraphicObject, Init, 0),
        WB_SLOT(IGraphicObject, Release, 1),
        WB_SLOT(IGraphicObject, GetInterface, 2),
        WB_SLOT(IGraphicObject, SetID, 3),
        WB_SLOT(IGraphicObject, GetID, 4),
        WB_SLOT(IGraphicObject, GetCategory, 5),
        WB_SLOT(IGraphicObject, IsCategory, 6),
        WB_SLOT(IGraphicObject, GetType, 7),
        WB_SLOT(IGraphicObject, Flip, 8),
        WB_SLOT(IGraphicObject, GetFlip, 9),
        WB_SLOT(IGraphicObject, Rotate, 10),
        WB_SLOT(IGraphicObject, RotateAbout, 11),
        WB_SLOT(IGraphicObject, GetAngle, 12),
        WB_SLOT(IGraphicObject, GetScale, 13),
        WB_SLOT(IGraphicObject, ScaleBy, 14),
        WB_SLOT(IGraphicObject, ResizeBy, 15),
        WB_SLOT(IGraphicObject, ScaleAbout, 16),
        WB_SLOT(IGraphicObject, ToggleFullScreen, 17),
        WB_SLOT(IGraphicObject, CreateBegin, 18),
        WB_SLOT(IGraphicObject, CreateMove, 19),
        WB_SLOT(IGraphicObject, CreateEnd, 20),
        WB_SLOT(IGraphicObject, RecalcBound, 21),
        WB_SLOT(IGraphicObject, SetStyle, 22),
        WB_SLOT(IGraphicObject, GetStyle, 23),
        WB_SLOT(IGraphicObject, GetFlags, 24),
        WB_SLOT(IGraphicObject, GetBound, 25),
        WB_SLOT(IGraphicObject, GetUpdateRect, 26),
        WB_SLOT(IGraphicObject, MoveBy, 27),
        WB_SLOT(IGraphicObject, HitTest, 28),
        WB_SLOT(IGraphicObject, GetSelectionRect, 29),
        WB_SLOT(IGraphicObject, SetEditMode, 30),
        WB_SLOT(IGraphicObject, DrawSelection, 31),
        WB_SLOT(IGraphicObject, DoCommand, 32),
        WB_SLOT(IGraphicObject, GetCreateRect, 33),
        WB_SLOT(IGraphicObject, GetPlayerMode, 34),
        WB_SLOT(IGraphicObject, SetPlayerMode, 35),
        WB_SLOT(IGraphicObject, Clone, 36),
        WB_SLOT(IGraphicObject, IsType, 37),
        WB_SLOT(IGraphicObject, SetLocked, 38),
        WB_SLOT(IGraphicObject, IsLocked, 39),
        WB_SLOT(IGraphicObject, RedrawCreating, 40),
        WB_SLOT(IGraphicObject, Draw, 41),
        WB_SLOT(IGraphicObject, SetUserData, 42),
        WB_SLOT(IGraphicObject, GetUserData, 43),
        WB_SLOT(IGraphicObject, GetOffset, 44),
        WB_SLOT(IGraphicObject, DrawToCache, 45),
        WB_SLOT(IGraphicObject, WriteSvg, 46),
        WB_SLOT(IGraphicObject, ReadSvg, 47),
        WB_SLOT(IGraphicObject, GetSound, 48),
        WB_SLOT(IGraphicObject, SetSound, 49),
        WB_SLOT(IGraphicObject, StopSound, 50),
        WB_SLOT(IGraphicObject, CollectAttachments, 51),
        WB_SLOT(IGraphicObject, SetGroupMode, 52),
        WB_SLOT(IGraphicObject, GetGroupMode, 53),
        WB_SLOT(IGraphicObject, SetRealGroup, 54),
        WB_SLOT(IGraphicObject, GetRealGroup, 55),
        WB_SLOT(IGraphicObject, SetFlag0x200, 56),
        WB_SLOT(IGraphicObject, OnMenuCommand, 57),
        WB_SLOT(IGraphicObject, UpdateMenuState, 58),
        WB_SLOT(IGraphicObject, QueryAlwaysTrue, 59),
        WB_SLOT(IGraphicObject, SetShortcut, 60),
        WB_SLOT(IGraphicObject, GetShortcut, 61),
        WB_SLOT(IGraphicObject, SetShortcutArea, 62),
        WB_SLOT(IGraphicObject, GetShortcutArea, 63),
        WB_SLOT(IGraphicObject, SetLockedAlt, 64),
        WB_SLOT(IGraphicObject, IsLockedAlt, 65),
        WB_SLOT(IGraphicObject, SetOwnerFlag, 66),
        WB_SLOT(IGraphicObject, GetOwnerFlag, 67),
        WB_SLOT(IGraphicObject, SetOwnerValue, 68),
        WB_SLOT(IGraphicObject, GetOwnerValue, 69),
        WB_SLOT(IGraphicObject, SetRotateEnable, 70),
        WB_SLOT(IGraphicObject, SetResizeEnable, 71),
        WB_SLOT(IGraphicObject, SetRotateHandle, 72),
        WB_SLOT(IGraphicObject, SetBackground, 73),
        WB_SLOT(IGraphicObject, GetBackground, 74),
        WB_SLOT(IGraphicObject, SetInputId, 75),
        WB_SLOT(IGraphicObject, GetInputId, 76),
        WB_SLOT(IGraphicObject, ClearInputId, 77),
        WB_SLOT(IGraphicObject, SetDrawConfig, 78),
        WB_SLOT(IGraphicObject, SetPageRect, 79),
        WB_SLOT(IGraphicObject, Zoom, 80),
        WB_SLOT(IGraphicObject, SetRefSize, 81),
        WB_SLOT(IGraphicObject, SetBackgroundLinkA, 82),
        WB_SLOT(IGraphicObject, ReservedFourArgs, 83),
        WB_SLOT(IGraphicObject, SetBackgroundLinkB, 84),
        WB_SLOT(IGraphicObject, SetHostCallback, 85),
        WB_SLOT(IGraphicObject, IsEditMode, 86),
        WB_SLOT(IGraphicObject, SetModuleValue, 87),
        WB_SLOT(IGraphicObject, ApplyTransform, 88),
        WB_SLOT(IGraphicObject, HitTestHandles, 89),
    });
}

TEST(PageObjectSlots, IGraphicResObject) {
    ExpectSlots({
        WB_SLOT(IGraphicResObject, SetResPath, 0),
        WB_SLOT(IGraphicResObject, GetResPath, 1),
        WB_SLOT(IGraphicResObject, SetRect, 2),
        WB_SLOT(IGraphicResObject, GetRect, 3),
        WB_SLOT(IGraphicResObject, SetName, 4),
        WB_SLOT(IGraphicResObject, GetName, 5),
        WB_SLOT(IGraphicResObject, LoadTestXml, 6),
        WB_SLOT(IGraphicResObject, SetContentPages, 7),
        WB_SLOT(IGraphicResObject, SetAnswerPages, 8),
        WB_SLOT(IGraphicResObject, AddContentPage, 9),
        WB_SLOT(IGraphicResObject, AddAnswerPage, 10),
        WB_SLOT(IGraphicResObject, GetContentPages, 11),
        WB_SLOT(IGraphicResObject, GetAnswerPages, 12),
    });
}

TEST(PageObjectSlots, IGraphicGroup) {
    ExpectSlots({
        WB_SLOT(IGraphicGroup, AddObjects, 0),
        WB_SLOT(IGraphicGroup, GetObjects, 1),
        WB_SLOT(IGraphicGroup, Ungroup, 2),
    });
}

TEST(PageObjectSlots, IGraphicText) {
    ExpectSlots({
        WB_SLOT(IGraphicText, SetText, 0),
        WB_SLOT(IGraphicText, GetText, 1),
        WB_SLOT(IGraphicText, SetXml, 2),
        WB_SLOT(IGraphicText, Reserved3, 3),
        WB_SLOT(IGraphicText, SetTextStyle, 4),
        WB_SLOT(IGraphicText, GetTextStyle, 5),
        WB_SLOT(IGraphicText, GetEditRect, 6),
        WB_SLOT(IGraphicText, SetEditRect, 7),
    });
}

TEST(PageObjectSlots, IGraphicActive) {
    ExpectSlots({
        WB_SLOT(IGraphicActive, SetMediaPath, 0),   WB_SLOT(IGraphicActive, GetMediaPath, 1),
        WB_SLOT(IGraphicActive, SetMediaTag, 2),    WB_SLOT(IGraphicActive, GetMediaTag, 3),
        WB_SLOT(IGraphicActive, SetPlayRect, 4),    WB_SLOT(IGraphicActive, GetPlayRect, 5),
        WB_SLOT(IGraphicActive, SetParent, 6),      WB_SLOT(IGraphicActive, Play, 7),
        WB_SLOT(IGraphicActive, Pause, 8),          WB_SLOT(IGraphicActive, Stop, 9),
        WB_SLOT(IGraphicActive, Activate, 10),      WB_SLOT(IGraphicActive, Reserved11, 11),
        WB_SLOT(IGraphicActive, CreatePlayer, 12),  WB_SLOT(IGraphicActive, DestroyPlayer, 13),
        WB_SLOT(IGraphicActive, Reserved14, 14),    WB_SLOT(IGraphicActive, SetOffset, 15),
        WB_SLOT(IGraphicActive, SetZoom, 16),       WB_SLOT(IGraphicActive, IsPlaying, 17),
        WB_SLOT(IGraphicActive, Close, 18),         WB_SLOT(IGraphicActive, SetWindowRect, 19),
        WB_SLOT(IGraphicActive, DrawContent, 20),   WB_SLOT(IGraphicActive, IsVideoOpen, 21),
        WB_SLOT(IGraphicActive, OnHostCommand, 22),
    });
}

TEST(PageObjectSlots, IGraphicFactory) {
    ExpectSlots({
        WB_SLOT(IGraphicFactory, Init, 0),
        WB_SLOT(IGraphicFactory, Release, 1),
        WB_SLOT(IGraphicFactory, Create, 2),
        WB_SLOT(IGraphicFactory, CreatePen, 3),
        WB_SLOT(IGraphicFactory, CreateShape, 4),
    });
}
