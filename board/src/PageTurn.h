#pragma once
// Page turning: where a swipe may start on a page, the half-page pictures of the neighbouring pages and
// the curl drawn while the page is dragged.
#include <cstdint>
#include <memory>

#include "groundwork/ViewMemDC.h"
#include "hubcore/PageTurn.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "osui/Input.h"

class IDrawPage;

namespace hubcore {

// The two halves of a neighbouring page's picture, as bitmaps over buffers of their own.
class HalfPages {
public:
    // Copies the page's kept picture; false (and nothing held) when the page has none.
    bool Take(IDrawPage* page, const TurnGeometry& geometry);
    void Clear();
    bool Ready() const { return left_.bitmap && right_.bitmap; }
    osui::gfx::Bitmap* Left() const { return left_.bitmap.get(); }
    osui::gfx::Bitmap* Right() const { return right_.bitmap.get(); }

private:
    struct Half {
        std::unique_ptr<CViewMemDC> buffer;
        std::unique_ptr<osui::gfx::Bitmap> bitmap;
    };
    static bool Copy(Half& half, HDC source, int32_t x, int32_t y, SIZE size);
    Half left_, right_;
};

// Draws the curl of a page turned by `distance` from its edge on `g`, over the settled picture already
// there: the page beneath shows beyond the fold, the back of the turned leaf lies folded over the page.
// `neighbour` is the next page (forward) or the previous one. True when the turn is complete (the
// neighbour's two halves drawn whole).
bool DrawCurl(osui::gfx::Graphics& g, const TurnGeometry& geometry, const HalfPages& neighbour, bool forward,
              float distance);

// Plays the page-turn sound without waiting for it; silent when the file is missing.
void PlayPageTurnSound();
// The cursor shown over a page-turn spot and while turning.
HCURSOR PageTurnCursor();

}  // namespace hubcore
