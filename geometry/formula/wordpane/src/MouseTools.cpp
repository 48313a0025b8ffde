// The editor's mouse tools: select (pick, toggle, move, resize, rubber band), creation by dragging,
// the in-place text box, the holder tools and the double click that opens a text.
#include <oscore/Text.h>
#include <osui/Controls.h>
#include <osui/Input.h>

#include <algorithm>

#include <flatfig/KFraction.h>

#include "wordpane/DlgEdiotor.h"

namespace {

// A press moved by 1,1 gives 2 and by 2,0 gives 4, so both remain clicks; 1,2 gives 5 and starts a
// drag.
constexpr int kDragThreshold = 5;  // squared distance a press must move before it drags
constexpr int kTextBoxStart = 20;
constexpr int kTextBoxMargin = 10;
constexpr float kCreationLead = 10.0f;

// Values of dragState. The creation tools share them and use PressedEmpty for a shape that is
// still being dragged out. dragPhase runs alongside: 1 after the press, 2 once the mouse has
// really moved.
enum SelectState { Idle = 0, RubberBand = 1, PressedUnselected = 2, PressedSelected = 3, PressedEmpty = 4 };
enum Tool { SelectTool = 0, TextTool = 3, UpFlagTool = 9, DownFlagTool = 10, FractionTool = 11 };

// The kind each creation tool makes.
int KindOfTool(int tool) {
    // Zero stands for a tool that makes no shape by dragging, and isCreationTool relies on that.
    // Select, text and the three holder tools fall through to it.
    switch (tool) {
        case 2: return 11;
        case 4: return 2;
        case 5: return 13;
        case 6: return 17;
        case 7: return 3;
        case 12: return 10;
        case 13: return 18;
        case 14: return 19;
        case 15: return 20;
        case 16: return 21;
        case 17: return 23;
        case 18: return 22;
        case 19: return 5;
        case 20: return 24;
        default: return 0;
    }
}

// Lets a band be dragged in any direction: from 200,100 to 10,40 gives left 10, top 40, right 200,
// bottom 100.
RECT Ordered(POINT a, POINT b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The kinds whose parts a double click may open, through InChildPoint.
bool IsHolder(const KShape* shape) {
    const int kind = shape->type();
    return kind == 6 || kind == 15 || kind == 4;
}

// A client-area DC for measuring, released with the object.
class ClientDc {
public:
    explicit ClientDc(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
    ~ClientDc() { ReleaseDC(hwnd_, dc_); }
    // A copy would release the same DC a second time.
    ClientDc(const ClientDc&) = delete;
    ClientDc& operator=(const ClientDc&) = delete;
    const HDC& dc() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

}  // namespace

bool CDlgEdiotor::isCreationTool() const { return KindOfTool(toolType) != 0; }

// ---- dispatch ----

void CDlgEdiotor::OnLButtonDown(UINT flags, POINT pt) {
    // Must run before anchorPt is overwritten below, because a new text is placed at the anchor of
    // the press that opened its box.
    commitText();
    if (toolType == SelectTool) {
        selectPress();
    } else if (toolType == TextTool) {
        textPress(pt);
    } else if (toolType >= UpFlagTool && toolType <= FractionTool) {
        holderPress(pt);
        // The holder is complete after one press, so the tool returns to select at once.
        toolType = SelectTool;
        dragState = Idle;
    } else if (isCreationTool()) {
        creationPress(pt);
    }
    // fitTextBox keeps the box at this anchor, the rubber band starts from it, and lastPt is the
    // origin for the drag threshold.
    anchorPt = pt;
    lastPt = pt;
    CDialog::OnLButtonDown(flags, pt);
}

void CDlgEdiotor::OnLButtonUp(UINT flags, POINT pt) {
    // After a text or holder press the tool is already select and the state Idle, so the release
    // does no more than give up the mouse capture.
    if (toolType == SelectTool) {
        selectRelease(pt);
    } else if (isCreationTool()) {
        creationRelease(pt);
    }
    lastPt = pt;
    CDialog::OnLButtonUp(flags, pt);
}

void CDlgEdiotor::OnMouseMove(UINT flags, POINT pt) {
    if (toolType == SelectTool) {
        // While a press is still below the threshold lastPt stays at the press point. Small moves
        // therefore add up, and the first real step covers the whole distance.
        if (selectMove(pt)) lastPt = pt;
    } else if (isCreationTool()) {
        creationMove(pt);
    }
    CDialog::OnMouseMove(flags, pt);
}

// ---- select tool ----

void CDlgEdiotor::selectPress() {
    SetCapture();
    // There is no hit test here: the press uses the shape and hit code that the last Idle move
    // found.
    if (!curShape) {
        dragState = PressedEmpty;
    } else {
        dragState = curShape->getSelected() ? PressedSelected : PressedUnselected;
    }
    dragPhase = 1;
}

// Once the phase is 2 the threshold no longer applies, so a drag may come back to its starting
// point without turning into a click.
bool CDlgEdiotor::dragStarted(POINT pt) {
    if (dragPhase != 1) return true;
    const int dx = pt.x - lastPt.x, dy = pt.y - lastPt.y;
    if (dx * dx + dy * dy < kDragThreshold) {
        repaint();
        return false;
    }
    return true;
}

bool CDlgEdiotor::selectMove(POINT pt) {
    switch (dragState) {
        case Idle:
            // Hovering refreshes curShape and hitCode, on which the next press and double click
            // depend.
            curShape = nullptr;
            hitCode = 0;
            curShape = shapeMgr->Change_Cursor(pt, hitCode);
            return true;
        case PressedUnselected:
            if (!dragStarted(pt)) return false;
            // The first step of a drag on an unselected shape makes it the only selected one, so
            // the manager's change below affects it alone.
            if (dragPhase == 1) {
                shapeMgr->clearSelect();
                curShape->setSelected(true);
                dragPhase = 2;
            }
            shapeMgr->change(lastPt, pt, hitCode);
            repaint();
            return true;
        case PressedSelected:
            if (!dragStarted(pt)) return false;
            dragPhase = 2;
            // A code below 9 resizes only the shape under the cursor; otherwise the manager
            // applies the step to the whole selection.
            if (hitCode < 9 && curShape) {
                curShape->change(GVector2(float(pt.x - lastPt.x), float(pt.y - lastPt.y)), hitCode);
            } else {
                shapeMgr->change(lastPt, pt, hitCode);
            }
            repaint();
            return true;
        case PressedEmpty:
            dragState = RubberBand;
            dragPhase = 2;
            repaint();
            return true;
        case RubberBand:
            drawBand(lastPt);
            drawBand(pt);
            return true;
        default: return true;
    }
}

// DrawFocusRect inverts pixels, so drawing the same rectangle twice removes it.
void CDlgEdiotor::drawBand(POINT to) const {
    ClientDc client(m_hWnd);
    const RECT band = Ordered(anchorPt, to);
    DrawFocusRect(client.dc(), &band);
}

void CDlgEdiotor::selectRelease(POINT pt) {
    ReleaseCapture();
    switch (dragState) {
        case RubberBand:
            shapeMgr->clearSelect();
            drawBand(pt);
            shapeMgr->selectWithinRect(Ordered(anchorPt, pt));
            repaint();
            dragState = Idle;
            dragPhase = 1;
            break;
        case PressedUnselected:
        case PressedSelected:
            // Phase 1 means that the press never became a drag, so it counts as a click and
            // toggles the shape.
            if (dragPhase == 1 && curShape) curShape->setSelected(!curShape->getSelected());
            dragState = Idle;
            repaint();
            break;
        case PressedEmpty:
            // The mouse went down and up on empty space without moving, which clears the
            // selection.
            shapeMgr->clearSelect();
            repaint();
            dragState = Idle;
            break;
        default: break;
    }
}

// ---- creation tools ----

void CDlgEdiotor::creationPress(POINT pt) {
    // A shape can be finished in two ways: by releasing after a drag, or by click, move and click
    // again. The second branch is the closing click, accepted only after a move.
    if (dragState == Idle) {
        KShape* shape = KShape::createShape(KindOfTool(toolType));
        shapeMgr->addShape(shape);
        shape->setPt1(GVector2(float(pt.x), float(pt.y)));
        shape->setPt2(GVector2(float(pt.x), float(pt.y)));
        curShape = shape;
        SetCapture();
        dragState = PressedEmpty;
        dragPhase = 1;
        repaint();
    } else if (dragState == PressedEmpty && dragPhase == 2) {
        finishCreation(pt);
        dragPhase = 1;
    }
}

void CDlgEdiotor::creationMove(POINT pt) {
    if (dragState != PressedEmpty) return;
    dragPhase = 2;
    updateCorners(pt);
    repaint();
}

void CDlgEdiotor::creationRelease(POINT pt) {
    // A release without any move leaves the shape pending, so that the click-move-click way can go
    // on.
    if (dragState != PressedEmpty || dragPhase != 2) return;
    finishCreation(pt);
    dragPhase = 1;
    repaint();
}

// Keeps the first corner from lying right of or below the second. With the first at 50,50 and the
// cursor at 20,80, x becomes 20 - 10 = 10 and y stays 50. The shifted corner is stored, so moving
// back does not restore the press point.
void CDlgEdiotor::updateCorners(POINT pt) {
    auto* shape = dynamic_cast<KRect*>(curShape);
    if (!shape) return;
    GVector2 first = shape->getPt1();
    const GVector2 p(float(pt.x), float(pt.y));
    if (p.x < first.x) first.x = p.x - kCreationLead;
    if (p.y < first.y) first.y = p.y - kCreationLead;
    shape->setPt1(first);
    shape->setPt2(p);
}

void CDlgEdiotor::finishCreation(POINT pt) {
    ReleaseCapture();
    updateCorners(pt);
    toolType = SelectTool;
    dragState = Idle;
}

// ---- text tool ----

void CDlgEdiotor::textPress(POINT pt) {
    // Forgets the shape under the cursor, so nothing from an earlier hover is taken for the target
    // while the box is open.
    curShape = nullptr;
    textEdit.MoveWindow(pt.x, pt.y, kTextBoxStart, kTextBoxStart);
    textEdit.ShowWindow(SW_SHOW);
    textEdit.SetFocus();
    toolType = SelectTool;
    dragState = Idle;
}

void CDlgEdiotor::fitTextBox() {
    if (!textEdit.m_hWnd) return;
    const std::wstring text = textEdit.GetWindowText();
    RECT r{0, 0, 0, 0};
    {
        ClientDc client(m_hWnd);
        // DT_CALCRECT only measures the text and draws nothing.
        DrawTextW(client.dc(), text.c_str(), int(text.size()), &r, DT_CALCRECT);
    }
    textEdit.MoveWindow(anchorPt.x, anchorPt.y, r.right - r.left + kTextBoxMargin, r.bottom - r.top + kTextBoxMargin);
    textEdit.SetFocus();
}

// Runs on each left press and on closing, and does nothing unless the box is visible. Text typed
// into a new box becomes a new shape at the anchor; a reopened text is changed in place.
void CDlgEdiotor::commitText() {
    if (!textEdit.m_hWnd || !textEdit.IsWindowVisible()) return;
    char bytes[kMaxFormulaText + 1];
    os::CopyToCp936Buffer(textEdit.GetWindowText(), bytes, sizeof bytes);  // the stream's longest text
    if (bytes[0] != 0) {
        KText* target = editText;
        if (!target) {
            target = static_cast<KText*>(KShape::createShape(14));
            shapeMgr->addShape(target);
            target->setPt1(GVector2(float(anchorPt.x), float(anchorPt.y)));
        }
        target->setShow(true);
        target->setText(bytes);
        {
            ClientDc client(m_hWnd);
            // Setting the font it already has makes the shape measure itself again with the new
            // text.
            target->setFont(client.dc(), target->getFont());
        }
        // A part inside a holder may have changed size, so the holder lays itself out around it
        // again.
        if (KShape* holder = target->getParent()) holder->calRect(target);
    } else if (editText) {
        // Emptying the box of an existing text does not delete it: the old text is shown again
        // unchanged.
        editText->setShow(true);
    }
    editText = nullptr;
    repaint();
    textEdit.SetWindowText(L"");
    textEdit.ShowWindow(SW_HIDE);
    SetFocus();
}

// ---- double click and holders ----

void CDlgEdiotor::openText(KText* text) {
    editText = text;
    const RECT r = text->getRect();
    textEdit.SetWindowText(osui::NarrowToWide(text->getText(), -1));
    textEdit.MoveWindow(r.left, r.top, r.right - r.left + kTextBoxMargin, r.bottom - r.top);
    // fitTextBox moves the box to the anchor on every change, so the anchor must be the text's
    // corner and not the point clicked.
    anchorPt = {r.left, r.top};
    // The shape is hidden while the box stands in its place; commitText shows it again in either
    // outcome.
    text->setShow(false);
    textEdit.ShowWindow(SW_SHOW);
    textEdit.SendMessage(EM_SETSEL, 0, -1);
    textEdit.SetFocus();
    repaint();
}

void CDlgEdiotor::OnLButtonDblClk(UINT flags, POINT pt) {
    // Type 14 is KText, which is what makes the static_cast valid, here and for a part of a
    // holder.
    if (curShape && curShape->type() == 14) {
        openText(static_cast<KText*>(curShape));
    } else if (curShape && IsHolder(curShape)) {
        KShape* part = curShape->InChildPoint(pt);
        if (part && part->type() == 14) openText(static_cast<KText*>(part));
    }
    CDialog::OnLButtonDblClk(flags, pt);
}

void CDlgEdiotor::holderPress(POINT pt) {
    ClientDc client(m_hWnd);
    const GVector2 at(float(pt.x), float(pt.y));
    auto* first = new KText;
    first->setPt1(at);
    first->setText("?");
    first->setFont(client.dc(), first->getFont());
    const RECT b = first->getRect();
    auto* second = new KText;
    second->setPt1(at);
    second->setText("?");
    KFraction* holder = nullptr;
    if (toolType == FractionTool) {
        second->setFont(client.dc(), second->getFont());
        // The lower part starts one text height plus 10 below the upper one.
        second->change(GVector2(0.0f, float(b.bottom - b.top + 10)), 9);
        holder = new KFraction;
    } else {
        LOGFONTA half = first->getFont();
        // The flag is set at half the height of the base text: -60 becomes -30.
        half.lfHeight /= 2;
        second->setFont(client.dc(), half);
        const float down = toolType == DownFlagTool ? float((b.bottom - b.top) / 2) : 0.0f;
        // Places the flag right after the base text, level with its top for the upper flag and
        // half the text's height lower for the lower one.
        second->change(GVector2(float(b.right - b.left), down), 9);
        holder = toolType == UpFlagTool ? static_cast<KFraction*>(new KUpFlag) : new KDownFlag;
    }
    shapeMgr->addShape(holder);
    holder->setFrac1(first);
    holder->setFrac2(second);
    // Both parts are in place and measured by now, so the holder can work out its own extent from
    // them.
    holder->calRect(nullptr);
    first->setParent(holder);
    second->setParent(holder);
    repaint();
}
