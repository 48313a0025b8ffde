#pragma once
// The engine module's drawing context: the drawing settings, the page and view shown, the
// page's painted picture and the last painted page background.
#include <functional>
#include <memory>
#include <string>

#include "groundwork/ViewMemDC.h"
#include "interfaces/Docvault.h"
#include "interfaces/DrawConfig.h"
#include "interfaces/PageObjects.h"

struct KernelContext {
    tagDrawConfig* drawConfig = nullptr;
    IDrawPage* page = nullptr;
    std::unique_ptr<CViewMemDC> viewBuffer;
    std::unique_ptr<CViewMemDC> backgroundCache;
    HWND view = nullptr;
    std::wstring backgroundKey;
};

namespace hubcore {

KernelContext& Context();

// A new page object with the page rectangle, the input id and the drawing settings applied.
IGraphicObject* CreatePageObject(KernelContext& context, int32_t inputId, const wchar_t* category,
                                 const wchar_t* type);
IGraphicFactory* ObjectFactory(KernelContext& context);

// Binding a page to the view: fit, load once, paint, keep a picture. `zoom` comes in with the zoom
// that stays when the page cannot be fitted (no extent) and goes out with the zoom used.
int32_t BindPageToView(IDrawPage* page, float* zoom, KernelContext& context, const RECT* view);
float FitSizeToView(const RECT& view, SIZE& size, float fallback);
int32_t LoadPageObjects(KernelContext& context, float zoom);
void PaintPageBase(KernelContext& context);
// Draws objects in the page's paint order: books, then link shapes, then the rest (videos their frame).
void DrawObjectsInPaintOrder(osui::gfx::Graphics& g, const GraphicObjectList& objects);
// The same with `drawOther` drawing everything after the books and link shapes.
void DrawObjectsInPaintOrder(osui::gfx::Graphics& g, const GraphicObjectList& objects,
                             const std::function<void(IGraphicObject*)>& drawOther);
void DrawMediaLayer(KernelContext& context, osui::gfx::Graphics* g);
// Draws the objects over the whole 32-bit buffer in bands of rows on a few threads; false (nothing drawn)
// when the page must be painted on the calling thread. The caller keeps the buffer to itself meanwhile
// (the engine holds its buffer lock): the workers touch only the buffer's pixels, each its own rows, and
// are joined before this returns. Windows are never touched from the workers.
bool PaintObjectsInBands(CViewMemDC* buffer, const GraphicObjectList& objects);
// A buffer of that size (replacing one of another size); null when a side is below 1.
void EnsureBuffer(std::unique_ptr<CViewMemDC>& buffer, int width, int height);

// Host callbacks lent to page objects.
void SetModuleFileCallback(void* function);

}  // namespace hubcore
