#include "PointsList.h"

#include <cstddef>


namespace {

void PutInt(std::vector<uint8_t>& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

int32_t GetInt(const uint8_t* p) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return static_cast<int32_t>(v);
}

}  // namespace

bool CPointsList::Serialize(std::vector<uint8_t>& archive, bool storing) {
    if (storing) {
        PutInt(archive, GetCount());
        for (const POINT& p : points_) {
            PutInt(archive, p.x);
            PutInt(archive, p.y);
        }
        return true;
    }
    if (archive.size() < 4) return false;
    const int32_t count = GetInt(archive.data());
    if (count < 0 || archive.size() - 4 < static_cast<size_t>(count) * 8) return false;
    points_.clear();
    for (int32_t i = 0; i < count; ++i)
        points_.push_back({GetInt(&archive[4 + 8 * i]), GetInt(&archive[8 + 8 * i])});
    return true;
}

void CPointsList::GetNext(POSITION& position, POINT& point) const {
    const auto index = reinterpret_cast<uintptr_t>(position);
    if (index == 0 || index > points_.size()) {
        position = nullptr;
        return;
    }
    point = points_[index - 1];
    position = index < points_.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
}

POSITION CPointsList::GetHeadPosition() const {
    return points_.empty() ? nullptr : reinterpret_cast<POSITION>(uintptr_t{1});
}
