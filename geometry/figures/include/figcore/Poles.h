#pragma once
// Kind 42: a prism or pyramid body, a mesh whose corner points form an upper and a lower ring (a
// pyramid's apex ring holds one point). Corner handles resize the whole solid (10 + i upper, 50 + i
// lower), only the top (110 + i) or only the bottom (150 + i); handles 210..249 and 250 and up move the
// top or the bottom along the solid's axis.
#include <figcore/Meshes.h>

#include <vector>

class WB_EXPORT GSPole : public GSMesh {
public:
    static constexpr int kMaxUpHandles = 40;
    static constexpr int kMaxDownHandles = 60;

    GSPole();
    ~GSPole() override;
    int type() const override { return 42; }
    void deleteParentRelating(GShape* parent) override;
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    void saveRelating(void* file, int version) override;
    void loadRelating(void* file, std::list<GShape*>& figures, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;
    GShape* setRelating(std::list<GShape*>& clones) const override;
    void pushMember(std::list<GShape*>& out, bool withHost) override;
    int getChildArea(const GShape* figure) const override;
    void ChangeSize(const GVector2& offset, int handle) override;

    // The caller makes the point a member of the solid.
    void addUpPoint(GSPoint* point);
    void addDownPoint(GSPoint* point);
    const std::vector<GSPoint*>& getUpPoints() const { return upPoints; }
    const std::vector<GSPoint*>& getDownPoints() const { return downPoints; }
    void setLinNum(int value) { linNum = value; }
    int getLinNum() const { return linNum; }
    GVector3 getPoleAxis() const { return poleAxis; }
    void setPoleAxis(const GVector3& value) { poleAxis = value; }

private:
    // Scales `ring` about its own centre so that `corner` follows the drag along the line from it.
    void scaleRing(const std::vector<GSPoint*>& ring, const GSPoint* corner, const GVector2& offset);
    // Moves `ring` along the turned axis by the drag's component along the axis as seen on the board.
    void slideRing(const std::vector<GSPoint*>& ring, const GVector2& offset);

    int linNum;
    std::vector<GSPoint*> upPoints;
    std::vector<GSPoint*> downPoints;
    GVector3 poleAxis;
};
