#pragma once
// The four button kinds: animation (2), show/hide (52), step (61) and link (65). Each acts in `animate`
// once its window was clicked (`putDown`).
#include <figcore/Annotations.h>

#include <string>

// Kind 2: steps every controlled point on a path (kind 28) along it by `affect` per tick, in the
// point's movement mode `aniReturn` (0 loop, 1 back and forth, 2 to `endValue` and stop); other figures
// are ignored. It keeps running while any point moves.
class WB_EXPORT GSAniButton : public GSButton {
public:
    ~GSAniButton() override;
    int type() const override { return 2; }
    void deleteParentRelating(GShape* figure) override { dropDependent(figure); }
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;  // endValue from version 29
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    // The number of points stepped (also on the tick that stops).
    int animate() override;

    void setAffect(float value) { affect = value; }
    float getAffect() const { return affect; }
    void setAniReturn(int value) { aniReturn = value; }
    int getAniReturn() const { return aniReturn; }
    void setEndValue(float value) { endValue = value; }
    float getEndValue() const { return endValue; }

private:
    float affect = 0.01f;
    int aniReturn = 1;
    float endValue = 1.0f;
};

// Kind 52: a click turns the show flag of every controlled figure over.
class WB_EXPORT GSVisableButton : public GSButton {
public:
    ~GSVisableButton() override;
    int type() const override { return 52; }
    void deleteParentRelating(GShape* figure) override { dropDependent(figure); }
    GShape* clone() const override;
    int animate() override;
    // Shows or hides every controlled figure.
    void setShapeVisible(bool visible);
};

// Kind 61: a step button over show/hide buttons. A click moves `count` on (wrapping at the number of
// controlled figures, every entry counted) and lets the show/hide button at that position show its
// figures while the others hide theirs.
class WB_EXPORT GSGroupVisableButton : public GSButton {
public:
    ~GSGroupVisableButton() override;
    int type() const override { return 61; }
    void deleteParentRelating(GShape* figure) override { dropDependent(figure); }
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    int animate() override;
    int getCount() const { return count; }
    void setCount(int value) { count = value; }

private:
    int count = 0;
};

// Kind 65: a link button. The click is consumed here; the board opens the address. A new one has the
// caption "链接", width 80 and an empty address (the board asks for one).
class WB_EXPORT GSHttpButton : public GSButton {
public:
    GSHttpButton();
    ~GSHttpButton() override;
    int type() const override { return 65; }
    void deleteParentRelating(GShape* figure) override { dropDependent(figure); }
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;  // the link fields from version 31
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    int animate() override;

    void setHttpUrl(const char* text) { httpUrl = text ? text : ""; }
    const char* getHttpUrl() const { return httpUrl.c_str(); }
    void setJumpIndex(int value) { jumpIndex = value; }
    int getJumpIndex() const { return jumpIndex; }
    // 0 opens the address; other kinds are stored only.
    void setPPType(int value) { ppType = value; }
    int getPPType() const { return ppType; }

private:
    std::string httpUrl;
    int jumpIndex = 0;
    int ppType = 0;
};
