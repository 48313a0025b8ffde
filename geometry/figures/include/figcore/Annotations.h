#pragma once
// The first part of the annotation figures the kernel calls: buttons (the figures they control) and
// texts (font, rectangle, text).
#include <figcore/GShape.h>
#include <osui/NarrowText.h>

class WB_EXPORT GSButton : public GShape {
public:
    GSButton();
    ~GSButton() override;
    int type() const override { return 1; }
    int maintype() const override { return 7; }
    bool isButton() const override { return true; }
    GShape* clone() const override;                // a button with the base fields; no window
    void deleteVarShape(GShape* figure) override;  // forgets the first occurrence
    // The button figures' own operations: placing the button, and one step of its animation, which
    // answers how many figures it stepped (the base: nothing placed, 0).
    virtual void setRect(const RECT& rect);
    virtual int animate();

    // Adds a controlled figure unless it is already there; true when it was added.
    bool addVarShape(GShape* figure);
    const std::list<GShape*>& getVarShapes() const { return varShapes; }
    // Closes the button's child window, if it has one, and forgets the handle.
    void destroyWindow();
    HWND getWindow() const { return window; }
    void setWindow(HWND handle) { window = handle; }
    // The child window's id.
    int getButtonId() const { return buttonId; }
    void setButtonId(int value) { buttonId = value; }
    // Shows or hides the child window (a ShowWindow command); nothing without a window.
    void showWindow(int command) const;

protected:
    std::list<GShape*> varShapes;
    HWND window;
    int buttonId = 0;
};

class WB_EXPORT GSText : public GShape {
public:
    GSText();
    ~GSText() override;  // the point it labels forgets it
    int type() const override { return 3; }
    int maintype() const override { return 5; }
    RECT getRect() const override { return rect; }

    LOGFONTA getFont() const { return font; }
    void setFont(const LOGFONTA& value) { font = value; }
    void setRect(const RECT& value) { rect = value; }
    void setText(const char* value) { text = value ? value : ""; }
    const char* getText() const { return text.c_str(); }
    // Where the text sits beside the point it labels (codes 0..7, see GSPoint::reCalLabelPosition).
    int getAlign() const { return align; }
    void setAlign(int value) { align = value; }
    GShape* getLabelPoint() const { return labelPoint; }
    // Where the text stands in space (a label: its point's position).
    GVector3 getCoord3() const { return coord3; }
    void setCoord3(const GVector3& value) { coord3 = value; }
    void setLabelPoint(GShape* point) { labelPoint = point; }

protected:
    LOGFONTA font;
    RECT rect;
    std::string text;
    int align = 1;
    GShape* labelPoint = nullptr;
    GVector3 coord3{0.0f, 0.0f, 0.0f};
};

// Kind 55: the value label of an angle mark, a figure of the document in its own right. It knows the mark
// that owns it; when it goes first, the mark forgets it.
class WB_EXPORT GSFlagTxt : public GSText {
public:
    ~GSFlagTxt() override;
    int type() const override { return 55; }
    void setFalgParentShape(GShape* mark) { owner = mark; }
    GShape* setFalgParentShape() const { return owner; }

protected:
    GShape* owner = nullptr;
};

// The measurement labels' contract: a first and a second measured figure (the labels are their
// dependents) and `reCalculate`, which asks the hook of the label's kind for the text. The texts
// themselves, and the labels' records, belong to the annotations' work: until it registers its hooks a
// label keeps its text, and the stream refuses the kinds.
class WB_EXPORT GSCalTxt : public GSText {
public:
    using MeasureHook = void (*)(GSCalTxt* label);
    static void setMeasureHook(int type, MeasureHook hook);

    ~GSCalTxt() override;
    void reCalculate() override;
    void deleteParentRelating(GShape* parent) override;
    // The reference is stored and the label made its dependent.
    void setFirstShape(GShape* figure);
    void setSecondShape(GShape* figure);
    GShape* getFirstShape() const { return first; }
    GShape* getSecondShape() const { return second; }
    const char* getParamName() const { return name.c_str(); }
    float getCalValue() const { return value; }
    void setCalValue(float v) { value = v; }

protected:
    GShape* first = nullptr;
    GShape* second = nullptr;
    float value = 0.0f;
};

// Kind 44: a segment's length (in units of the unit line when there is one).
class WB_EXPORT GSDistTxt : public GSCalTxt {
public:
    int type() const override { return 44; }
};
// Kind 45: the angle between two lines.
class WB_EXPORT GSAngleTxt : public GSCalTxt {
public:
    int type() const override { return 45; }
};
// Kind 46: a point's coordinates (from the origin point when there is one).
class WB_EXPORT GSCoordTxt : public GSCalTxt {
public:
    int type() const override { return 46; }
};
// Kind 50: a face's area (in units of the unit line when there is one).
class WB_EXPORT GSAreaTxt : public GSCalTxt {
public:
    int type() const override { return 50; }
};

// The freehand trace's first part: the dots traced points leave, in window positions, drawn as GL points.
class WB_EXPORT GS2DSpoor : public GShape {
public:
    int type() const override { return 66; }
    int maintype() const override { return 8; }
    void render() const override;
    void drawPoint(const GVector2& position) { dots.push_back(position); }
    const std::list<GVector2>& getDots() const { return dots; }

protected:
    std::list<GVector2> dots;
};
