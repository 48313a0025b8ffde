// The selection tool (hover, click and rubber-band selection, moving and resizing, the transform
// handle, turning the construction on empty drags, the region frame's handles, command texts, game
// clicks, texts dropped into puzzles) and the region tool, which frames a part of the board and copies
// it to the clipboard.
#include "tools/Tools.h"

#include "DocumentPictures.h"

#include <figcore/Annotations.h>
#include <figcore/GS3DMesh.h>
#include <figcore/GSAxis.h>
#include <figcore/GImageTexture.h>
#include <figcore/GSBackRgn.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Games.h>
#include <figcore/Lines.h>
#include <figcore/Planes.h>
#include <figcore/Points.h>
#include <figcore/Scenes.h>
#include <numerant/Matrix.h>

#include <utility>

namespace plotwright::tools {

namespace {

// The selection tool's steps.
constexpr int kBand = 1;           // rubber band, or turning the construction
constexpr int kOnUnselected = 2;
constexpr int kOnSelected = 3;
constexpr int kOnEmpty = 4;
constexpr int kOnHandle = 8;
constexpr int kOnFrame = 9;
constexpr int kPlaneMainType = 3;

// Compared with squaredDistance, so no root is needed: a move of (2, 0) gives 4 and is still a
// click, (2, 1) gives 5 and starts a drag.
constexpr float kMoveThreshold = 5.0f;  // squared pixels before a press becomes a drag
constexpr float kHalfTurn = 3.1415925f;
constexpr float kDegree = 0.017453292f;

// Accepts the corners in either order, so a band can be dragged in any direction: (50, 10) and
// (20, 40) give left 20, top 10, right 50, bottom 40.
RECT normalised(POINT a, POINT b) {
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

LONG squaredDistance(POINT a, POINT b) {
    const LONG dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

GVector2 delta(POINT from, POINT to) { return GVector2(float(to.x - from.x), float(to.y - from.y)); }

void hover(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    GShapeMgr& page = *host.page();
    GSAxis* axis = page.getAxis();
    // A visible handle goes before the figures: when one of its parts is hit, the figure search is
    // skipped. The part is stored in the axis, where selectionPress looks to decide whether a
    // handle drag begins.
    if (axis->getShow()) {
        state.hitCode = axis->InPoint(pt, nullptr, 10.0f);
        axis->setSelectAxis(state.hitCode);
        host.repaint();
        if (state.hitCode != 0) return;
    }
    GShape* before = state.pickedShape;
    state.pickedShape = nullptr;
    state.hitCode = 0;
    state.pickedShape = page.Change_Cursor(pt, &state.hitDetail, state.hitCode);
    // The figure picked before decides, and the new one just when there was none. A command text
    // is thus redrawn when the pointer enters it from empty space and also when it leaves.
    const bool commandText = before ? before->type() == 91 : state.pickedShape && state.pickedShape->type() == 91;
    if (commandText) host.repaint();
}

// The planes under the pointer, nearest first; the first becomes the current figure.
void collectStackedPlanes(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    auto& planes = host.extras().stackedPlanes;
    planes.clear();
    for (GShape* f : host.page()->getShapeList())
        if (f->type() == 34 && f->getShow() && f->getIntersectShow() && f->InPoint(pt, &state.hitDetail, 5.0f) > 0)
            planes.push_back(f);
    // The first corner's z stands for the whole plane, and a plane without corners counts as 0.
    // The loops below sort by it, smallest first.
    auto depth = [](GShape* plane) {
        const auto& corners = static_cast<GSPolyPlane*>(plane)->getPointList();
        return corners.empty() ? 0.0f : corners.front()->getCoord3().z;
    };
    for (size_t i = 0; i < planes.size(); ++i)
        for (size_t j = i + 1; j < planes.size(); ++j)
            if (depth(planes[j]) < depth(planes[i])) std::swap(planes[i], planes[j]);
    // With no plane found, the figure picked by the hover or the press stays current.
    if (!planes.empty()) state.pickedShape = planes.front();
}

// A click on a plane walks the stack: deselect the selected ones, select the first that is not.
void cycleStackedPlanes(ToolHost& host) {
    ToolState& state = host.tools();
    // Stops at the first unselected plane, leaving those behind it as they are. If just the
    // nearest is selected, the click deselects it and selects the next; if all are selected, the
    // click clears them all.
    for (GShape* plane : host.extras().stackedPlanes) {
        if (plane->getSelected()) {
            plane->setSelected(false, 9);
            continue;
        }
        plane->setSelected(true, state.hitCode);
        return;
    }
}

// Runs on each move of a press on a figure. Press state 1 means the threshold has not been passed,
// 2 that the drag is on; releaseOnFigure reads the same state to tell a click from a drag.
void dragSelection(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    GShapeMgr& page = *host.page();
    const bool onSelected = state.subMode == kOnSelected;
    if (state.pressState == 1) {
        if (float(squaredDistance(pt, state.lastPoint)) < kMoveThreshold) return;
        // Dragging an unselected figure, or one hit with a code above 9, makes it the sole
        // selection first, so that the rest of the old selection does not move along.
        if (!onSelected || state.hitCode > 9) {
            page.clearSelect();
            state.pickedShape->setSelected(true, state.hitCode);
        }
        state.pressState = 2;
    }
    // Checked after the selection and press state are updated: with moving locked, a drag still
    // selects its figure and is not taken for a click on release.
    if (host.settings().lockMove) return;
    // A code below 9 on an already selected figure changes that figure alone, by the step since
    // the last point. Otherwise the page applies the change to its selection.
    if (onSelected && state.hitCode < 9 && state.pickedShape)
        state.pickedShape->change(delta(state.lastPoint, pt), state.hitCode);
    else
        page.change(state.lastPoint, pt, state.hitCode);
}

void dragHandle(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    GShapeMgr& page = *host.page();
    GSAxis* axis = page.getAxis();
    const float size = float(host.clientWidth()) * 0.25f;
    // Set without a threshold, so any move of the handle counts as a drag when releaseHandle
    // checks for one.
    state.pressState = 2;
    // Kind 0 moves, 1 rotates, 2 scales as a whole and so needs no selected axis, 3 scales along
    // the selected axis. The size passed on is a quarter of the client width, 300 for 1200 pixels.
    switch (axis->getTransType()) {
        case 0: page.changeAxis(state.lastPoint, pt, axis->getSelectAxis()); break;
        case 1: page.rotateAxis(state.lastPoint, pt, axis->getSelectAxis(), axis->getCenter3(), size); break;
        case 2: page.scaleAllAxis(state.lastPoint, pt, axis->getCenter3(), size); break;
        case 3: page.scaleAxis(state.lastPoint, pt, axis->getSelectAxis(), axis->getCenter3(), size); break;
        default: break;
    }
}

// The first move of a press on empty space starts the rubber band or the turning of the construction.
void startBand(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    GShapeMgr& page = *host.page();
    state.subMode = kBand;
    // Kind 0 is the rubber band; any other value makes the same drag turn the construction.
    // selectionMove and releaseBand test the same setting, so the three must agree.
    if (host.settings().autoRotateKind == 0) {
        host.drawFocusRect(normalised(state.downPoint, pt));
        page.clearSelect();
    } else {
        GVector2 c2(0.0f, 0.0f);
        GVector3 c3(0.0f, 0.0f, 0.0f);
        // If the page finds no centre, the one from an earlier turn stays in use. selectionMove
        // turns about this stored point for the rest of the drag.
        if (page.getMeshCenter(c2, c3)) host.extras().rotateCentre = c3;
        page.clearSelect();
        page.getAxis()->setShow(false);
    }
    state.pressState = 2;
}

void releaseBand(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    GShapeMgr& page = *host.page();
    if (host.settings().autoRotateKind == 0) {
        const RECT band = normalised(state.downPoint, pt);
        // Drawing the rectangle a second time takes it off the screen, as in selectionMove.
        host.drawFocusRect(band);
        if (page.selectWithinRect(band)) updateHandle(host);
        else page.getAxis()->setShow(false);
    } else if (host.settings().autoAnimation) {
        host.startRotationTimer();
    }
    host.repaint();
}

// A press on a game's playable part plays it; the board says what the answer means. False for a figure
// that is no game.
bool playGame(ToolHost& host, GShape* figure, POINT pt) {
    struct Message {
        int type, result;
        const char* text;
    };
    // Pairs a figure type with an answer of onMouseDown. For type 98: red is to move, black is to
    // move, wrong move. For type 99: the place is taken, black wins, white wins. Other answers,
    // and all those of type 97, show no message.
    static constexpr Message kMessages[] = {{98, 3, "该红棋走子"}, {98, 4, "该黑方走棋"}, {98, 5, "走法不对"},
                                            {99, 2, "已经有子"},   {99, 3, "黑棋胜!"},     {99, 4, "白棋胜!"}};
    const int type = figure->type();
    auto* game = dynamic_cast<GSGame*>(figure);
    // Returning false lets selectionPress go on and treat the figure as an ordinary one.
    if (!game || type < 97 || type > 99) return false;
    const int result = game->onMouseDown(pt);
    if (type == 99) host.repaint();  // five in a row shows the stone before its message
    for (const Message& m : kMessages)
        if (m.type == type && m.result == result) host.message(m.text);
    if (type != 99) host.repaint();
    return true;
}

// A text dragged over a puzzle's cell goes into it; it leaves every puzzle first. Its own link to a
// puzzle goes too: a puzzle deleted later would leave the text pointing at it.
void dropIntoPuzzle(ToolHost& host, GSText* text, POINT pt) {
    std::vector<GSJiuGongGe*> puzzles;
    for (GShape* f : host.page()->getShapeList())
        if (f->type() == 101 || f->type() == 103) puzzles.push_back(static_cast<GSJiuGongGe*>(f));
    // All puzzles release the text before any takes it, so it cannot sit in two at once. A text
    // dropped outside every cell ends up in none.
    for (GSJiuGongGe* puzzle : puzzles) puzzle->releaseJiuGongPtr(text);
    text->setJiuGongGe(nullptr);
    for (GSJiuGongGe* puzzle : puzzles) {
        const int code = puzzle->InPoint(pt, &host.tools().hitDetail, 5.0f);
        // Codes from 10 up are cells, counted from 0: code 13 is cell 3. Lower codes are hits
        // elsewhere or misses. The first puzzle hit in list order takes the text.
        if (code <= 9) continue;
        puzzle->setJiuGongPtr(code - 10, text);
        host.repaint();
        return;
    }
}

void releaseOnFigure(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    GShape* figure = state.pickedShape;
    auto* text = figure && figure->maintype() == 5 ? dynamic_cast<GSText*>(figure) : nullptr;
    // Still in state 1, the press was a click: it toggles the figure, or walks the stack if planes
    // were collected at the press. The later branches deal with drags.
    if (figure && state.pressState == 1) {
        if (figure->type() == 34 && !host.extras().stackedPlanes.empty()) cycleStackedPlanes(host);
        else figure->setSelected(!figure->getSelected(), state.hitCode);
    } else if (text) {
        dropIntoPuzzle(host, text, pt);
    } else if (figure && state.hitCode != 9) {
        RECT area = figure->getRect();
        // Margin around the figure: a rectangle of 10, 20, 50, 60 becomes 5, 14, 56, 65.
        area.left -= 5, area.top -= 6, area.right += 6, area.bottom += 5;
        host.repaintArea(area);
    }
    updateHandle(host);
    host.repaint();
}

void releaseHandle(ToolHost& host) {
    ToolState& state = host.tools();
    const ToolSettings settings = host.settings();
    GSAxis* axis = host.page()->getAxis();
    // Transform kind 1 is rotation. With automatic animation on, a real drag hands over to the
    // timer, while a mere click on the handle just settles its visibility.
    if (settings.autoAnimation && axis->getTransType() == 1) {
        if (state.pressState == 2) {
            host.startRotationTimer();
            axis->setSelectAxis(0);
        } else {
            axis->setShow(settings.axisOnChanging);
        }
    } else if (!settings.showAxis) {
        // selectionPress hid the handle when showAxis is off; this brings it back if
        // axisOnChanging allows it.
        axis->setShow(settings.axisOnChanging);
    }
}

// Copies the framed area, the frame itself left out; an empty frame copies nothing.
void copyFrame(ToolHost& host) {
    GSBackRgn* frame = host.page()->getBackRgn();
    RECT area = frame->getRect();
    // Takes one pixel off each side: 10 to 20 becomes 11 to 19. A frame two pixels wide shrinks to
    // nothing and is not copied.
    area.left += 1, area.top += 1, area.right -= 1, area.bottom -= 1;
    if (area.right > area.left && area.bottom > area.top) host.copyAreaToClipboard(area);
    // The press took the frame's selection away, in regionPress as in selectionPress; it is given
    // back after the copy.
    frame->setSelected(true, 9);
    host.repaint();
}

void finishRegion(ToolHost& host) {
    ToolState& state = host.tools();
    copyFrame(host);
    host.page()->getTmpSnakePoint()->setShow(false);
    // Hands over to the selection tool with the frame still shown, so its handles can be dragged
    // there. The idle step also keeps the release that follows a finishing press from copying
    // again.
    state.toolMode = kSelect;
    state.subMode = kStepIdle;
}

// ---- command texts ----

GSPoint* singleSelectedPoint(GShapeMgr& page) {
    // Null means no selected point or more than one; runEventText then falls back on the handle's
    // centre.
    GSPoint* found = nullptr;
    for (GShape* f : page.getShapeList()) {
        if (!f->getSelected() || f->maintype() != 1) continue;
        if (found) return nullptr;
        found = static_cast<GSPoint*>(f);
    }
    return found;
}

GSSegLine* firstSelectedSegment(GShapeMgr& page) {
    for (GShape* f : page.getShapeList())
        if (f->getSelected() && f->type() == 17) return static_cast<GSSegLine*>(f);
    return nullptr;
}

// Turns `body` half a turn about the segment, then lets every figure follow. False when nothing turned.
bool halfTurn(ToolHost& host, GShape* body, GSSegLine* segment) {
    // Both end points are needed for the axis direction. On false the caller returns without a
    // repaint, as nothing has changed.
    if (!body || !segment || !segment->getPoint1() || !segment->getPoint2()) return false;
    const GVector3 a = segment->getPoint1()->getCoord3();
    const GVector3 direction = unitOf(segment->getPoint2()->getCoord3() - a);
    body->rotateAxis(GMatrix3X3(direction, kHalfTurn), a);
    // Goes through the whole page, not just the body, since other figures may depend on what was
    // turned.
    for (GShape* f : host.page()->getShapeList()) {
        f->updateData();
        f->setEnableChanged(true);
    }
    return true;
}

// Segments are left out because the selected segment serves as the axis of the turn; the body to
// turn must come from another selected figure.
GShape* firstOwnedNonSegment(GShapeMgr& page) {
    for (GShape* f : page.getShapeList())
        if (f->getSelected() && f->type() != 17 && f->getHost()) return f;
    return nullptr;
}

// Copies of the page's temporary selection, wired among themselves and appended. A copied textured
// plane shows the same picture through a texture of its own, as a pasted one does.
void addCopiesOfTemporarySelection(ToolHost& host, GShapeMgr& page) {
    std::list<GShape*>& sources = page.getTmpSelectedList();
    std::list<GShape*> clones;
    for (GShape* f : sources) {
        GShape* clone = f->clone();
        GImageTexture* texture = f->maintype() == kPlaneMainType ? figureTexture(f) : nullptr;
        if (texture) setFigureTexture(clone, host.textureShowing(texture->getImageData()));
        clones.push_back(clone);
    }
    // A pass of its own, after all clones exist: each source gets the complete list, so links can
    // reach clones made later than its own. The clones join the page after that.
    for (GShape* f : sources) f->setRelating(clones);
    for (GShape* clone : clones) {
        page.addShape(clone, false);
        clone->updateData();
    }
}

// Length of one unit on the board, from the page's axis line, or 50 if that is missing or has no
// length. A value of 2 moves by 80 when the line measures 40.
float boardUnit(GShapeMgr& page) {
    GSLine* unit = page.getAxisLine0();
    return unit && unit->getLength() > 0.0f ? unit->getLength() : 50.0f;
}

}  // namespace

void updateHandle(ToolHost& host) {
    GShapeMgr& page = *host.page();
    GVector2 c2(0.0f, 0.0f);
    GVector3 c3(0.0f, 0.0f, 0.0f);
    // Call after a change of selection. The handle goes to the selection's centre, yet it shows
    // just when axisOnChanging is set; without a selection it is hidden.
    if (page.getSelectCenter(c2, c3, true)) {
        page.getAxis()->setCenter(c2, c3);
        page.getAxis()->setShow(host.settings().axisOnChanging);
    } else {
        page.getAxis()->setShow(false);
    }
}

void runEventText(ToolHost& host, GShape* figure) {
    // The cast relies on the caller having checked for type 91. selectionPress has also taken the
    // snapshot, so none is taken here.
    auto* text = static_cast<GSEventText*>(figure);
    GShapeMgr& page = *host.page();
    // One number with two uses: degrees for the rotations (30 becomes about 0.5236 radians) and
    // board units for the shifts of events 4 and 5.
    const float value = text->getRotateAngle();
    const GVector3 zAxis(0.0f, 0.0f, 1.0f);
    GSPoint* point = singleSelectedPoint(page);
    const GVector3 handleCentre = page.getAxis()->getCenter3();
    switch (text->getEventId()) {
        case 0:
            page.rotateNoPoint(zAxis, value * kDegree, point ? point->getCoord3() : handleCentre);
            break;
        case 1: {
            // The segment's own body turns here; in event 6 the body comes from another selected
            // figure and the segment gives just the axis.
            GSSegLine* segment = firstSelectedSegment(page);
            if (!halfTurn(host, segment ? segment->getHost() : nullptr, segment)) return;
            break;
        }
        // The board commands return at once and do not reach the repaint at the end.
        case 2: return host.runBoardCommand(EventCommand::Perspective);
        case 3: return host.runBoardCommand(EventCommand::ThreeView);
        case 4: page.changeXYZ(GVector3(value * boardUnit(page), 0.0f, 0.0f)); break;
        case 5: page.changeXYZ(GVector3(0.0f, value * boardUnit(page), 0.0f)); break;
        case 6: {
            GShape* owned = firstOwnedNonSegment(page);
            if (!halfTurn(host, owned ? owned->getHost() : nullptr, firstSelectedSegment(page))) return;
            break;
        }
        // Rotates about the single selected point, or else the handle's centre, and then adds
        // copies of the page's temporary selection.
        case 7:
            if (point) page.rotate(zAxis, value * kDegree, point->getCoord3());
            else page.rotateNoPoint(zAxis, value * kDegree, handleCentre);
            addCopiesOfTemporarySelection(host, page);
            break;
        case 8: return host.runBoardCommand(EventCommand::RotateReset);
        default: return;
    }
    host.repaint();
}

void selectionPress(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    GShapeMgr& page = *host.page();
    // Handled before the mouse is captured. A command or a game move ends the press here and
    // leaves the step unchanged, so no drag starts from it.
    if (state.hitCode == kActionCode && state.pickedShape) {
        takeSnapshot(host);
        if (state.pickedShape->type() == 91) return runEventText(host, state.pickedShape);
        if (playGame(host, state.pickedShape, pt)) return;
        // Any other figure is pressed as usual, the snapshot taken.
    }
    host.captureMouse();
    // With no figure under the pointer, a solid of the scene may be hit instead. Its code 0 is an
    // ordinary hit, without a handle of its own.
    if (!state.pickedShape && host.scene()) {
        if (GShape* solid = host.scene()->mouseIntersect(float(pt.x), float(pt.y), 0)) {
            state.pickedShape = solid;
            state.hitCode = 0;
        }
    }
    GSAxis* axis = page.getAxis();
    // The order of these tests is the priority: a visible frame, then the handle, then a figure,
    // then empty space.
    if (page.getBackRgn()->getShow()) {
        // A press that misses the frame's handles puts the frame away and does nothing else.
        if (state.hitCode <= 0) {
            page.getBackRgn()->setShow(false);
            host.repaint();
            return;
        }
        state.subMode = kOnFrame;
        page.getBackRgn()->setSelected(false, 9);
    } else if (axis->getSelectAxis() != 0) {
        takeSnapshot(host);
        if (!host.settings().showAxis) axis->setShow(false);
        state.subMode = kOnHandle;
    } else if (state.pickedShape) {
        takeSnapshot(host);
        // Must come before the selected state is read, since it may replace the picked figure with
        // the nearest plane of the stack.
        if (state.pickedShape->type() == 34) collectStackedPlanes(host, pt);
        state.subMode = state.pickedShape->getSelected() ? kOnSelected : kOnUnselected;
    } else {
        state.subMode = kOnEmpty;
    }
    state.pressState = 1;
}

// The return value tells the caller whether the move was used up; on false the last point has to
// stay where it was.
bool selectionMove(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    GShapeMgr& page = *host.page();
    switch (state.subMode) {
        case kStepIdle: hover(host, pt); return true;
        case kOnEmpty:
            if (state.pressState == 1) startBand(host, pt);
            break;
        case kBand:
            if (host.settings().autoRotateKind != 0) {
                page.rotateOPtionsSelf(state.lastPoint, pt, host.extras().rotateCentre, float(host.clientWidth()) * 0.5f);
                break;
            }
            // The first call removes the band drawn at the last point, the second draws the new
            // one. The early return skips the repaint, which would disturb this pairing.
            host.drawFocusRect(normalised(state.downPoint, state.lastPoint));
            host.drawFocusRect(normalised(state.downPoint, pt));
            return true;
        case kOnUnselected:
        case kOnSelected:
            if (!state.pickedShape) break;
            dragSelection(host, pt);
            if (state.pressState == 1) {
                host.repaint();
                return false;  // small moves add up from the press point
            }
            break;
        case kOnHandle: dragHandle(host, pt); break;
        case kOnFrame: page.getBackRgn()->changeRgn(state.hitCode, delta(state.lastPoint, pt)); break;
        default: break;
    }
    host.repaint();
    return true;
}

void selectionRelease(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    GShapeMgr& page = *host.page();
    host.releaseMouse();
    switch (state.subMode) {
        case kBand: releaseBand(host, pt); break;
        case kOnUnselected:
        case kOnSelected: releaseOnFigure(host, pt); break;
        // Still on this step, the press never moved, as the first move switches to the band. A
        // plain click on empty space clears the selection.
        case kOnEmpty:
            page.clearSelect();
            page.getAxis()->setShow(false);
            host.repaint();
            break;
        case kOnHandle: releaseHandle(host); break;
        case kOnFrame: copyFrame(host); break;
        default: break;
    }
    // Back to idle in all cases, so that the next moves are hovers again.
    state.subMode = kStepIdle;
}

// The frame can be dragged in one go or set by two clicks. A click without a move leaves the step
// under way; moves then stretch the frame and the second press finishes it.
void regionPress(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    if (state.subMode == kStepIdle) {
        GSBackRgn* frame = host.page()->getBackRgn();
        frame->setShow(true);
        // Both corners start at the press point, so the frame has no size until regionMove shifts
        // the second one.
        frame->setPoint1(GVector2(float(pt.x), float(pt.y)));
        frame->setPoint2(GVector2(float(pt.x), float(pt.y)));
        frame->setSelected(false, 9);
        state.subMode = kStepUnderWay;
        state.pressState = 1;
    } else if (state.subMode == kStepUnderWay && state.pressState == 2) {
        finishRegion(host);
    }
}

bool regionMove(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    if (state.subMode != kStepUnderWay) return false;
    // Marks the frame as stretched; neither a press nor a release finishes it before this.
    state.pressState = 2;
    host.page()->getBackRgn()->setPoint2(GVector2(float(pt.x), float(pt.y)));
    host.repaint();
    return true;
}

void regionRelease(ToolHost& host, POINT) {
    ToolState& state = host.tools();
    if (state.subMode == kStepUnderWay && state.pressState == 2) finishRegion(host);
}

}  // namespace plotwright::tools
