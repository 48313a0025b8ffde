#pragma once
// Formula shapes: the root `KShape`, the rectangle base `KRect` and the symbol base `KSign`, with the
// factory of the 24 kinds. Coordinates are device units with y downward; colours are 0x00BBGGRR.
// Hit codes: 0 none, 1 to 8 the handles clockwise from the top-left corner ending with the left edge
// (1 top-left, 2 left, 3 bottom-left, 4 bottom, 5 bottom-right, 6 right, 7 top-right, 8 top), 9 move.
#include <numerant/Vector.h>
#include <oscore/Export.h>
#include <osui/Gdi.h>
#include <osui/NarrowText.h>

class WB_EXPORT KShape {
public:
    KShape() = default;
    virtual ~KShape();
    virtual void draw(const HDC& hdc) const;
    virtual int type() const;
    virtual void change(const GVector2& offset, int hit);
    virtual RECT getRect() const;  // the root has no geometry: an empty rectangle at the origin
    virtual void loadCursor(HICON icon, int& hit);
    virtual int InPoint(const POINT& point, float tolerance) const;
    virtual void calRect(KShape* changed);
    virtual KShape* InChildPoint(const POINT& point);
    virtual void setLineWide(int width);
    virtual void setFont(const HDC& hdc, const LOGFONTA& font);
    virtual void setColor(const GVector3& colour);
    virtual void writeFile(void* file, int version);
    virtual void readFile(void* file, int version);
    virtual bool IntersectRect(const RECT& rect) const;
    virtual void setPt1(const GVector2& point);
    virtual void setPt2(const GVector2& point);
    virtual KShape* clone() const;
    virtual void deepCopy(KShape* target) const;  // copies `selected` and `show`, never `parent`

    // A new shape of kind `id` (1 to 24), null for any other id.
    static KShape* createShape(int id);

    void setSelected(bool value) { selected = value; }
    bool getSelected() const { return selected; }
    void setShow(bool value) { show = value; }
    bool getShow() const { return show; }
    void setParent(KShape* value) { parent = value; }
    KShape* getParent() const { return parent; }

protected:
    bool selected = false;
    bool show = true;
    KShape* parent = nullptr;  // the holder owning this shape; not owned
};

// Kinds without geometry: the factory and the stream accept them, nothing draws them.
class WB_EXPORT KLine : public KShape {
public:
    int type() const override;
    KShape* clone() const override;
};

class WB_EXPORT KArrow : public KLine {
public:
    int type() const override;
    KShape* clone() const override;
};

class WB_EXPORT KRect : public KShape {
public:
    void draw(const HDC& hdc) const override;
    int type() const override;
    void change(const GVector2& offset, int hit) override;
    RECT getRect() const override;
    void loadCursor(HICON icon, int& hit) override;
    int InPoint(const POINT& point, float tolerance) const override;
    void setLineWide(int width) override;
    void setColor(const GVector3& colour) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    bool IntersectRect(const RECT& rect) const override;
    void setPt1(const GVector2& point) override;
    void setPt2(const GVector2& point) override;
    KShape* clone() const override;
    void deepCopy(KShape* target) const override;

    GVector2 getPt1() const { return pt1; }
    GVector2 getPt2() const { return pt2; }
    COLORREF getColor() const { return color; }
    int getLineWide() const { return lineWide; }

protected:
    virtual void DrawSelect(const HDC& hdc) const;

    // The drawing frame of the kinds with a plain figure: nothing when hidden; the kind's brush (solid in
    // `color`, or the stock null brush) and a solid pen of `penWidth` in `color` around `figure`, then
    // the selection marks when selected.
    template <class Figure>
    void drawFramed(const HDC& hdc, bool solidBrush, int penWidth, Figure figure) const;
    // Strictly inside the rectangle: 9; elsewhere 0 (texts and holders).
    int insideHit(const POINT& point) const;
    void moveBy(const GVector2& offset);

    GVector2 pt1{0.0f, 0.0f};
    GVector2 pt2{0.0f, 0.0f};
    COLORREF color = 0x00FF0000;
    int lineWide = 1;
};

// Base of the twelve symbols: four corner handles, an outline when selected; draws nothing itself.
class WB_EXPORT KSign : public KRect {
public:
    void draw(const HDC& hdc) const override;
    int type() const override;
    int InPoint(const POINT& point, float tolerance) const override;
    KShape* clone() const override;

protected:
    void DrawSelect(const HDC& hdc) const override;
};

// A GDI coordinate from a shape's float: truncated toward zero, saturated, NaN as 0.
WB_EXPORT int GdiUnit(float value);

template <class Figure>
void KRect::drawFramed(const HDC& hdc, bool solidBrush, int penWidth, Figure figure) const {
    if (!show) return;
    HBRUSH brush = solidBrush ? CreateSolidBrush(color) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    HPEN pen = CreatePen(PS_SOLID, penWidth, color);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    figure();
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(pen);
    if (solidBrush) DeleteObject(brush);
    if (selected) DrawSelect(hdc);
}
