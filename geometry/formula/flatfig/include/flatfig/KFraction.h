#pragma once
// Holder shapes: a fraction owns a numerator and a denominator, the script holders a base and a script
// at its upper or lower right; each keeps its rectangle the union of its parts. The group owns members.
#include <vector>

#include "flatfig/KShape.h"

class WB_EXPORT KFraction : public KRect {
public:
    ~KFraction() override;
    void draw(const HDC& hdc) const override;
    int type() const override;
    void change(const GVector2& offset, int hit) override;
    int InPoint(const POINT& point, float tolerance) const override;
    void calRect(KShape* changed) override;
    KShape* InChildPoint(const POINT& point) override;
    void setFont(const HDC& hdc, const LOGFONTA& font) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    KShape* clone() const override;
    void deepCopy(KShape* target) const override;

    KShape* getFrac1() const { return frac1; }
    KShape* getFrac2() const { return frac2; }
    void setFrac1(KShape* part) { frac1 = part; }
    void setFrac2(KShape* part) { frac2 = part; }

protected:
    virtual void resetChangedArea(KShape* changed);
    // Nothing when hidden; else both parts (each under its own `show`), the fraction bar when asked,
    // then the selection marks.
    void drawHolder(const HDC& hdc, bool bar) const;

    KShape* frac1 = nullptr;  // numerator, or the base of a script holder; owned
    KShape* frac2 = nullptr;  // denominator, or the script; owned
};

class WB_EXPORT KUpFlag : public KFraction {
public:
    void draw(const HDC& hdc) const override;
    int type() const override;
    void setFont(const HDC& hdc, const LOGFONTA& font) override;
    KShape* clone() const override;

protected:
    void resetChangedArea(KShape* changed) override;
};

class WB_EXPORT KDownFlag : public KFraction {
public:
    void draw(const HDC& hdc) const override;
    int type() const override;
    void setFont(const HDC& hdc, const LOGFONTA& font) override;
    KShape* clone() const override;

protected:
    void resetChangedArea(KShape* changed) override;
};

// A rectangle drawing its members; neither streamed nor cloned with them.
class WB_EXPORT KGroup : public KRect {
public:
    ~KGroup() override;
    void draw(const HDC& hdc) const override;
    int type() const override;
    void calRect(KShape* changed) override;
    KShape* clone() const override;

    void addShape(KShape* shape) { members.push_back(shape); }
    void delShape(KShape* shape);
    void clear();
    const std::vector<KShape*>& getMembers() const { return members; }

private:
    std::vector<KShape*> members;  // owned, in drawing order
};
