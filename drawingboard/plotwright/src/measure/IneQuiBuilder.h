#pragma once
// The inequality command's builder: comma-separated terms in x ("-3<x<2,x>4") become the inequalities
// of one region (kind 90) on a coordinate system's x axis.
#include <figcore/GShape.h>

#include <optional>
#include <string>
#include <string_view>

class GSAxisMesh;
class GSIneShape;
class GShapeMgr;

namespace plotwright {

// A term longer than this adds nothing.
inline constexpr size_t kIneTermLimit = 51;

// One term as read: the inequality kind (0 a value, 1 above, 2 below, 3 a range), its expression texts
// (lower case) and the closed flags of its ends (a single bound uses the first).
struct IneTerm {
    int kind = 0;
    std::string first;
    std::string second;
    int closed1 = 0;
    int closed2 = 0;
};

// The term read by the grammar of the inequality command; nothing for a term that does not fit. Case and
// spaces do not matter; the full-width signs ≠, ≤ and ≥ (UTF-8 or GBK) count as !=, <= and >=.
WB_EXPORT std::optional<IneTerm> parseIneTerm(std::string_view term);

// The text with the full-width signs written as their ASCII operators, lower-cased (ASCII letters only;
// the bytes of a GBK character stay as they are).
WB_EXPORT std::string normaliseIneText(std::string_view text);

class WB_EXPORT CIneQuiBuilder {
public:
    CIneQuiBuilder(GShapeMgr* page, GSAxisMesh* system, const GVector3& origin, float xRate)
        : page(page), system(system), origin(origin), xRate(xRate) {}

    // Appends the region to the page, joined to the system, with one inequality per fitting term; the
    // region is made even when no term fits.
    GSIneShape* build(std::string_view text);

private:
    void addTerm(const IneTerm& term);

    GShapeMgr* page;
    GSAxisMesh* system;
    GVector3 origin;
    float xRate;
    GSIneShape* region = nullptr;
};

}  // namespace plotwright
