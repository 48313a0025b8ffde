#pragma once
// The page background: a picture stretched over a rectangle or a plain colour, a stored grid, and on
// a book page (bg-type 100) two button zones that post WM_PAGE_BG_BUTTON to the host window.
#include <memory>

#include "pagemodel/GraphicResObject.h"

inline constexpr int32_t kBgPathChars = 260;

class WB_EXPORT CGraphicPageBg : public CGraphicResObject {
public:
    CGraphicPageBg();

    int32_t GetInterface(const wchar_t* name, void** out) override;
    void CreateBegin(float x, float y) override;
    void CreateEnd(float x, float y) override;
    IGraphicObject* Clone() override;
    void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) override;
    void DrawToCache(osui::gfx::Graphics* g, CachedDrawContext* context) override;
    int32_t WriteSvg(SvgIoContext* context) override;
    int32_t ReadSvg(SvgIoContext* context) override;
    int32_t SetBackground(const PageBgInfo* record) override;
    // A path buffer made here for the caller is the caller's: free it with delete[].
    int32_t GetBackground(PageBgInfo* record) override;
    void SetRefSize(int32_t cx, int32_t cy) override;
    void SetBackgroundLinkA(void* value) override;
    void SetBackgroundLinkB(intptr_t value) override;

    // The button zone (1 left, 2 right, 0 none) of a press and a release.
    int32_t ZoneOf(float px, float py, float x, float y) const;
    bool HasGrid() const { return gridFlag_ != 0; }

protected:
    const wchar_t* TypeName() const override { return L"graphicpagebg"; }

private:
    void SetPath(const char16_t* path);
    std::wstring PathText() const;

    void* linkValue_ = nullptr;
    PageBgInfo background_{};
    std::unique_ptr<char16_t[]> pathBuffer_;
    int32_t gridHorizontal_ = 50;
    int32_t gridVertical_ = 50;
    uint32_t gridColour_ = 0x64000000;
    float gridStrokeWidth_ = 1.0f;
    int32_t gridDashStyle_ = 1;
    int32_t gridFlag_ = 0;
    float pressX_ = -1.0f, pressY_ = -1.0f;
    int32_t buttonSent_ = 0;
};
