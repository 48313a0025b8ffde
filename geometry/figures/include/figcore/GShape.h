#pragma once
// The base of every figure: flags, stream id, name, host, colour, projection mode, the four relation
// lists (dependents, animations, buttons, transform objects) and the parent transform. Figures never own
// each other; the document owns them all. Virtual operations keep their slot order; derived classes
// append their own after these.
#include <numerant/IntersectRecords.h>
#include <numerant/Matrix.h>
#include <numerant/Vector.h>
#include <osui/Types.h>

#include <list>
#include <string>

class GAnimation;
class GSButton;
class GSText;
class GTranslate;

class WB_EXPORT GShape {
public:
    GShape();
    GShape(const GShape& other) = default;
    GShape& operator=(const GShape& other) = default;

    virtual ~GShape();
    virtual void render3D(int mode) const;
    virtual void render() const;
    virtual void renderLabel() const;
    virtual void renderXZ() const;
    virtual void renderYZ() const;
    virtual void renderXY() const;
    virtual bool isGrid() const;
    virtual int type() const;
    virtual int maintype() const;
    virtual int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const;
    virtual bool containShape(GShape* s);
    virtual bool IntersectRect(const RECT& rect) const;
    virtual void loadCursor(HICON cursor, int& code);
    virtual void reCalculate();
    virtual void updateData();
    virtual RECT getRect() const;
    virtual void getCenter2(GVector2& min, GVector2& max) const;
    virtual void getCenter3(GVector3& min, GVector3& max) const;
    virtual GVector2 getSelfCenter2() const;
    virtual GVector3 getSelfCenter3() const;
    virtual void changeXYZ(const GVector3& delta);
    virtual void change(const GVector2& delta, int mode);
    virtual void changeXZ(const GVector2& delta, int mode, int k);
    virtual void rotateAxis(const GMatrix3X3& rotation, const GVector3& centre);
    virtual void scaleAllAxis(float factor, const GVector3& centre);
    virtual void scaleAxis(int axis, float factor, const GVector3& centre);
    virtual void changeScaleXYZ(const GVector3& centre, float distance);
    virtual void deleteParentRelating(GShape* parent);
    virtual void setLineWide(int width);
    virtual int getLineWide() const;
    virtual void getSelectedRelatingShape(std::list<GShape*>& out);
    virtual void writeFile(void* file, int version);
    virtual void readFile(void* file, int version);
    virtual void saveRelating(void* file, int version);
    virtual void loadRelating(void* file, std::list<GShape*>& figures, int version);
    virtual GShape* clone() const;
    virtual void deepCopy(GShape* target) const;
    virtual GShape* setRelating(std::list<GShape*>& clones) const;
    virtual void pushMember(std::list<GShape*>& out, bool withHost);
    virtual GShape* createOtherRelating(std::list<GShape*>& clones) const;
    virtual void updateFont();
    virtual void setSelected(bool selected, int mode = 0);
    virtual void setShow(bool show);
    virtual void setEnableChanged(bool enable);
    virtual void setColor(const GVector3& colour);
    virtual void setIntersectShow(bool show);
    virtual void deleteVarShape(GShape* figure);
    virtual void deleteButtonShape(GSButton* button);
    virtual void updatePers();
    virtual bool isCircle() const;
    virtual bool isButton() const;
    virtual void copyTrans(GShape* other);
    virtual void changeTrans(const GVector3& delta);

    static GShape* createShape(int type);
    // The first figure of the list, from the front, whose id is `id`; null when none.
    static GShape* findShape(int id, std::list<GShape*>& figures);

    bool getSelected() const { return selected; }
    bool getSnake() const { return snake; }
    void setSnake(bool value) { snake = value; }
    bool getShow() const { return show; }
    bool getIntersectShow() const { return intersectShow; }
    bool getEnableChanged() const { return enableChanged; }
    bool getFuZu() const { return fuZu; }
    void setFuZu(bool value) { fuZu = value; }
    int getShowWeiType() const { return showWeiType; }
    void setShowWeiType(int value) { showWeiType = value; }
    int getId() const { return id; }
    void setId(int value) { id = value; }
    const char* getName() const { return name.c_str(); }
    void setName(const char* text) { name = text ? text : ""; }
    GShape* getHost() const { return host; }
    void setHost(GShape* figure) { host = figure; }
    GVector3 getColor() const { return colour; }
    int getPersType() const { return persType; }
    void setPersType(int value) { persType = value; }
    // Changed only through addRelatingShape and deleteRelatingShape, which keep both sides of a link.
    const std::list<GShape*>& getRelatingList() const { return dependents; }
    const std::list<GAnimation*>& getAnimationList() const { return animations; }
    const std::list<GSButton*>& getButtonList() const { return buttons; }
    const std::list<GTranslate*>& getTransList() const { return transforms; }
    GTranslate* getParentTrans() const { return parentTrans; }

    void addRelatingShape(GShape* figure);
    void deleteRelatingShape(GShape* figure);
    void clearRelating();
    void clearParentRelating();
    void addAnimation(GAnimation* animation);
    bool deleteAnimation(GAnimation* animation);
    void addButtonShape(GSButton* button);
    void clearButtonShapes();
    void addTransObj(GTranslate* transform);
    void deleteTrans(GTranslate* transform);
    void setParentTrans(GTranslate* transform) { parentTrans = transform; }
    void runTrans(const GVector3& delta, bool withParent);
    void runback();
    void runOrder();
    bool mainIsTrans() const;
    GVector2 getPersCoord2(const GVector3& p) const;
    void calLabelValue(HDC dc, GSText* label, int index, const GVector2& anchor, int placement,
                       const char* suffix);

protected:
    bool selected;
    bool snake;
    bool show;
    bool intersectShow;
    bool enableChanged;
    bool fuZu;
    int showWeiType;
    int id;
    std::string name;
    GShape* host;
    GVector3 colour;
    int persType;
    std::list<GShape*> dependents;
    std::list<GAnimation*> animations;
    std::list<GSButton*> buttons;
    std::list<GTranslate*> transforms;
    GTranslate* parentTrans;

    // Takes `figure` off the dependents (the first occurrence) and this figure off its listers; true when
    // it was listed.
    bool unlistDependent(GShape* figure);
    // A button named by this figure's record: linked on both sides; anything else is ignored.
    void linkStoredButton(GShape* figure);
    // Empties the dependents list and answers what it held; none of them is left linked to this figure.
    std::list<GShape*> takeDependents();

private:
    // The figures whose dependents list holds this one. Each is told to forget this figure when it goes,
    // so a link read from a stream whose other side names nothing back never outlives a figure. A copy
    // of a figure is listed by nobody.
    struct Listers {
        std::list<GShape*> figures;
        Listers() = default;
        Listers(const Listers&) {}
        Listers& operator=(const Listers&) { return *this; }
    };
    Listers listers;
};

namespace figcore {

// While one is alive, GShape::findShape answers for `figures` from a hash index (first match from the
// front, as the linear search would) instead of walking the list: bulk operations over a list that
// does not change (snapshots, relation passes) stay linear. Scopes nest per thread.
class WB_EXPORT IdIndexScope {
public:
    explicit IdIndexScope(std::list<GShape*>& figures);
    ~IdIndexScope();
    IdIndexScope(const IdIndexScope&) = delete;
    IdIndexScope& operator=(const IdIndexScope&) = delete;
    struct Index;

private:
    Index* index_;
    Index* outer_;
};

// A whole pixel from a computed coordinate: truncated toward zero, held within ±2^29 (three of them
// still add up inside the int range), NaN gives 0.
constexpr LONG pixelOf(float value) {
    constexpr float kLimit = float(1 << 29);
    if (!(value == value)) return 0;
    return value >= kLimit ? LONG(1 << 29) : value <= -kLimit ? -LONG(1 << 29) : LONG(value);
}

// The rectangle of a label of w × h pixels whose top left corner is at (left, top).
constexpr RECT labelRect(float left, float top, LONG w, LONG h) {
    const LONG x = pixelOf(left), y = pixelOf(top);
    return RECT{x, y, x + w, y + h};
}

// `figure->pushMember (out, withHost)`, unless a member walk of that figure is still running on this
// thread: a cycle a damaged stream makes (two figures naming each other as host) ends the walk.
WB_EXPORT void pushMemberOnce(GShape* figure, std::list<GShape*>& out, bool withHost);

// Gives the figures of the list the ids 1..n in list order.
WB_EXPORT void numberFigures(std::list<GShape*>& figures);

// One row of the factory's table: the class a type id stands for, its category and the kind it reports.
// `built` says whether the factory makes the row's class: true on every row with a class, false on the
// rows without one, where the factory answers null as for a rejected id.
struct FactoryRow {
    const char* className;  // null: no class (ids 47, 84 and outside 1..107)
    int maintype;
    int reportedType;
    bool built;
};
WB_EXPORT FactoryRow factoryRow(int type);

// Whether the figure stream can hold kind `type`: its class writes and reads a record of its own.
// Kinds built only in part (the text of kind 3) are made by the factory but refused by the stream.
WB_EXPORT bool hasRecord(int type);

// A seam for tests: builds kind `type` with `make` instead of the table's class, and counts that kind as
// one with a record; null restores the table's row.
using FigureMaker = GShape* (*)();
WB_EXPORT void setTestFactory(int type, FigureMaker make);

// The widths a line keeps, in pixels: 1 up to the rasteriser's widest line. A width typed or read from a
// record outside them is held to them, so that the drawing's widened strokes (selected, highlighted)
// and the paint's boxes stay in range.
inline constexpr int kWidestLine = 255;
inline int drawableLineWidth(int width) { return width < 1 ? 1 : width > kWidestLine ? kWidestLine : width; }

}  // namespace figcore
