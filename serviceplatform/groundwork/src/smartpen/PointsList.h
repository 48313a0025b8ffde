#pragma once
#include <vector>

#include "groundwork/SmartGraphic.h"

// The stroke's points in drawing order. A position is the point's index plus one, so it stays valid
// while points are appended.
class CPointsList final : public IPointsList {
public:
    const char* GetRuntimeClass() const override { return "CPointsList"; }
    bool Serialize(std::vector<uint8_t>& archive, bool storing) override;
    void AssertValid() const override {}
    void Dump() const override {}
    void Reserved(int, int) override {}
    void GetNext(POSITION& position, POINT& point) const override;
    POSITION GetHeadPosition() const override;
    int GetCount() const override { return static_cast<int>(points_.size()); }
    void AddPoint(int x, int y) override { points_.push_back({x, y}); }
    RECT GetBound() const override { return {0, 0, 0, 0}; }
    void RemoveAll() override { points_.clear(); }

private:
    std::vector<POINT> points_;
};
