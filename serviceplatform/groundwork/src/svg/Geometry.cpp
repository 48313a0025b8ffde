#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string_view>

#include "groundwork/SvgAttr.h"
#include "svg/Numbers.h"

using osui::gfx::PointF;

namespace {
constexpr double kDegreesPerRadian = 57.29579;

float Degrees(float ratio) {
    return static_cast<float>(std::atan(ratio) * kDegreesPerRadian);
}
}  // namespace

float GetRotateAngle(PointF from, PointF to) {
    const float x1 = from.X, y1 = from.Y, x2 = to.X, y2 = to.Y;
    if (y1 == y2 && x1 <= x2) return 90.0f;
    if (y1 == y2 && x1 >= x2) return 270.0f;
    if (x1 == x2 && y1 >= y2) return 0.0f;
    if (x1 == x2 && y1 <= y2) return 180.0f;
    if (x1 < x2 && y1 > y2) return 90.0f - Degrees((y1 - y2) / (x2 - x1));
    if (x1 > x2 && y1 > y2) return Degrees((y1 - y2) / (x1 - x2)) + 270.0f;
    if (x1 > x2 && y1 < y2) return 270.0f - Degrees((y2 - y1) / (x1 - x2));
    return Degrees((y2 - y1) / (x2 - x1)) + 90.0f;  // x1 < x2, y1 < y2 (or a NaN coordinate)
}

float GetVectorsAngle(POINT a1, POINT a2, POINT b1, POINT b2) {
    const double ux = static_cast<double>(a2.x) - a1.x, uy = static_cast<double>(a2.y) - a1.y;
    const double wx = static_cast<double>(b2.x) - b1.x, wy = static_cast<double>(b2.y) - b1.y;
    if ((ux == 0 && uy == 0) || (wx == 0 && wy == 0)) return -1.0f;
    const float lengthU = static_cast<float>(std::sqrt(ux * ux + uy * uy));
    const float lengthW = static_cast<float>(std::sqrt(wx * wx + wy * wy));
    float cosine = static_cast<float>((ux * wx + uy * wy) / (static_cast<double>(lengthU) * lengthW));
    // Rounding can push the quotient just past 1; acos of that would be NaN.
    cosine = std::fmax(-1.0f, std::fmin(1.0f, cosine));
    return static_cast<float>(std::acos(cosine) / 3.141592);
}

float CalcBrushPenWidth(PointF previous, PointF current, DWORD elapsedMs, float previousSpeed,
                        float fullWidth, float previousWidth, float& speed) {
    const float dx = current.X - previous.X, dy = current.Y - previous.Y;
    const float distance =
        static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    const float t = elapsedMs == 0 ? 1.0f : static_cast<float>(elapsedMs);
    float newSpeed = distance / t;
    const float change = (newSpeed - previousSpeed) / t;
    float width;
    if (change != 0 && newSpeed < 0.08f) {
        width = previousWidth + 3;
    } else if (change >= -0.08f && change <= 0.08f) {
        width = previousWidth == 0 ? fullWidth * 0.5f : previousWidth;
    } else {
        float step = change * previousWidth * 5;
        if (step > 3) {
            step = 3;
            newSpeed = previousSpeed + 3 / (previousWidth * 5) * t;
        } else if (step < -3) {
            step = -3;
            newSpeed = previousSpeed - 3 / (previousWidth * 5) * t;
        }
        width = previousWidth - step;
    }
    if (width > fullWidth) width = fullWidth;
    if (width < fullWidth / 5) width = fullWidth / 5;
    speed = newSpeed;
    return width;
}

int HyperlinkAnalyse(const wchar_t* link, int& kind, int* page) {
    if (!link) return 0;
    const std::wstring_view text(link);
    const size_t colon = text.find(L':');
    if (colon == std::wstring_view::npos) return 0;
    const std::wstring scheme = std::wstring(text.substr(0, colon + 1)) + L"//";
    kind = scheme == L"attachment://" ? kLinkAttachment
           : scheme == L"file://"     ? kLinkFile
           : scheme == L"http://"     ? kLinkHttp
           : scheme == L"page://"     ? kLinkPage
                                      : kLinkUnknown;
    if (kind == kLinkUnknown) return 0;
    if (kind == kLinkPage && page) {
        const size_t from = std::min(colon + 3, text.size());
        const size_t at = text.find(L"page", from);
        if (at == std::wstring_view::npos) return 0;
        *page = groundwork::svg::ParseInt(text.substr(at + 4));
    }
    return 1;
}

int GetResShortPath(const wchar_t* path, const wchar_t* folder, std::wstring& out) {
    if (!path || !*path) return 1;
    const std::wstring_view text(path);
    const size_t at = folder ? text.find(folder) : std::wstring_view::npos;
    out = text.substr(at == std::wstring_view::npos ? 0 : at);
    return 1;
}
