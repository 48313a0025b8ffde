#pragma once
// The annotation figures: buttons (the figures they control), texts and the labels built on them.
#include <figcore/GGLFont.h>
#include <figcore/GMulCalculator.h>
#include <figcore/GShape.h>
#include <osui/NarrowText.h>

#include <cstdint>
#include <vector>

// Kind 1: a button figure. The figure owns no window: the board makes a "BUTTON" child window for it
// (control id 201 + the button number) and routes its clicks back as `putDown`; the figure draws a grip
// at the window's left by which it is selected and dragged, and acts in `animate`. The link to each
// controlled figure is held on both sides (`varShapes` and the figure's buttons list).
class WB_EXPORT GSButton : public GShape {
public:
    GSButton();
    ~GSButton() override;  // destroys the window, then unlinks the controlled figures
    void renderLabel() const override;
    int type() const override { return 1; }
    int maintype() const override { return 7; }
    // 9 strictly inside the scrolled grip, else 0.
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    bool IntersectRect(const RECT& sel) const override;
    void loadCursor(HICON cursor, int& code) override;
    RECT getRect() const override { return rect; }
    GVector2 getSelfCenter2() const override { return GVector2(0.0f, 0.0f); }
    // Moves the grip (whole pixels) and the window with it, once per permission.
    void change(const GVector2& delta, int mode) override;
    void changeXZ(const GVector2& delta, int mode, int) override { change(delta, mode); }
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void saveRelating(void* file, int version) override;
    // Links each stored controlled figure on both sides.
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    // The fields the board shows; neither the window, the number, `putDown` nor the controlled figures.
    void deepCopy(GShape* target) const override;
    GShape* createOtherRelating(std::list<GShape*>& clones) const override;
    // Hiding destroys the window; showing again leaves it to the board.
    void setShow(bool show) override;
    void deleteVarShape(GShape* figure) override;  // forgets the first occurrence
    bool isButton() const override { return true; }
    // The button figures' own operations: placing the grip, and one step of the button's work, which
    // answers how many figures it stepped (the base: 0).
    virtual void setRect(const RECT& value);
    virtual int animate();

    // Adds a controlled figure unless it is already there; true when it was added.
    bool addVarShape(GShape* figure);
    const std::list<GShape*>& getVarShapes() const { return varShapes; }
    // Unlinks every controlled figure on both sides.
    void clearVarShapes();
    // Closes the button's child window, if it has one, and forgets the handle.
    void destroyWindow();
    void setPtr(HWND handle, int number) {
        window = handle;
        buttonId = number;
    }
    HWND getWnd() const { return window; }
    HWND getWindow() const { return window; }
    void setWindow(HWND handle) { window = handle; }
    // The button number; the window's control id is 201 + it.
    int getButtonId() const { return buttonId; }
    void setButtonId(int value) { buttonId = value; }
    // Shows or hides the child window (a ShowWindow command); nothing without a window.
    void showWindow(int command) const;
    // The window's size; the grip keeps the window's height.
    void setSize(int w, int h);
    void getSize(int& w, int& h) const {
        w = width;
        h = height;
    }
    void setCaption(const char* text) { caption = text ? text : ""; }
    const char* getCaption() const { return caption.c_str(); }
    // A text stored with the button; nothing runs it.
    void setScript(const char* text) { script = text ? text : ""; }
    const char* getScript() const { return script.c_str(); }
    // Where the window sits: right of the grip with the button's size, less the scroll position.
    RECT windowRect() const;
    // The window gets the caption and moves to `windowRect`.
    void updateWindow();
    void setPutDown(int value) { putDown = value; }
    int getPutDown() const { return putDown; }
    // Stored and copied; the window keeps the system font and colour.
    LOGFONTA getFont() const { return font; }
    void setFont(const LOGFONTA& value) { font = value; }
    GVector3 getTextColor() const { return textColor; }
    void setTextColor(const GVector3& value) { textColor = value; }

    static constexpr int kControlBase = 201;
    // The largest window width or height a record may hold (the button panel's limit); a record with a
    // larger or negative one, or a grip beyond the page coordinates, is refused.
    static constexpr int kMaxWindowSide = 1000;

protected:
    // The grip less the scroll position, each side cut toward zero.
    RECT scrolledGrip() const;
    // Links `ordered` on both sides, in that order, ahead of the figures already linked.
    void relinkInOrder(const std::list<GShape*>& ordered);
    // The derived kinds: a dependent that goes is taken off the dependents list.
    void dropDependent(GShape* figure) { unlistDependent(figure); }

    std::list<GShape*> varShapes;
    HWND window;
    int buttonId = 0;
    int width = 100;
    int height = 30;
    std::string caption;
    std::string script;
    RECT rect{0, 0, 0, 0};
    int putDown = 0;
    LOGFONTA font;
    GVector3 textColor{0.0f, 0.0f, 0.0f};
};

namespace figcore {
// The DC texts measure on (the page's, GShapeMgr::setHDC); without one texts are neither measured nor
// given bitmaps.
WB_EXPORT void setTextDC(HDC dc);
WB_EXPORT HDC textDC();
}  // namespace figcore

// Kind 3: a text on the board, drawn as 1-bit bitmaps at page-pixel rectangles. The characters after the
// first `#` form a subscript in a font of half the height, not italic, to the right of the main text from
// its middle down. `rect` covers the main text only; its left and top anchor the layout. Text is CP936
// bytes, measured and drawn with the narrow text calls.
class WB_EXPORT GSText : public GShape {
public:
    GSText();
    ~GSText() override;  // the point it labels forgets it
    void render3D(int mode) const override;
    void renderLabel() const override;
    int type() const override { return 3; }
    int maintype() const override { return 5; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    bool IntersectRect(const RECT& sel) const override;
    void loadCursor(HICON cursor, int& code) override;
    RECT getRect() const override { return rect; }
    void changeXYZ(const GVector3&) override {}
    void change(const GVector2& delta, int mode) override;
    void changeXZ(const GVector2& delta, int mode, int k) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;

    // Splits at `#` into the main text and the subscript (each kept to 1,023 bytes); does not measure:
    // follow it with setFont.
    void setText(const char* value);
    // The main text, then "#" and the subscript when there is one.
    const char* getText() const;
    const char* getNormalText() const { return normalText.c_str(); }
    const char* getSubText() const { return subText.c_str(); }
    LOGFONTA getFont() const { return font; }
    // Takes the font, measures both parts (several lines where the text breaks) and rebuilds both bitmaps.
    void setFont(const LOGFONTA& value);
    // `rect` and `rect1` become `value`; `rect2` starts at its right edge from its middle down.
    void setRect(const RECT& value);
    void setRect1(const RECT& value) {
        rect1 = value;
        measuredOn = nullptr;
    }
    void setRect2(const RECT& value) {
        rect2 = value;
        measuredOn = nullptr;
    }
    // Moves the whole layout (main text and subscript) so that `rect` starts at (left, top).
    void moveTo(LONG left, LONG top) { moveRects(GVector2(float(left - rect.left), float(top - rect.top))); }
    RECT getRect1() const { return rect1; }
    RECT getRect2() const { return rect2; }
    // Where the text sits beside the point it labels (codes 0..7, see GSPoint::reCalLabelPosition).
    int getAlign() const { return align; }
    void setAlign(int value) { align = value; }
    GShape* getLabelPoint() const { return labelPoint; }
    void setLabelPoint(GShape* point) { labelPoint = point; }
    // The nine-grid puzzle whose cell holds the text; stays null until the puzzle exists.
    GShape* getJiuGongGe() const { return jiuGongGe; }
    void setJiuGongGe(GShape* puzzle) { jiuGongGe = puzzle; }
    // Where the text stands in space (a label: its point's position).
    GVector3 getCoord3() const { return coord3; }
    void setCoord3(const GVector3& value) { coord3 = value; }
    // The 128 glyph lists of codes 0..127 in `font` on `dc` (GL current); lists made before are freed.
    void createFont(const HDC& dc);
    GLuint getListBase() const { return listBase; }
    // The two bitmaps at their rectangles' bottom-left corners at depth z, no scroll offset.
    void renderdeepth(float z) const;
    const GGLFont& getTextBitmap() const { return textBitmap; }
    const GGLFont& getSubBitmap() const { return subBitmap; }

    // The default font of a new text: bold italic 32-pixel Times New Roman.
    static LOGFONTA defaultFont();

protected:
    void drawSelectRect() const;
    // setText and setFont with the present font, unless the text is the one already measured on the
    // present page DC and laid out since (a refresh pass recomposes every label; most keep their texts).
    void showText(const std::string& text);
    // The 2D bitmaps, from the scroll position; the frame when selected.
    void drawBitmaps() const;
    // `rect`, `rect1` and `rect2` moved by the offset, each side cut to a whole pixel.
    void moveRects(const GVector2& delta);

    mutable std::string fullText;
    std::string normalText;
    std::string subText;
    GVector3 coord3{0.0f, 0.0f, 0.0f};
    GLuint listBase = 0;
    HGLRC listContext = nullptr;  // the lists belong to it: freed and called only there
    HDC measuredOn = nullptr;     // the page DC of the last layout, null once a rectangle is set
    LOGFONTA font;
    RECT rect1{0, 0, 0, 0};
    RECT rect2{0, 0, 0, 0};
    GGLFont textBitmap;
    GGLFont subBitmap;
    int align = 3;
    RECT rect;
    GShape* labelPoint = nullptr;
    GShape* jiuGongGe = nullptr;
};

// A string drawn as a bitmap at a 2D position in one colour (no figure; the three-view windows use it).
class WB_EXPORT GStaticText {
public:
    virtual ~GStaticText();
    void setText(const char* value);
    const char* getText() const { return text.c_str(); }
    void setPostion(float x, float y) { position = GVector2(x, y); }
    void setBackColor(const GVector3& value) { backColor = value; }
    void render() const;
    const GGLFont& getBitmap() const { return textBitmap; }

private:
    std::string text;
    GGLFont textBitmap;
    GVector2 position{0.0f, 0.0f};
    GVector3 backColor{1.0f, 0.0f, 0.0f};
};

// Kind 55: the value label of an angle mark, a figure of the document in its own right. It knows the mark
// that owns it; when it goes first, the mark forgets it. A rubber band skips it while the mark lives.
class WB_EXPORT GSFlagTxt : public GSText {
public:
    ~GSFlagTxt() override;
    int type() const override { return 55; }
    bool IntersectRect(const RECT& sel) const override;
    void change(const GVector2& delta, int mode) override;
    void deleteParentRelating(GShape* parent) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;
    void setFalgParentShape(GShape* mark) { owner = mark; }
    GShape* setFalgParentShape() const { return owner; }

protected:
    GShape* owner = nullptr;
};

// Kind 91: a command text. A press on the text answers 1001 (the board runs action `eventId` by
// `rotateAngle`); a press on the diamond handle left of it answers 9 and drags it.
class WB_EXPORT GSEventText : public GSText {
public:
    void renderLabel() const override;
    int type() const override { return 91; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    void loadCursor(HICON cursor, int& code) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    bool getHighlighted() const { return highlighted; }
    void setEventId(int value) { eventId = value; }
    int getEventId() const { return eventId; }
    void setFlagType(int value) { flagType = value; }
    int getFlagType() const { return flagType; }
    void setRotateAngle(float value) { rotateAngle = value; }
    float getRotateAngle() const { return rotateAngle; }

protected:
    mutable bool highlighted = false;
    int eventId = 0;
    int flagType = 1;
    float rotateAngle = 90.0f;
};

// Kind 43 and the base of every label that shows a number: a name, a value, whether the name shows and
// the decimals (0..3; any other value the full default precision). The measurement labels keep a first
// and a second measured figure (the label is their dependent) and compose their texts in reCalculate.
class WB_EXPORT GSCalTxt : public GSText {
public:
    ~GSCalTxt() override;
    int type() const override { return 43; }
    void reCalculate() override;
    void changeXYZ(const GVector3& delta) override;
    void change(const GVector2& delta, int mode) override;
    void changeXZ(const GVector2& delta, int mode, int k) override;
    void deleteParentRelating(GShape* parent) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;

    // The reference is stored and the label made its dependent.
    void setFirstShape(GShape* figure);
    void setSecondShape(GShape* figure);
    GShape* getFirstShape() const { return first; }
    GShape* getSecondShape() const { return second; }
    const char* getParamName() const { return paramName.c_str(); }
    void setParamName(const char* value);
    int getShowParamName() const { return showParamName; }
    void setShowParamName(int value) { showParamName = value; }
    float getCalValue() const { return calValue; }
    void setCalValue(float v) { calValue = v; }
    int getXiaoType() const { return xiaoType; }
    void setXiaoType(int value) { xiaoType = value; }
    // Makes the counting arrays that depend on the label recompute (figcore::refreshDependents).
    void calSelfPoint();
    // The name-and-value text of `value` by the decimals (an angle with the degree sign), set and measured;
    // the name shows when asked and there is one, or always when `named`.
    void composeValue(double value, bool angle, bool named = false);

protected:
    // The measured figures' ids, then the figures resolved by kind (a wrong kind leaves the role empty).
    void saveReferences(void* file, bool secondGated, int version) const;
    void loadReferences(void* file, std::list<GShape*>& figures, bool secondGated, int version);
    virtual bool fitsFirst(const GShape*) const { return true; }
    virtual bool fitsSecond(const GShape*) const { return true; }

    std::string paramName;
    int showParamName = 1;
    float calValue = 0.0f;
    int xiaoType = 2;
    GShape* first = nullptr;
    GShape* second = nullptr;
};

// Kind 44: a segment's length (in units of the unit line when there is one, else 50 pixels a unit).
class WB_EXPORT GSDistTxt : public GSCalTxt {
public:
    int type() const override { return 44; }
    void reCalculate() override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;

protected:
    bool fitsFirst(const GShape* f) const override;
    bool fitsSecond(const GShape* f) const override;
};
// Kind 45: the angle between two segments, in degrees.
class WB_EXPORT GSAngleTxt : public GSCalTxt {
public:
    int type() const override { return 45; }
    void reCalculate() override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;

protected:
    bool fitsFirst(const GShape* f) const override;
    bool fitsSecond(const GShape* f) const override { return fitsFirst(f); }
};
// Kind 46: a point's coordinates (from the origin point when there is one), first the origin, then the
// point.
class WB_EXPORT GSCoordTxt : public GSCalTxt {
public:
    int type() const override { return 46; }
    void reCalculate() override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;

protected:
    bool fitsFirst(const GShape* f) const override;
    bool fitsSecond(const GShape* f) const override { return fitsFirst(f); }
};
// Kind 50: a face's area (in square units of the unit line when there is one, else 2,500 pixels a unit).
class WB_EXPORT GSAreaTxt : public GSCalTxt {
public:
    int type() const override { return 50; }
    void reCalculate() override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;

protected:
    bool fitsFirst(const GShape* f) const override;
    bool fitsSecond(const GShape* f) const override;
};

class GShapeMgr;
class GSLinePoint;

// The expression text's calculator: a name met for the first time enters the table as 0; from then on
// the document's labels (44, 45, 50, 57, 77) are searched by their lower-cased names, the first match in
// document order giving its value, else the table's.
class WB_EXPORT GSExponentCalculator : public GMulCalculator {
public:
    void setShapeMgr(GShapeMgr* document) { shapeMgr = document; }
    GShapeMgr* getShapeMgr() const { return shapeMgr; }

protected:
    double findTable(const char* name) override;

private:
    GShapeMgr* shapeMgr = nullptr;
};

// Kind 57: the value of an expression over the document's labels. The document binds it when it adds
// or reads it (figcore::bindExpression); a copy is unbound until then.
class WB_EXPORT GSExponentTxt : public GSCalTxt {
public:
    int type() const override { return 57; }
    // Evaluates the expression (lower-cased in place from then on) and composes the text; the text's own
    // dependents are not recalculated.
    void updateData() override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    void updateFont() override { setFont(getFont()); }
    void setExponentString(const char* text);
    const char* getExponentString() const { return exponentString.c_str(); }
    void setShapeMgr(GShapeMgr* document) { calculator.setShapeMgr(document); }
    GShapeMgr* getShapeMgr() const { return calculator.getShapeMgr(); }

protected:
    GSExponentCalculator calculator;
    std::string exponentString;
};

namespace figcore {
// A figure of kind 57 gets the document and is evaluated; other figures are left alone.
WB_EXPORT void bindExpression(GShapeMgr* document, GShape* figure);
}  // namespace figcore

// What both parameter texts keep: the value range and the distance range of the bound point.
class WB_EXPORT ParamRange {
public:
    void setMaxValue(float v) { maxValue = v; }
    float getMaxValue() const { return maxValue; }
    void setMinValue(float v) { minValue = v; }
    float getMinValue() const { return minValue; }
    void setStartValue(float v) { startValue = v; }
    float getStartValue() const { return startValue; }
    void setEndValue(float v) { endValue = v; }
    float getEndValue() const { return endValue; }
    // The value at distance d: minValue before the start (and at a start equal to the end), maxValue
    // past the end, linear between.
    float valueAt(float d) const;

protected:
    void copyRange(ParamRange& to) const { to = *this; }
    void writeRange(void* file) const;
    void readRange(void* file);

    float maxValue = 5.0f;
    float minValue = 0.0f;
    float startValue = 0.0f;
    float endValue = 1.0f;
};

// Kind 71: a named value in two decimals ("%s=%3.2f", always) tied to a point's distance along its path;
// it refreshes only the function graphs that depend on it. Not found by name from expressions.
class WB_EXPORT GSParamText : public GSText, public ParamRange {
public:
    ~GSParamText() override;
    int type() const override { return 71; }
    void deleteParentRelating(GShape* parent) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;

    void setName(const char* value);
    const char* getName() const { return paramName.c_str(); }
    void setValue(float v) { value = v; }
    float getValue() const { return value; }
    // Drops the old point's link to the text (the caller registers the new one).
    void setBindPoint(GSLinePoint* point);
    GSLinePoint* getBindPoint() const { return bindPoint; }
    void setDistValue(float distance);

protected:
    std::string paramName;
    float value = 1.0f;
    GSLinePoint* bindPoint = nullptr;
};

// Kind 77: a number label whose value is tied to a point's distance along its path; shown as name=value
// by the decimals, always with the name; graphs, space curves, regions, counting arrays and expression
// texts that depend on it follow.
class WB_EXPORT GSParamText2 : public GSCalTxt, public ParamRange {
public:
    GSParamText2() { calValue = 1.0f; }
    ~GSParamText2() override;
    int type() const override { return 77; }
    void deleteParentRelating(GShape* parent) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;

    void setBindPoint(GSLinePoint* point);
    GSLinePoint* getBindPoint() const { return bindPoint; }
    void setDistValue(float distance);
    // The value as its dialog or its bound point sets it: shown by the decimals, then every figure that
    // depends on it is computed again.
    void setParamValue(float value);

protected:
    GSLinePoint* bindPoint = nullptr;
};

// The freehand trace's first part: the dots traced points leave, in window positions, drawn as GL points.
// Kind 66: the trace canvas. Strokes and dabs go green on black into a 32-bit bottom-up DIB section
// held in a memory DC (`initDC`), and the whole canvas is packed to one bit a pixel after each (rows
// padded to 32 pixels); the bits are drawn from the drawing area's top-left corner in the figure's
// colour. A read or copied canvas is 0 x 0 and has no DC until `initDC`.
class WB_EXPORT GS2DSpoor : public GShape {
public:
    GS2DSpoor();
    ~GS2DSpoor() override;
    GS2DSpoor(const GS2DSpoor&) = delete;
    GS2DSpoor& operator=(const GS2DSpoor&) = delete;
    void render() const override;
    int type() const override { return 66; }
    int maintype() const override { return 8; }
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    bool IntersectRect(const RECT& rect) const override;
    RECT getRect() const override;
    void changeXYZ(const GVector3&) override {}
    void change(const GVector2& delta, int code) override;
    void changeXZ(const GVector2& delta, int code, int) override { change(delta, code); }
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;

    // A new, cleared canvas; sides outside 1..16,384 leave none.
    void initDC(HDC target, int w, int h);
    // A pen stroke (4 px, sets pixels) or an eraser stroke (32 px, clears them), in window pixels.
    void drawMouse(POINT from, POINT to, bool erase);
    void drawPoint(const GVector2& position);
    // Empty bits of the present size.
    void updateBmpData();
    void resetSize() {}
    void setPoint1(const GVector2& p) { point1 = p; }
    GVector2 getGraphSize() const { return GVector2(width, height); }
    // Whether the packed bit at (x, y), y from the top, is set.
    bool bitAt(int x, int y) const;
    const std::vector<uint8_t>& getBmpBits() const { return bmpBits; }

private:
    void releaseCanvas();
    void stroke(int x0, int y0, int x1, int y1, int penWidth, COLORREF colour);
    void readBack(int top, int bottom);

    GVector2 point1{0.0f, 0.0f};
    float width = 0.0f;
    float height = 0.0f;
    std::vector<uint8_t> bmpBits;
    HDC memDC = nullptr;
    HBITMAP traceBitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    HDC targetDC = nullptr;
    void* pixels = nullptr;
    int canvasWidth = 0;
    int canvasHeight = 0;
};
