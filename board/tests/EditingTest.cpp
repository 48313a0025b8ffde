// Selecting and editing on a real page of the data manager with the real commands: gestures, band
// selection, the editing operations, and every edit command applied, undone and redone.
#include "BoardFixture.h"

namespace {

TEST_F(Editing, PressCodesAreTrackedDraggedOrOpened) {
    const int32_t id = Rectangle(RECT{100, 100, 300, 250});
    Tap(1, POINT{200, 175});
    ASSERT_NE(Selected(), nullptr) << "a tap on an object selects it";
    EXPECT_EQ(Selected()->GetID(), id);
    // Stops the test here if no menu was reported, because back() on an empty vector is undefined.
    ASSERT_FALSE(menus.shown.empty()) << "the release shows the object menu";
    const tagOBJECTMENUINFO& menu = menus.shown.back();
    EXPECT_EQ(menu.objectId, id);
    EXPECT_EQ(menu.kind, 0);
    RECT selection{0, 0, 0, 0};
    page->FindObject(id)->GetSelectionRect(&selection);
    EXPECT_EQ(menu.x, selection.right + ox);
    EXPECT_EQ(menu.y, selection.top + oy + 40);
    Tap(1, POINT{700, 500});
    EXPECT_EQ(hubcore::GetFocus(engine, 0), nullptr) << "a tap on empty page clears the selection";
}

TEST_F(Editing, AOneFingerDragMovesTheSelectionAndRecordsOneCommand) {
    host = GestureHost(engine);
    const int32_t id = Rectangle(RECT{100, 100, 300, 250});
    // Taken once the rectangle is on the page, so undoing the drag must give back the object at
    // its first place and not an empty page.
    const PageState before = State();
    Drag(1, POINT{200, 175}, POINT{320, 235}, 12);
    EXPECT_GT(host.steps, 0) << "the gesture conversion raised steps";
    RECT b{0, 0, 0, 0};
    page->FindObject(id)->GetBound(&b, 1);
    // The drag goes 120 to the right and 60 down from a corner at (100, 100). The limits of 110
    // and 105 ask for a clear move in each direction and leave room for the part of the path that
    // the gesture does not turn into movement.
    EXPECT_GT(b.left, 110) << "the selection moved right";
    EXPECT_GT(b.top, 105) << "and down";
    EXPECT_EQ(host.bodyTaps, 1);
    ASSERT_EQ(engine->CanUndo(), 1);
    const PageState moved = State();
    engine->Undo();
    EXPECT_EQ(State(), before) << Describe(State());
    EXPECT_TRUE(ShowsAFullRepaint()) << "undo repaints the area the move touched, as a full repaint would";
    engine->Redo();
    EXPECT_EQ(State(), moved) << Describe(State());
    EXPECT_TRUE(ShowsAFullRepaint()) << "and so does redo";
}

// The frame handles of a selected object: the resize box below right, the turn box above the middle.
TEST_F(Editing, HandleDragsResizeAndTurnWithTheSnapToUpright) {
    struct Case {
        const char* name;
        POINT to;         // where the handle is dragged, relative to the object's centre (turns) or corner
        bool rotate;
        float angle;      // expected angle afterwards (turns)
        bool records;
    } cases[] = {
        {"resize by 60 x 40", POINT{60, 40}, false, 0, true},
        {"turn to a quarter right", POINT{200, 0}, true, 90, true},
        {"turn to 4 degrees snaps upright", POINT{7, -100}, true, 0, false},
        {"turn to 356 degrees snaps upright", POINT{-7, -100}, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->ClearFocus(0);
        const int32_t id = Rectangle(RECT{300, 200, 500, 300});
        IGraphicObject* object = page->FindObject(id);
        Tap(1, POINT{400, 250});
        ASSERT_EQ(Selected(), object);
        RECT before{0, 0, 0, 0};
        object->GetBound(&before, 1);
        // Forgets what was recorded up to here, so that HasUndo below speaks for the handle drag
        // alone.
        page->ClearRecords();
        if (c.rotate) {
            // The handle is pressed 30 above the rectangle's top edge at 200. The target is the
            // centre plus c.to: {200, 0} ends at (600, 250), level with the centre on its right,
            // which is a quarter turn. {7, -100} ends at (407, 150), about 4 degrees off upright
            // because atan(7 / 100) is 4.0.
            Drag(1, POINT{400, 170}, POINT{400 + c.to.x, 250 + c.to.y}, 8);
            EXPECT_NEAR(object->GetAngle(), c.angle, 0.5f);
            // The check with a tolerance of 0.5 would also accept an angle of 0.4, so a snapped
            // object is compared with zero once more without tolerance.
            if (c.angle == 0) {
                EXPECT_EQ(object->GetAngle(), 0.0f) << "exactly upright";
            }
        } else {
            // The press lies 10 pixels outside the lower right corner of the bound. The same
            // offset is added to the target, so the pointer travels exactly by c.to.
            Drag(1, POINT{before.right + 10, before.bottom + 10},
                 POINT{before.right + 10 + c.to.x, before.bottom + 10 + c.to.y}, 8);
            RECT after{0, 0, 0, 0};
            object->GetBound(&after, 1);
            EXPECT_GT(after.right - after.left, before.right - before.left);
            EXPECT_GT(after.bottom - after.top, before.bottom - before.top);
        }
        // A turn that snaps back ends at the angle it started from, so it must leave no record,
        // while a real resize or turn must leave one.
        EXPECT_EQ(page->HasUndo() != 0, c.records);
        if (c.records) {
            engine->Undo();
            RECT undone{0, 0, 0, 0};
            // The object is looked up again by its id after undo, so the checks do not depend on
            // the old pointer still standing for it.
            object = page->FindObject(id);
            object->GetBound(&undone, 1);
            EXPECT_EQ(object->GetAngle(), 0.0f);
            EXPECT_NEAR(undone.left, before.left, 1);
            EXPECT_NEAR(undone.right, before.right, 1);
            EXPECT_NEAR(undone.bottom, before.bottom, 1);
        }
        engine->ClearFocus(0);
        // Empties the page for the next pass. DeleteAll can be undone and so leaves a record of
        // its own, which the ClearRecords call of the next pass drops before its drag.
        engine->DeleteAll();
    }
}

TEST_F(Editing, ATapOnTheShortcutIconOfASelectedObjectOpensItAndShowsNoMenu) {
    std::vector<std::string> opened;
    // Replaces the opener with one that only notes the target, so nothing is really opened and the
    // test can compare the list of targets.
    hubcore::SetShortcutOpener([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    const int32_t id = Rectangle(RECT{100, 100, 300, 250});
    // The braces fill the record with zeros, and that is what ends the path: std::copy below
    // writes the 14 characters of the path but no terminator.
    ShortcutInfo info{};
    info.kind = 3;
    const std::u16string path = u"/tmp/notes.pdf";
    std::copy(path.begin(), path.end(), info.path);
    page->FindObject(id)->SetShortcut(&info);
    Tap(1, POINT{200, 175});
    ASSERT_NE(Selected(), nullptr);
    RECT b{0, 0, 0, 0};
    page->FindObject(id)->GetBound(&b, 1);
    // The first tap selected the object and may have shown its menu. The list is emptied so that a
    // menu found below could come only from the second tap.
    menus.shown.clear();
    // This tap falls 10 pixels inside the lower left corner of the bound, on the shortcut icon.
    // Comparing the whole list afterwards also proves that the target was opened once and not
    // twice.
    Tap(1, POINT{b.left + 10, b.bottom - 10});
    EXPECT_EQ(opened, (std::vector<std::string>{"/tmp/notes.pdf"}));
    EXPECT_TRUE(menus.shown.empty());
    // The opener holds a reference to the local vector, so it has to be taken out before the
    // vector goes out of scope.
    hubcore::SetShortcutOpener(nullptr);
}

// Every case puts its new object into a focus manager of its own and asks for the menu directly,
// without a tap. This ties the reported kind to the object alone and not to how a gesture selects
// it.
TEST_F(Editing, ObjectMenuRecordsPerKind) {
    struct Case {
        const char* name;
        std::function<int32_t(Editing&)> make;
        int32_t kind;
        int32_t grouped;
    } cases[] = {
        {"a shape", [](Editing& t) { return t.Rectangle(RECT{100, 100, 200, 200}); }, 0, 0},
        {"a picture", [](Editing& t) { return t.Add(t.factory->Create(L"Resource", L"image")); }, 0, 0},
        {"a test icon", [](Editing& t) { return t.Add(t.factory->Create(L"Resource", L"irstest")); }, 3, 0},
        {"a link icon", [](Editing& t) { return t.Add(t.factory->Create(L"Resource", L"hypelinks")); }, 4, 0},
        {"a video", [](Editing& t) { return t.Add(new StandIn(L"video", RECT{0, 0, 10, 10})); }, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t id = c.make(*this);
        IGraphicObject* object = page->FindObject(id);
        ASSERT_NE(object, nullptr);
        IFocusMgr* focus = hubcore::NewFocusMgr();
        focus->AddFocus(object);
        menus.shown.clear();
        hubcore::ShowObjectMenu(engine, focus);
        ASSERT_EQ(menus.shown.size(), 1u);
        EXPECT_EQ(menus.shown[0].kind, c.kind);
        EXPECT_EQ(menus.shown[0].grouped, c.grouped);
        EXPECT_EQ(menus.shown[0].objectId, id);
        EXPECT_EQ(menus.shown[0].locked, 0);
        // The expected value is asked of the page and not written down, because it depends on
        // where the object stands among those that earlier cases left there.
        EXPECT_EQ(menus.shown[0].topState, page->IsLastObject(id));
        focus->ClearFocus();
        hubcore::DestroyFocusMgr(focus);
    }
    const int32_t group = GroupFirstTwoOf();
    // Here the engine's own selection is used, so the grouping helper has to leave the group
    // selected. Without a selection the assertion stops the test before the menu is asked for.
    IFocusMgr* focus = hubcore::GetFocus(engine, 0);
    ASSERT_NE(focus, nullptr);
    menus.shown.clear();
    hubcore::ShowObjectMenu(engine, focus);
    ASSERT_EQ(menus.shown.size(), 1u);
    EXPECT_EQ(menus.shown[0].kind, 2) << "a user group";
    EXPECT_EQ(menus.shown[0].grouped, 1);
    EXPECT_EQ(menus.shown[0].objectId, group);
}

// The triangle is built through the creation calls and not with the pointer, so its creation is no
// part of the drag that follows. That drag presses exactly where creation ended, at (300, 300),
// and thereby takes hold of a vertex.
TEST_F(Editing, ATriangleVertexDragRecordsOnePointEdit) {
    IGraphicObject* triangle = factory->Create(L"shape", L"triangle");
    SIZE size{0, 0};
    page->GetSize(&size);
    triangle->SetPageRect(0, 0, size.cx, size.cy);
    triangle->SetDrawConfig(&config);
    triangle->CreateBegin(100, 100);
    triangle->CreateMove(300, 300);
    triangle->CreateEnd(300, 300);
    triangle->ClearInputId();
    const int32_t id = Add(triangle);
    const PageState before = State();
    Drag(1, POINT{300, 300}, POINT{360, 330}, 6);
    const PageState after = State();
    EXPECT_NE(after, before) << "the vertex moved";
    ASSERT_EQ(engine->CanUndo(), 1);
    engine->Undo();
    EXPECT_EQ(State(), before) << Describe(State()) << " vs " << Describe(before);
    engine->Redo();
    EXPECT_EQ(State(), after) << Describe(State()) << " vs " << Describe(after);
    EXPECT_NE(page->FindObject(id), nullptr);
}

TEST_F(Editing, LinkTargetsComeBackWithUndoAndRedo) {
    IGraphicObject* callout = factory->Create(L"shape", L"shapehypelinks");
    callout->CreateBegin(100, 100);
    callout->CreateMove(300, 220);
    callout->CreateEnd(300, 220);
    const int32_t id = Add(callout);
    // Reads the link text of the object as it is now. The object is found by id on each call, so
    // the lambda can be used again after undo and redo. The text begins at the second unit, and
    // the zeroed record makes sure that it ends.
    auto target = [&] {
        ShapeLinkRecord record{};
        page->FindObject(id)->GetSound(record.units, 0);
        return std::u16string(record.units + 1);
    };
    engine->SetShapeLink(L"page2", id);
    EXPECT_EQ(target(), u"page2");
    engine->SetShapeLink(L"page5", id);
    EXPECT_EQ(target(), u"page5");
    engine->Undo();
    EXPECT_EQ(target(), u"page2") << "undo sets the target before the change";
    engine->Redo();
    EXPECT_EQ(target(), u"page5");
    ShortcutInfo link{};
    link.kind = 3;
    const std::u16string path = u"/tmp/sheet.pdf";
    std::copy(path.begin(), path.end(), link.path);
    // A hyperlink replaces the link text as well as the shortcut, so the target must now equal the
    // path. A single undo has to bring back the earlier page target, and a single redo the path.
    engine->SetHyperlink(page->FindObject(id), &link, 1);
    EXPECT_EQ(target(), path);
    ShortcutInfo kept{};
    EXPECT_NE(page->FindObject(id)->GetShortcut(&kept), 0);
    engine->Undo();
    EXPECT_EQ(target(), u"page5") << "undoing the hyperlink brings the old target back";
    engine->Redo();
    EXPECT_EQ(target(), path);
}

TEST_F(Editing, ABookCloseBoxDoesNothingInShowMode0) {
    const int32_t id = Book(RECT{100, 100, 400, 300});
    ASSERT_GE(id, 0);
    emShowMode before{};
    Util::Property::GetShowMode(before);
    Util::Property::SetShowMode(SHOW_MODE_0);
    Tap(1, POINT{112, 112});
    EXPECT_NE(page->FindObject(id), nullptr);
    Util::Property::SetShowMode(before);  // the mode is program-wide: the tests after this one paint in it
}

// The widths step over the limit one pixel at a time: below 1024 px the video turns, from 1024 on it
// stays upright.
TEST_F(Editing, AVideoSelection1024WideStaysUprightWhileANarrowerOneTurns) {
    bool turned = false, upright = false;
    // Fifteen widths are tried, from 940 to 1010 in steps of 5. All of them are below 1024
    // themselves, so the limit is crossed only through the selection frame, which is wider than
    // the object.
    for (LONG base = 940; base <= 1010; base += 5) {
        SCOPED_TRACE(base);
        engine->ClearFocus(0);
        IGraphicObject* video = new StandIn(L"video", RECT{10, 100, 10 + base, 300});
        Add(video);
        IFocusMgr* focus = hubcore::NewFocusMgr();
        focus->AddFocus(video);
        const RECT frame = focus->GetFocusRect(nullptr);
        // The expected side of the limit is decided by the measured frame and not by base, so the
        // test keeps its meaning if the margin of the frame changes.
        const bool wide = frame.right - frame.left >= 1024;
        FocusTransformInfo info{focus, 0, 0, 1, 1, 30.0f};
        engine->TransformFocus(0, &info);
        EXPECT_NEAR(video->GetAngle(), wide ? 0.0f : 30.0f, 0.01f) << frame.right - frame.left << " px";
        (wide ? upright : turned) = true;
        focus->ClearFocus();
        hubcore::DestroyFocusMgr(focus);
        page->RemoveObject(video->GetID());
        // The video is released last, after the selection and the page have let go of it, so
        // neither is left holding an object that may be gone.
        video->Release();
    }
    EXPECT_TRUE(turned && upright) << "both sides of the limit were tried";
}

// What a person sees: after a drag and after the selection goes, no frame, handle or old place is left.
// Pen strokes: their area repaints give the pixels of a full repaint (shapes are not held to that).
TEST_F(Editing, ClearingAMovedSelectionLeavesThePictureAFullRepaintGives) {
    host = GestureHost(engine);
    Stroke({{300, 200}, {400, 320}, {500, 250}});
    Stroke({{700, 400}, {750, 480}, {800, 420}});
    FullRepaint();  // the strokes were put on the page behind the engine's back
    // The press at (400, 260) is not on the ink, which reaches y 320 at that x, but inside the box
    // around the first stroke. The drag must still take hold of that stroke, and the second one
    // lies outside the press.
    Drag(1, POINT{400, 260}, POINT{520, 330}, 12);
    ASSERT_NE(Selected(), nullptr);
    const std::vector<uint32_t> selected = Pixels();
    engine->ClearFocus(1);
    // Has to be copied before FullRepaint, which paints the picture anew and would wipe out any
    // remains this test looks for. The comparison with selected shows that a frame was visible at
    // all; without it, equal pictures would prove little.
    const std::vector<uint32_t> cleared = Pixels();
    EXPECT_NE(cleared, selected) << "the frame was on the picture";
    const std::vector<uint32_t> full = FullRepaint();
    EXPECT_TRUE(cleared == full) << Differences(cleared, full);
}

// Press and release share the point (200, 175), so the gesture runs through its steps but leaves
// the object where it was. A record here would give the user an undo step that changes nothing.
TEST_F(Editing, ADragEndingWhereItBeganRecordsNothing) {
    host = GestureHost(engine);
    Rectangle(RECT{100, 100, 300, 250});
    Drag(1, POINT{200, 175}, POINT{200, 175}, 4);
    EXPECT_EQ(engine->CanUndo(), 0);
}

TEST_F(Editing, TwoFingersShareTheSelectionAndRaiseTheTapOnce) {
    host = GestureHost(engine);
    Rectangle(RECT{100, 100, 400, 350});
    engine->OnPointerDown(1, 150 + ox, 150 + oy, 0);
    engine->OnPointerDown(2, 300 + ox, 300 + oy, 0);
    EXPECT_EQ(hubcore::GetFocus(engine, 1), nullptr) << "one selection for both fingers";
    engine->OnPointerUp(1, 150 + ox, 150 + oy, 0);
    // One finger is still down, so the gesture is not over and no tap may be raised yet. The
    // second release ends it and brings the count to one, not to one for each finger.
    EXPECT_EQ(host.bodyTaps, 0);
    engine->OnPointerUp(2, 300 + ox, 300 + oy, 0);
    EXPECT_EQ(host.bodyTaps, 1);
}

struct BandCase {
    const char* name;
    RECT band;
    size_t selectedObjects;  // members of the selection
    bool temporaryGroup;
};

// The first rectangle is 200 wide, from 100 to 300. A band ending at 180 covers 80 of that, or 40
// percent, and selects nothing; one ending at 250 covers 150, or 75 percent, and selects it. The
// cases share one page, so each has to leave the objects as it found them.
TEST_F(Editing, BandSelection) {
    const BandCase cases[] = {
        {"less than half of the object", RECT{90, 90, 180, 300}, 0, false},
        {"more than half of the object", RECT{90, 90, 250, 300}, 1, false},
        {"a picture and a video: only the picture", RECT{380, 80, 820, 320}, 1, false},
        {"two objects: one temporary group", RECT{90, 90, 620, 300}, 2, true},
    };
    Rectangle(RECT{100, 100, 300, 250});
    Add(new StandIn(L"image", RECT{400, 100, 600, 250}));
    Add(new StandIn(L"video", RECT{620, 100, 800, 250}));
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted before the band is drawn. A temporary group takes the place of its two members,
        // so three objects become two while it is selected, and the tap on empty page must bring
        // back three.
        const size_t count = page->GetObjectCount();
        Drag(1, POINT{c.band.left, c.band.top}, POINT{c.band.right, c.band.bottom});
        IGraphicObject* first = Selected();
        if (c.selectedObjects == 0) {
            EXPECT_EQ(first, nullptr);
            // Nothing was selected, so there is no selection to take off and no group to dissolve.
            continue;
        }
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->IsType(L"group") != 0, c.temporaryGroup);
        if (c.temporaryGroup) {
            EXPECT_EQ(first->GetGroupMode(), GROUP_MODE_SELECTION);
            EXPECT_EQ(size_t(page->GetObjectCount()), count - 1);
        } else {
            EXPECT_FALSE(first->IsType(L"video"));
        }
        Tap(1, POINT{1000, 600});  // off: the selection goes, the temporary group dissolves
        EXPECT_EQ(size_t(page->GetObjectCount()), count);
    }
}

TEST_F(Editing, UndoDissolvesATemporaryGroupWhileAUserGroupSurvives) {
    const int32_t a = Rectangle(RECT{100, 100, 200, 200});
    const int32_t b = Rectangle(RECT{250, 100, 350, 200});
    Drag(1, POINT{90, 90}, POINT{360, 210});
    ASSERT_NE(Selected(), nullptr);
    const int32_t group = Selected()->GetID();
    // Turns the temporary group made by the band into a user group with the same id. From here on
    // the mode decides its fate: clearing the selection dissolves a temporary group but must leave
    // this one on the page.
    engine->Group(group);
    EXPECT_EQ(page->FindObject(group)->GetGroupMode(), GROUP_MODE_USER);
    engine->ClearFocus(0);
    ASSERT_NE(page->FindObject(group), nullptr) << "a user group survives clearing the selection";
    engine->Undo();
    EXPECT_EQ(page->FindObject(group), nullptr) << "undoing the group dissolves it";
    EXPECT_NE(page->FindObject(a), nullptr);
    EXPECT_NE(page->FindObject(b), nullptr);
    engine->Redo();
    ASSERT_NE(page->FindObject(group), nullptr);
    EXPECT_EQ(page->FindObject(group)->GetGroupMode(), GROUP_MODE_USER);
}

TEST_F(Editing, PastesLandAt20And40And60WithTheBoardFormatOnTheClipboard) {
    const int32_t id = Rectangle(RECT{100, 100, 200, 200});
    int32_t done = 0;
    engine->Copy(id, &done);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatW(L"Quillray_Formate")));
    RECT source{0, 0, 0, 0};
    page->FindObject(id)->GetBound(&source, 1);
    for (int n = 1; n <= 3; ++n) {
        engine->Paste();
        GraphicObjectList all;
        page->GetForegroundObjects(&all);
        ASSERT_EQ(all.size(), size_t(n + 1));
        RECT b{0, 0, 0, 0};
        // The newest paste is expected at the end of the list. Its distance is measured from the
        // source and not from the paste before it, so the third copy lies 60 away and the list
        // then holds four objects.
        all.back()->GetBound(&b, 1);
        EXPECT_EQ(b.left - source.left, 20 * n);
        EXPECT_EQ(b.top - source.top, 20 * n);
    }
    // The clipboard is not part of the page, so it is emptied here to keep this copy out of the
    // tests that follow.
    engine->ClearClipboard();
}

TEST_F(Editing, TheClipboardPictureOfObjectsPastThePageEdgeStartsAtTheEdge) {
    // The object begins 30 left of the page and 20 above it. The picture must begin at the page's
    // edge, so its width equals the right end of the update box: an end at 70 gives 70 pixels and
    // not the object's full 100.
    const int32_t id = Add(new StandIn(L"image", RECT{-30, -20, 70, 60}));
    RECT bound{0, 0, 0, 0};
    page->FindObject(id)->GetUpdateRect(&bound);
    int32_t done = 0;
    engine->Copy(id, &done);
    ASSERT_TRUE(OpenClipboard(nullptr));
    const auto picture = osui::GetClipboardPicture();
    // Closed before the result is checked, because a failing ASSERT leaves the test at once and
    // would otherwise leave the clipboard open.
    CloseClipboard();
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, bound.right);
    EXPECT_EQ(picture->height, bound.bottom);
    engine->ClearClipboard();
}

TEST_F(Editing, ANewCopyOrClearingStartsThePasteStepsAgain) {
    const int32_t id = Rectangle(RECT{100, 100, 200, 200});
    RECT source{0, 0, 0, 0};
    page->FindObject(id)->GetBound(&source, 1);
    // Gives the horizontal distance between the last object on the page and the source, so the
    // value shows which paste step was used: 20 after one paste and 40 after two.
    auto lastOffset = [&] {
        GraphicObjectList all;
        page->GetForegroundObjects(&all);
        RECT b{0, 0, 0, 0};
        all.back()->GetBound(&b, 1);
        return b.left - source.left;
    };
    int32_t done = 0;
    engine->Copy(id, &done);
    engine->Paste();
    engine->Paste();
    EXPECT_EQ(lastOffset(), 40);
    engine->Copy(id, &done);
    engine->Paste();
    EXPECT_EQ(lastOffset(), 20) << "a new copy starts at 20 again";
    engine->ClearClipboard();
    // Counted after the pastes above, so the last Paste is judged by whether it adds anything to
    // the objects already there.
    const int32_t count = page->GetObjectCount();
    engine->Paste();
    EXPECT_EQ(page->GetObjectCount(), count) << "nothing to paste after clearing";
}

TEST_F(Editing, PlainTextOfAnotherProgramCanBePastedButTheBoardPastesNoObjects) {
    Rectangle(RECT{100, 100, 200, 200});
    engine->ClearClipboard();
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The clipboard must be open and emptied before the text goes in. After that it holds text but
    // no objects of the board, so Paste has nothing to put on the page and the count stays.
    EmptyClipboard();
    osui::SetClipboardText(L"from another program");
    CloseClipboard();
    const int32_t count = page->GetObjectCount();
    engine->Paste();
    EXPECT_EQ(page->GetObjectCount(), count);
}

TEST_F(Editing, CopyOfASelectionGroupPutsItsMembers) {
    Rectangle(RECT{100, 100, 200, 200});
    Rectangle(RECT{250, 100, 350, 200});
    Drag(1, POINT{90, 90}, POINT{360, 210});
    ASSERT_NE(Selected(), nullptr);
    int32_t done = 0;
    engine->Copy(Selected()->GetID(), &done);
    // Clearing the selection dissolves the temporary group before the paste. The two originals are
    // then back as separate objects and stand first in the list, followed by the two copies at
    // index 2 and 3.
    engine->ClearFocus(0);
    engine->Paste();
    GraphicObjectList all;
    page->GetForegroundObjects(&all);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_FALSE(all[2]->IsType(L"group"));
    EXPECT_FALSE(all[3]->IsType(L"group"));
    engine->ClearClipboard();
}

TEST_F(Editing, MirrorOfARotatedObjectTurnsTheOtherWayBesideIt) {
    const int32_t id = Rectangle(RECT{100, 100, 300, 200});
    page->FindObject(id)->Rotate(30.0f);
    RECT r{0, 0, 0, 0};
    page->FindObject(id)->GetUpdateRect(&r);
    engine->MirrorCopy(id, -1, -1);
    GraphicObjectList all;
    page->GetForegroundObjects(&all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NEAR(all[1]->GetAngle(), -30.0f, 0.01f);
    RECT m{0, 0, 0, 0};
    all[1]->GetUpdateRect(&m);
    // The left edge of the copy meets the right edge of the original, and its top meets the
    // original's bottom, so the copy lies diagonally below. Update boxes are compared because they
    // take in the turned shape; the tolerance of 2 allows for rounding.
    EXPECT_NEAR(m.left - r.left, r.right - r.left, 2);
    EXPECT_NEAR(m.top - r.top, r.bottom - r.top, 2);
}

TEST_F(Editing, LockTwiceLeavesTwoRecordsAndTheObjectUnlocked) {
    const int32_t id = Rectangle(RECT{100, 100, 200, 200});
    engine->LockObject(id);
    EXPECT_EQ(page->FindObject(id)->IsLocked(), 1);
    // LockObject switches the state, so the second call unlocks the object again. Both calls are
    // recorded, and the undos walk back through them: locked after the first, unlocked after the
    // second.
    engine->LockObject(id);
    EXPECT_EQ(page->FindObject(id)->IsLocked(), 0);
    engine->Undo();
    EXPECT_EQ(page->FindObject(id)->IsLocked(), 1);
    engine->Undo();
    EXPECT_EQ(page->FindObject(id)->IsLocked(), 0);
    EXPECT_EQ(engine->CanUndo(), 0) << "exactly two records";
}

TEST_F(Editing, DeleteAllKeepsTheVideoCapture) {
    Rectangle(RECT{100, 100, 200, 200});
    const int32_t capture = Add(new StandIn(L"videocapture", RECT{300, 100, 500, 250}));
    Rectangle(RECT{600, 100, 700, 200});
    engine->DeleteAll();
    GraphicObjectList all;
    page->GetForegroundObjects(&all);
    EXPECT_TRUE(all.empty());
    // The foreground list does not contain the capture: the list is empty while FindObject still
    // finds the object. This is also why undo is expected to bring back two objects and not three.
    EXPECT_NE(page->FindObject(capture), nullptr) << "the live capture stays";
    engine->Undo();
    all.clear();
    page->GetForegroundObjects(&all);
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(Editing, ShortcutsOpenDocumentsRefuseProgramsAndFollowPageLinks) {
    std::vector<std::string> opened;
    // Both callbacks write to local vectors held by reference, so they are reset at the end of the
    // test. The targets are cleared for each case, while the refusals add up over the four cases.
    hubcore::SetShortcutOpener([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    std::vector<std::wstring> refused;
    hubcore::SetShortcutRefusalNotice([&](const std::wstring& path) { refused.push_back(path); });
    struct Case {
        int32_t kind;
        const char16_t* path;
        bool opens;
    } cases[] = {{3, u"/tmp/lesson.pdf", true}, {3, u"/tmp/run.sh", false}, {1, u"http://localhost/a", true},
                 {4, u"/usr/bin/env", false}};
    const int32_t id = Rectangle(RECT{100, 100, 200, 200});
    IGraphicObject* object = page->FindObject(id);
    for (const Case& c : cases) {
        opened.clear();
        // A new zeroed record for each case keeps the tail of a longer path out of a shorter one.
        // If it were reused, the second case would read /tmp/run.sh.pdf, because the last four
        // characters of the first path would remain.
        ShortcutInfo info{};
        info.kind = c.kind;
        std::u16string path = c.path;
        std::copy(path.begin(), path.end(), info.path);
        object->SetShortcut(&info);
        // The result is 1 for refused targets too, so it does not tell whether something was
        // opened. The two callbacks do.
        EXPECT_EQ(hubcore::OpenShortcut(engine, object), 1);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << std::string(path.begin(), path.end());
    }
    EXPECT_EQ(refused.size(), 2u) << "each refused link is told";
    hubcore::SetShortcutOpener(nullptr);
    hubcore::SetShortcutRefusalNotice(nullptr);
}

// Each edit as a person makes it on a prepared page, then undo, redo, undo: the page goes back and forth
// between the state it had before the edit and the one after it, also after saving and opening the
// document between the steps, and the reopened page answers a tap on its first object as it did before
// saving (a user group stays one).
using PageStep = std::function<void(Editing&, std::vector<int32_t>&)>;
// One recorded edit together with the page it needs. An edit that works on the three rectangles
// alone leaves out prepare, which is then an empty std::function; the test checks for that, since
// calling an empty one throws.
struct CommandCase {
    CommandCase(const char* caseName, PageStep editStep, PageStep prepareStep = {})
        : name(caseName), edit(std::move(editStep)), prepare(std::move(prepareStep)) {}
    // Also becomes the last part of the test's name, so it must be unique within the suite and
    // hold only letters, digits and underscores.
    const char* name;
    PageStep edit;
    PageStep prepare;  // unrecorded: its records are forgotten
};

class EditCommands : public Editing, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(EditCommands, ApplyUndoRedoUndoGiveTheSameIdsOrderAndBounds) {
    host = GestureHost(engine);
    // The list keeps the order of creation, so a step names a rectangle by its index from 0 to 2.
    // A prepare step appends what it adds, and the edit then reaches that object through
    // ids.back().
    std::vector<int32_t> ids{Rectangle(RECT{100, 100, 200, 200}), Rectangle(RECT{250, 120, 380, 220}),
                             Rectangle(RECT{420, 140, 520, 300})};
    if (GetParam().prepare) GetParam().prepare(*this, ids);
    // The selection goes first, because a temporary group would otherwise be part of the start
    // state. The records are dropped next, so that what CanUndo finds after the edit comes from
    // the edit.
    engine->ClearFocus(0);
    ForgetRecords();
    const PageState start = State();
    GetParam().edit(*this, ids);
    engine->ClearFocus(0);
    const PageState after = State();
    ASSERT_EQ(engine->CanUndo(), 1);
    EXPECT_NE(start, after) << Describe(after);
    engine->Undo();
    const PageState before = start;
    EXPECT_EQ(State(), before) << Describe(State()) << " vs " << Describe(before);
    EXPECT_EQ(State().ids.size(), start.ids.size()) << Describe(State()) << " vs " << Describe(start);
    engine->Redo();
    EXPECT_EQ(State(), after) << Describe(State()) << " vs " << Describe(after);
    engine->Undo();
    EXPECT_EQ(State(), before) << Describe(State()) << " vs " << Describe(before);

    engine->Redo();
    // The middle of the first object's bounds, which are stored as left, top, right and bottom.
    // Bounds of 100, 100, 200 and 200 give the point (150, 150). The same point is tapped before
    // saving and after opening.
    const POINT first{(after.bounds[0][0] + after.bounds[0][2]) / 2, (after.bounds[0][1] + after.bounds[0][3]) / 2};
    // Returns the id of the object a tap selects, or -1 if it selects none. It clears the
    // selection again, so that the states compared afterwards do not contain a frame or a
    // temporary group.
    auto tapped = [&] {
        Tap(1, first);
        IGraphicObject* chosen = Selected();
        const int32_t id = chosen ? chosen->GetID() : -1;
        engine->ClearFocus(0);
        return id;
    };
    const int32_t chosen = tapped();
    ASSERT_EQ(State(), after) << "a tap changes nothing: " << Describe(State()) << " vs " << Describe(after);
    wbtesting::TempDir temp;
    const std::wstring path = (temp.path() / "edit.wbd").wstring();
    ASSERT_EQ(documents->SaveFile(path.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    ASSERT_EQ(documents->LoadFile(path.c_str()), 1);
    // The fixture must be pointed at the first page of the opened document, and the engine made to
    // show it, before a state is read or a tap is sent. The pointer held until now belongs to the
    // document as it was before loading.
    page = documents->GetPage(0);
    Show(page);
    EXPECT_EQ(State(), after) << "after reopening: " << Describe(State()) << " vs " << Describe(after);
    EXPECT_EQ(tapped(), chosen) << "a tap after reopening";
    EXPECT_EQ(State(), after) << "tapped after reopening: " << Describe(State()) << " vs " << Describe(after);
    ASSERT_EQ(engine->CanUndo(), 1);
    engine->Undo();
    EXPECT_EQ(State(), before) << "undone after reopening: " << Describe(State()) << " vs " << Describe(before);
    engine->Redo();
    EXPECT_EQ(State(), after) << "redone after reopening: " << Describe(State());
}

// A link shape below the rectangles; its id joins the list.
void AddLinkShape(Editing& t, std::vector<int32_t>& ids) { ids.push_back(t.LinkShape()); }

// Sets the link on the last object in the list, so AddLinkShape has to have run before it. It
// serves as the edit of one case and as part of the preparation of another.
void SetWebLink(Editing& t, std::vector<int32_t>& ids) {
    ShortcutInfo web = t.Shortcut(1, u"http://localhost/lesson");
    t.engine->SetHyperlink(t.page->FindObject(ids.back()), &web, 1);
}

// Each case must leave exactly the edit to be undone. Where an edit needs a group, a link shape or
// a triangle, the prepare step makes it, and its records are dropped before the edit runs.
INSTANTIATE_TEST_SUITE_P(
    Types, EditCommands,
    ::testing::Values(
        CommandCase{"transform_5", [](Editing& t, std::vector<int32_t>&) { t.DragBody(); }},
        CommandCase{"lock_6", [](Editing& t, std::vector<int32_t>& ids) { t.engine->LockObject(ids[1]); }},
        CommandCase{"delete_7", [](Editing& t, std::vector<int32_t>& ids) { t.engine->DeleteObject(ids[1]); }},
        CommandCase{"group_8", [](Editing& t, std::vector<int32_t>&) { t.GroupFirstTwo(); }},
        CommandCase{"ungroup_10", [](Editing& t, std::vector<int32_t>& ids) { t.engine->Ungroup(ids.back()); },
                    [](Editing& t, std::vector<int32_t>& ids) { ids.push_back(t.GroupFirstTwo()); }},
        CommandCase{"top_11", [](Editing& t, std::vector<int32_t>& ids) { t.engine->BringToTop(ids[0]); }},
        CommandCase{"bottom_12", [](Editing& t, std::vector<int32_t>& ids) { t.engine->SendToBottom(ids[2]); }},
        CommandCase{"paste_15", [](Editing& t, std::vector<int32_t>& ids) { t.engine->Duplicate(ids[0]); }},
        CommandCase{"link_point_16",
                    [](Editing& t, std::vector<int32_t>& ids) { t.LinkPointDrag(t.page->FindObject(ids.back())); },
                    AddLinkShape},
        CommandCase{"link_set_17", SetWebLink, AddLinkShape},
        CommandCase{"link_clear_18",
                    [](Editing& t, std::vector<int32_t>& ids) {
                        // A zeroed record carries no link, so passing it takes away the one that
                        // SetWebLink put on the shape during preparation.
                        ShortcutInfo none{};
                        t.engine->SetHyperlink(t.page->FindObject(ids.back()), &none, 1);
                    },
                    [](Editing& t, std::vector<int32_t>& ids) {
                        AddLinkShape(t, ids);
                        SetWebLink(t, ids);
                    }},
        CommandCase{"triangle_19", [](Editing& t, std::vector<int32_t>&) { t.Drag(1, POINT{700, 500}, POINT{760, 540}, 6); },
                    [](Editing& t, std::vector<int32_t>& ids) {
                        // The triangle is drawn to the right of the rectangles and below them, and
                        // its creation ends at (700, 500). The edit presses at that same point, so
                        // moving one of the two means moving the other.
                        IGraphicObject* triangle = t.factory->Create(L"shape", L"triangle");
                        triangle->SetDrawConfig(&t.config);
                        triangle->CreateBegin(600, 400);
                        triangle->CreateMove(700, 500);
                        triangle->CreateEnd(700, 500);
                        triangle->ClearInputId();
                        ids.push_back(t.Add(triangle));
                    }}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

}  // namespace

// Erase mode: a person's eraser on real strokes and objects, recorded as one erase command.

TEST_F(Erasing, TheSquareCutsAStrokeInTwoAndUndoRedoBringBackEachState) {
    const int32_t stroke = StrokeBetweenRectangles(400);
    const PageState before = State();
    // The eraser runs down x 300 and crosses the stroke at y 300. The pixel checked at (300, 300)
    // lies in that cut, and the one at (200, 300) on the piece to its left.
    Drag(1, POINT{300, 250}, POINT{300, 350}, 20);
    const PageState erased = State();
    ASSERT_EQ(erased.ids.size(), 3u) << "the stroke stays one object with its pieces";
    EXPECT_EQ(erased.ids[1], stroke) << "in its place";
    EXPECT_EQ(PixelAt(300, 300), 0xFFFFFFu) << "the page shows through the cut";
    EXPECT_NE(PixelAt(200, 300), 0xFFFFFFu) << "the pieces stay";
    EXPECT_TRUE(ShowsAFullRepaint());
    ExpectUndoRedo(before, erased);
}

TEST_F(Erasing, AStrokeErasedCompletelyLeavesThePageAndComesBackWholeInItsPlace) {
    const int32_t stroke = StrokeBetweenRectangles(20);
    const PageState before = State();
    // Runs along the stroke itself at y 300, from 96 to 124 in 28 steps, which is one pixel a
    // step, so no ink is skipped between two positions.
    Drag(1, POINT{96, 300}, POINT{124, 300}, 28);
    EXPECT_EQ(page->FindObject(stroke), nullptr) << "erased away at pointer-up";
    const PageState erased = State();
    EXPECT_EQ(erased.ids.size(), 2u);
    ExpectUndoRedo(before, erased);
}

TEST_F(Erasing, AnEraserThatTouchesNothingRecordsNothing) {
    UseEraser(L"erase-point");
    Rectangle(RECT{600, 100, 700, 200});
    Line(POINT{100, 300}, 50);
    ForgetRecords();
    const PageState before = State();
    // The eraser passes at y 500, which is 200 below the line and far from the rectangle. The
    // records of drawing both were dropped, so any record found afterwards would come from the
    // eraser.
    Drag(1, POINT{100, 500}, POINT{300, 500}, 20);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(engine->CanUndo(), 0);
}

TEST_F(Erasing, TheRectangleShowsItsRedFrameWhileDraggedAndLeavesNoTraceAfterwards) {
    UseEraser(L"erase-rect");
    Rectangle(RECT{600, 100, 700, 200});
    engine->OnPointerDown(1, 100 + ox, 400 + oy, 0);
    for (int i = 1; i <= 4; ++i) engine->OnPointerMove(1, 100 + ox + 50 * i, 400 + oy + 25 * i, 1);
    // The pointer is still down, so the frame is on the picture. After four moves it reaches (300,
    // 500), and the rectangle spans from (100, 400) to there. The first pixel checked is the
    // middle of its left side, the second its centre.
    EXPECT_EQ(PixelAt(100, 450), 0xFF0000u) << "the frame's left side";
    EXPECT_EQ(PixelAt(200, 450), 0xFFFFFFu) << "white over white inside";
    engine->OnPointerUp(1, 300 + ox, 500 + oy, 0);
    EXPECT_TRUE(ShowsAFullRepaint());
    EXPECT_EQ(engine->CanUndo(), 0) << "nothing lay inside";
}

struct RectEraseCase {
    const char* name;
    RECT object;    // a rectangle shape
    RECT drag;      // the eraser's press and release
    bool removed;
};

class RectErasing : public Erasing, public ::testing::WithParamInterface<RectEraseCase> {};

// The dragged rectangle grows 12 px at release; the cases are measured with that.
TEST_P(RectErasing, ObjectsMostlyInsideAreTakenAwayAndComeBackOnUndo) {
    const RectEraseCase& c = GetParam();
    UseEraser(L"erase-rect");
    // Stands far from every drag in the table and must survive each of them, which shows that the
    // eraser takes what it covers and not whatever is on the page.
    const int32_t other = Rectangle(RECT{1000, 500, 1100, 600});
    const int32_t id = Rectangle(c.object);
    ForgetRecords();
    const PageState before = State();
    // For the case with 60 percent, the press at x 192 becomes 180 through the growth of 12, and
    // 300 - 180 = 120 of the shape's 200 lie inside. For 40 percent, 232 becomes 220 and only 80
    // lie inside, so the object stays.
    Drag(1, POINT{c.drag.left, c.drag.top}, POINT{c.drag.right, c.drag.bottom}, 10);
    EXPECT_EQ(page->FindObject(id) == nullptr, c.removed);
    EXPECT_NE(page->FindObject(other), nullptr);
    EXPECT_TRUE(ShowsAFullRepaint());
    if (!c.removed) {
        EXPECT_EQ(State(), before);
        EXPECT_EQ(engine->CanUndo(), 0) << "nothing changed, nothing recorded";
        return;
    }
    ExpectUndoRedo(before, State());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectErasing,
    ::testing::Values(
        // The shape's update box is a little larger than its rectangle; 60 % and 40 % of its width inside.
        RectEraseCase{"SixtyPercentInside", RECT{100, 100, 300, 200}, RECT{192, 60, 400, 260}, true},
        RectEraseCase{"FortyPercentInside", RECT{100, 100, 300, 200}, RECT{232, 60, 400, 260}, false},
        RectEraseCase{"WhollyInside", RECT{100, 100, 300, 200}, RECT{60, 60, 400, 260}, true},
        RectEraseCase{"ReleasedWithoutDragging", RECT{100, 100, 300, 200}, RECT{200, 150, 200, 150}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Smart-pen mode: a person's freehand stroke becomes a clean shape, recorded as a new object.
struct SmartPenCase {
    const char* name;
    std::vector<POINT> path;  // corners of the person's stroke, walked in steps of about 5 px
    const wchar_t* shape;     // null: nothing is made
};

class SmartPen : public Editing, public ::testing::WithParamInterface<SmartPenCase> {
public:
    // The draw type takes effect only once it is handed to the engine, so this has to be called
    // before Walk.
    void UseSmartPen() {
        config.drawType = L"pen";
        config.drawSubType = L"smart-pen";
        engine->SetDrawProperty(&config);
    }
    // Sends one press, the moves and one release; the path needs at least one point. The line from
    // (100, 100) to (500, 300) is about 447 long and gives 89 moves. A segment without length
    // still sends one move, and the last move of a segment lands exactly on its corner.
    void Walk(const std::vector<POINT>& path) {
        engine->OnPointerDown(1, path.front().x + ox, path.front().y + oy, 0);
        for (size_t i = 1; i < path.size(); ++i) {
            const POINT a = path[i - 1], b = path[i];
            const int steps = std::max(1, int(std::hypot(b.x - a.x, b.y - a.y) / 5));
            for (int s = 1; s <= steps; ++s)
                engine->OnPointerMove(1, a.x + (b.x - a.x) * s / steps + ox, a.y + (b.y - a.y) * s / steps + oy, 1);
        }
        engine->OnPointerUp(1, path.back().x + ox, path.back().y + oy, 0);
    }
};

TEST_P(SmartPen, AStrokeBecomesItsShapeWithNoInkLeftAndUndoRedoApply) {
    const SmartPenCase& c = GetParam();
    UseSmartPen();
    // An object that was there before shows that recognition leaves other content alone. The new
    // shape is therefore expected as the second of two objects, at the end of the list.
    Rectangle(RECT{900, 500, 1000, 600});
    ForgetRecords();
    const PageState before = State();
    Walk(c.path);
    EXPECT_TRUE(ShowsAFullRepaint()) << "the ink is wiped; only the shape shows";
    GraphicObjectList all;
    page->GetForegroundObjects(&all);
    // Without an expected shape, the ink must vanish and leave neither an object nor a record.
    if (!c.shape) {
        EXPECT_EQ(State(), before);
        EXPECT_EQ(engine->CanUndo(), 0);
        return;
    }
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all.back()->IsType(c.shape));
    EXPECT_EQ(all.back()->GetInputId(), -1) << "no pointer owns it any more";
    const PageState drawn = State();
    ASSERT_EQ(engine->CanUndo(), 1);
    engine->Undo();
    EXPECT_EQ(State(), before);
    engine->Redo();
    EXPECT_EQ(State(), drawn);
}

// The rectangle's path returns to its first corner, so the stroke is closed. The tap names the
// same point twice and therefore has no extent from which a shape could be made.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmartPen,
    ::testing::Values(SmartPenCase{"StraightLine", {{100, 100}, {500, 300}}, L"beeline"},
                      SmartPenCase{"Rectangle", {{100, 100}, {500, 100}, {500, 350}, {100, 350}, {100, 100}},
                                   L"rectangle"},
                      SmartPenCase{"Tap", {{300, 300}, {300, 300}}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain test on a fixture with parameters works as long as nothing in it asks for GetParam, and
// neither UseSmartPen nor Walk does.
TEST_F(SmartPen, ARectangleDrawnPartlyOffThePageIsClippedToIt) {
    UseSmartPen();
    SIZE size{0, 0};
    page->GetSize(&size);
    // The stroke is drawn 450 wide, of which 300 lie on the page and 150 beyond its right edge.
    const LONG right = size.cx + 150;
    Walk({{size.cx - 300, 100}, {right, 100}, {right, 350}, {size.cx - 300, 350}, {size.cx - 300, 100}});
    GraphicObjectList all;
    page->GetForegroundObjects(&all);
    ASSERT_EQ(all.size(), 1u);
    ASSERT_TRUE(all.back()->IsType(L"rectangle"));
    IGraphicShape* shape = nullptr;
    // GetInterface reports success with 0, and only then may shape be used.
    ASSERT_EQ(all.back()->GetInterface(L"shape", reinterpret_cast<void**>(&shape)), 0);
    PointFList points;
    shape->GetPoints(&points);
    // An empty list would let the loop below pass without checking a single point.
    ASSERT_FALSE(points.empty());
    for (const auto& p : points) EXPECT_LE(p.X, float(size.cx)) << "clipped to the page's right edge";
}

// Hand mode (uses the erasing fixture's line): the first pointer moves the whole content, locked objects too, recorded as one transform.
TEST_F(Erasing, TheHandMovesEveryObjectAndUndoRedoApplyTheWholeMove) {
    const int32_t locked = Rectangle(RECT{100, 100, 200, 200});
    page->FindObject(locked)->SetLocked(1);
    Line(POINT{300, 300}, 100);
    ForgetRecords();
    config.drawType = L"hand";
    engine->SetDrawProperty(&config);
    Util::Property::SetCurrentDrawType(L"hand", L"");  // as the host sets it: locked objects follow the hand
    // Serves both drags. The first one must leave the page unchanged, so this is still the state
    // from which the second one starts.
    const PageState before = State();
    Drag(1, POINT{400, 400}, POINT{404, 406}, 2);
    EXPECT_EQ(State(), before) << "a move below 10 px in both directions moves nothing";
    EXPECT_EQ(engine->CanUndo(), 0);
    // Moves 60 to the right and 30 down, well past the limit. The locked rectangle and the line
    // must both shift by exactly that amount, and one undo must take both back.
    Drag(1, POINT{400, 400}, POINT{460, 430}, 6);
    const PageState moved = State();
    ASSERT_EQ(moved.ids.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(moved.bounds[i][0], before.bounds[i][0] + 60) << "object " << i;
        EXPECT_EQ(moved.bounds[i][1], before.bounds[i][1] + 30) << "object " << i;
    }
    EXPECT_TRUE(ShowsAFullRepaint());
    ASSERT_EQ(engine->CanUndo(), 1);
    engine->Undo();
    EXPECT_EQ(State(), before) << Describe(State());
    engine->Redo();
    EXPECT_EQ(State(), moved) << Describe(State());
}
