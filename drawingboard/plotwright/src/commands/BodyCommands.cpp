// What the body commands decide from the selection: sweep refusals, the turning centre, rotation
// reset and the messages of a cut.
#include <algorithm>

#include <figcore/Lines.h>
#include <figcore/Meshes.h>
#include <figcore/Points.h>

#include "PageCommands.h"

namespace plotwright {

std::wstring sweepRefusal(GShapeMgr& page) {
    for (GShape* figure : selectedFigures(page)) {
        if (figure->getHost()) return L"不能对组合组件进行旋转!";
        if (figure->type() == 90) return L"不能对不等式线进行旋转!";
    }
    return {};
}

GSSegLine* firstSelectedSegment(GShapeMgr& page) {
    for (GShape* figure : selectedFigures(page))
        if (figure->type() == 17)
            if (auto* segment = dynamic_cast<GSSegLine*>(figure)) return segment;
    return nullptr;
}

void chooseTurningCentre(GShapeMgr& page) {
    std::vector<GShape*> hosts;
    GSPoint* point = nullptr;
    int points = 0;
    for (GShape* figure : selectedFigures(page)) {
        GShape* host = figure->getHost();
        if (host && std::find(hosts.begin(), hosts.end(), host) == hosts.end()) hosts.push_back(host);
        if (figure->maintype() != kPoints) continue;
        ++points;
        point = dynamic_cast<GSPoint*>(figure);
    }
    if (points == 1) {
        if (auto* body = point ? dynamic_cast<GSMesh*>(point->getHost()) : nullptr) body->setCenterPoint(point);
        return;
    }
    for (GShape* host : hosts)
        if (auto* body = dynamic_cast<GSMesh*>(host)) body->setCenterPoint(nullptr);
}

void resetBodyRotation(GShapeMgr& page) {
    for (GShape* body : collectSelectedBodies(page))
        if (auto* mesh = dynamic_cast<GSMesh*>(body)) mesh->makeIdentity();
}

std::wstring cutMessage(int result) {
    switch (result) {
        case 1: return L"不能截成两个几何体！";
        case 2: return L"几何体截面不正确！";
        case 3: return L"几何体选择不正确！";
        case 4: return L"当前版本不支持旋转体切割！";
        default: return {};
    }
}

}  // namespace plotwright
