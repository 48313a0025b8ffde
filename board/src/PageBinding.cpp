// Binding a page to the view: fitting its size, reading its objects once, painting its base picture.
#include <cmath>
#include <string>
#include <vector>

#include "KernelContext.h"
#include "hubcore/Hubcore.h"
#include "groundwork/Kernel.h"
#include "groundwork/SvgAttr.h"
#include "interfaces/PageCoordinates.h"
#include "osui/Graphics.h"

namespace hubcore {

namespace {

// Null until SetModuleFileCallback is called. LoadPageObjects hands it to a page's background, so
// a change reaches only pages loaded afterwards.
void* gFileCallback = nullptr;

// A plain function, so its address can be handed to the background as a callback. It asks the
// platform's service directly and does not use the factory set for tests.
IGraphicObject* CreateObjectCallback(const wchar_t* category, const wchar_t* type) {
    IKernelService* service = nullptr;
    if (Util::Kernel::GetService(SERVICE_GRAPHIC_FACTORY, &service) != 0 || !service) return nullptr;
    return static_cast<IGraphicFactory*>(service)->Create(category, type);
}

// Reads the view at the time of the call, so a view set after the page was loaded is still found.
HWND GetViewCallback() {
    return Context().view;
}

// A missing attribute and an empty one both give an empty string, and the callers treat them
// alike.
std::wstring AttributeText(IXmlStream* xml, const XmlNode& node, const wchar_t* name) {
    std::wstring value;
    if (!xml->HasAttribute(node, name)) return value;
    xml->GetAttributeBstr(node, name, value);
    return value;
}

// The value starts at 0, so a margin the lookup does not write counts as 0.
int32_t AttributeInt(IXmlStream* xml, const XmlNode& node, const wchar_t* name) {
    LONG value = 0;
    xml->GetAttributeLong(node, name, value, 0);
    return static_cast<int32_t>(value);
}

bool IsType(IGraphicObject* object, const wchar_t* type) {
    return object->IsType(type) != 0;
}

// A video draws its content through the active interface, and without that interface it draws
// nothing. Other objects draw themselves.
void DrawObject(osui::gfx::Graphics& g, IGraphicObject* object) {
    if (IsType(object, L"video")) {
        IGraphicActive* active = nullptr;
        if (object->GetInterface(L"active", reinterpret_cast<void**>(&active)) == 0 && active)
            active->DrawContent(&g);
        return;
    }
    object->Draw(&g, nullptr, 1);
}

}  // namespace

// The single context of the module, made on the first call. Its creation is thread-safe by the
// language, but access to its fields is not guarded here.
KernelContext& Context() {
    static KernelContext context;
    return context;
}

void SetModuleFileCallback(void* function) {
    gFileCallback = function;
}

// Asked for every time: the module context outlives a platform that is stopped and started again.
namespace {
IGraphicFactory* g_factoryForTests = nullptr;
}  // namespace

void SetObjectFactoryForTests(IGraphicFactory* factory) { g_factoryForTests = factory; }

// A factory set for tests wins over the platform's. Null means there is no service, and
// CreatePageObject passes that on as a null object.
IGraphicFactory* ObjectFactory(KernelContext&) {
    if (g_factoryForTests) return g_factoryForTests;
    IKernelService* service = nullptr;
    if (Util::Kernel::GetService(SERVICE_GRAPHIC_FACTORY, &service) != 0) return nullptr;
    return static_cast<IGraphicFactory*>(service);
}

IGraphicObject* CreatePageObject(KernelContext& context, int32_t inputId, const wchar_t* category,
                                 const wchar_t* type) {
    IGraphicFactory* factory = ObjectFactory(context);
    if (!factory) return nullptr;
    IGraphicObject* object = factory->Create(category, type);
    if (!object) return nullptr;
    SIZE size{0, 0};
    // Without a page the page rectangle is empty. A page must therefore have its final size before
    // objects are made for it.
    if (context.page) context.page->GetSize(&size);
    object->SetPageRect(0, 0, size.cx, size.cy);
    object->SetInputId(inputId);
    object->SetDrawConfig(context.drawConfig);
    return object;
}

// A page or view without an extent has no zoom that fits: the fallback (the last zoom) stays, and so
// does the size.
float FitSizeToView(const RECT& view, SIZE& size, float fallback) {
    const float w = float(size.cx), h = float(size.cy);
    // The difference is taken in double, so extreme edges cannot overflow the integer type.
    const float vw = float(double(view.right) - view.left), vh = float(double(view.bottom) - view.top);
    const float rx = w / vw, ry = h / vh;
    if (std::isnan(rx) || std::isnan(ry)) return fallback;
    // The side with the larger ratio limits the zoom. A page of 800 by 600 in a view of 1000 by
    // 500 has ratios 0.8 and 1.2, so the height decides: the scale is 500 / 600, about 0.83, and
    // the width about 667.
    const bool byWidth = rx > ry;
    const float scale = byWidth ? vw / w : vh / h;
    // Catches what the NaN test lets through: a view of width 0 gives scale 0, and a page of 0 by
    // 0 gives an infinite one.
    if (!std::isfinite(scale) || scale <= 0) return fallback;
    // The limiting side takes the view's own length instead of a product, so rounding cannot leave
    // it a pixel off.
    size = byWidth ? SIZE{PixelOf(vw), PixelOf(h * scale)} : SIZE{PixelOf(w * scale), PixelOf(vh)};
    return scale;
}

void EnsureBuffer(std::unique_ptr<CViewMemDC>& buffer, int width, int height) {
    // A buffer of the right size is kept with its content. One of another size goes first, so a
    // failed Init below leaves null and not an old size.
    if (buffer && (buffer->GetDcSize().cx != width || buffer->GetDcSize().cy != height)) buffer.reset();
    if (buffer || width < 1 || height < 1) return;
    auto made = std::make_unique<CViewMemDC>();
    if (made->Init(nullptr, width, height)) buffer = std::move(made);
}

int32_t BindPageToView(IDrawPage* page, float* zoom, KernelContext& context, const RECT* view) {
    // Set before the load and the painting, which both take the page from the context.
    context.page = page;
    float scale = zoom && std::isfinite(*zoom) ? *zoom : 1.0f;
    SIZE size{0, 0};
    page->GetSize(&size);
    if (view) scale = FitSizeToView(*view, size, scale);
    // The fitted size must be on the page before LoadPageObjects, because new objects get their
    // page rectangle from it.
    page->SetSize(size.cx, size.cy);
    if (zoom) *zoom = scale;
    // The result is not needed: a page without a document is still painted, with its background.
    LoadPageObjects(context, scale);
    EnsureBuffer(context.viewBuffer, size.cx, size.cy);
    if (context.viewBuffer) {
        PaintPageBase(context);
        const SIZE shown = context.viewBuffer->GetDcSize();
        page->MakeSnapshot(context.viewBuffer->GetSafeHdc(), shown.cx, shown.cy);
    }
    return 0;
}

// Gives 0 when objects were read or were already there, and 1 when there is no page, no background
// or no document root.
int32_t LoadPageObjects(KernelContext& context, float zoom) {
    IDrawPage* page = context.page;
    if (!page) return 1;
    GraphicObjectList existing;
    page->GetAllObjects(&existing, false);
    // Binding the same page again ends here, so its objects are neither read twice nor zoomed a
    // second time by this function.
    if (!existing.empty()) return 0;
    SIZE size{0, 0};
    page->GetSize(&size);
    IGraphicObject* background = page->GetPageBackground();
    if (!background) {
        background = CreatePageObject(context, -1, L"graphicpagebg", L"graphicpagebg");
        if (!background) return 1;
        page->SetPageBackground(background);
        if (page->GetPageBackground() != background) {  // a page without content takes none
            background->Release();
            return 1;
        }
    }
    // The callbacks are set before ReadSvg, so the background can use them while it reads.
    background->SetHostCallback(gFileCallback, HOST_CALLBACK_PATH_RESOLVER);
    background->SetHostCallback(reinterpret_cast<void*>(&CreateObjectCallback), HOST_CALLBACK_OBJECT_CREATOR);
    background->SetHostCallback(reinterpret_cast<void*>(&GetViewCallback), HOST_CALLBACK_VIEW);
    background->SetModuleValue(page->GetPageID());

    SvgIoContext* front = page->GetFrontContext();
    IXmlStream* xml = front ? front->stream : nullptr;
    // The page hands either the document's root or, after a load, its foreground element itself.
    XmlNode root = xml ? xml->GetRoot() : XmlNode();
    if (!xml || !root) {
        background->SetRefSize(size.cx, size.cy);
        background->ReservedFourArgs(0, 0, 0, 0);
        return 1;
    }
    // A copy, so that pointing it at another element leaves the page's own context unchanged.
    SvgIoContext rootContext = *front;
    rootContext.element = root;
    background->ReadSvg(&rootContext);
    background->SetRefSize(size.cx, size.cy);
    background->ReservedFourArgs(
        AttributeInt(xml, root, L"left-margin"), AttributeInt(xml, root, L"top-margin"),
        AttributeInt(xml, root, L"right-margin"), AttributeInt(xml, root, L"bottom-margin"));

    GraphicObjectList loaded;
    XmlNode foreground = front->element && AttributeText(xml, front->element, L"class") == L"foreground"
                             ? front->element
                             : xml->FindChildByAttr(root, L"class", L"foreground");
    for (XmlNode node = foreground ? xml->GetFirstChild(foreground) : XmlNode(); node;
         node = xml->GetNextSibling(node)) {
        if (xml->IsTextNode(node)) continue;
        // The class names both the category and the type of the object. Nodes without a class, and
        // those the factory makes nothing for, are skipped.
        const std::wstring kind = AttributeText(xml, node, L"class");
        if (kind.empty()) continue;
        IGraphicObject* object = CreatePageObject(context, -1, kind.c_str(), kind.c_str());
        if (!object) continue;
        SvgIoContext objectContext = *front;
        objectContext.element = node;
        object->ReadSvg(&objectContext);
        // Active objects also get their play rectangle, taken from the bound attribute before the
        // zoom is applied. Without that attribute it is empty.
        if (object->IsCategory(L"active")) {
            RECT bound{0, 0, 0, 0};
            const std::wstring text = AttributeText(xml, node, L"bound");
            if (!text.empty()) Svg2Rect(text.c_str(), bound);
            IGraphicActive* active = nullptr;
            if (object->GetInterface(L"active", reinterpret_cast<void**>(&active)) == 0 && active)
                active->SetPlayRect(&bound);
        }
        object->Zoom(zoom);
        loaded.push_back(object);
    }
    page->AddObjects(&loaded);
    return 0;
}

void DrawObjectsInPaintOrder(osui::gfx::Graphics& g, const GraphicObjectList& objects) {
    DrawObjectsInPaintOrder(g, objects, [&g](IGraphicObject* object) { DrawObject(g, object); });
}

// Books are drawn during the first pass and the rest waits, so a book lies below the others
// wherever it stands in the list. A list of text, book, link shape is painted as book, link shape,
// text. Within a group the list order stays, and objects with a player mode other than 0 are left
// out.
void DrawObjectsInPaintOrder(osui::gfx::Graphics& g, const GraphicObjectList& objects,
                             const std::function<void(IGraphicObject*)>& drawOther) {
    GraphicObjectList kept;
    for (IGraphicObject* object : objects) {
        if (object->GetPlayerMode() != 0) continue;
        if (IsType(object, L"book"))
            object->Draw(&g, nullptr, 1);
        else
            kept.push_back(object);
    }
    for (IGraphicObject* object : kept)
        if (IsType(object, L"shapehypelinks")) object->Draw(&g, nullptr, 1);
    for (IGraphicObject* object : kept)
        if (!IsType(object, L"shapehypelinks")) drawOther(object);
}

void PaintPageBase(KernelContext& context) {
    IDrawPage* page = context.page;
    CViewMemDC* view = context.viewBuffer.get();
    if (!page || !view) return;
    SIZE size{0, 0};
    page->GetSize(&size);
    osui::gfx::Graphics g(view->GetSafeHdc());
    g.SetClip(osui::gfx::Rect(0, 0, size.cx, size.cy));
    IGraphicObject* background = page->GetPageBackground();
    std::wstring key;
    if (background) {
        PageBgInfo record{};
        background->GetBackground(&record);
        g.Clear(osui::gfx::Color(record.colour));
        // The path is a zero-terminated char16_t string, so it is widened character by character.
        // The record's path is owned here and freed right after.
        if (record.path)
            key = std::wstring(record.path, record.path + std::char_traits<char16_t>::length(record.path));
        delete[] record.path;
        background->SetModuleValue(page->GetPageID());
    }
    const SIZE viewSize = view->GetDcSize();
    // The same picture is reused even when the page size has changed: a cache of 800 by 600 is
    // stretched by 1.5 for a page of 1200 by 900.
    if (!key.empty() && key == context.backgroundKey && context.backgroundCache) {
        const SIZE cache = context.backgroundCache->GetDcSize();
        StretchBlt(view->GetSafeHdc(), 0, 0, size.cx, size.cy, context.backgroundCache->GetSafeHdc(), 0, 0,
                   cache.cx, cache.cy, SRCCOPY);
    } else if (background) {
        background->Draw(&g, nullptr, 1);
        // Only a picture is read back from the cache: a background of colour alone is drawn at every
        // paint, so it gets no view-sized copy (a new board's first page starts without one).
        if (!key.empty()) {
            // Copied before any object is drawn, so the cache holds the background alone.
            EnsureBuffer(context.backgroundCache, viewSize.cx, viewSize.cy);
            if (context.backgroundCache)
                BitBlt(context.backgroundCache->GetSafeHdc(), 0, 0, viewSize.cx, viewSize.cy,
                       view->GetSafeHdc(), 0, 0, SRCCOPY);
        }
        // An empty key is stored as well, so going from a picture to plain colour and back draws
        // the picture anew.
        context.backgroundKey = key;
    }
    GraphicObjectList objects;
    page->GetForegroundObjects(&objects);
    // False means nothing was drawn yet, so painting here does not draw the objects twice.
    if (!PaintObjectsInBands(view, objects)) DrawObjectsInPaintOrder(g, objects);
    DrawMediaLayer(context, &g);
}

// Painted after the other objects, so it lies on top of them. Without a graphics object nothing is
// drawn, and media with a player mode other than 0 are passed over.
void DrawMediaLayer(KernelContext& context, osui::gfx::Graphics* g) {
    if (!context.page) return;
    GraphicObjectList media;
    context.page->GetMediaObjects(&media);
    for (IGraphicObject* object : media) {
        if (object->GetPlayerMode() != 0) continue;
        if (IsType(object, L"videocapture")) {
            if (g) object->Draw(g, nullptr, 1);
        } else if (IsType(object, L"video") && g) {
            DrawObject(*g, object);
        }
    }
}

}  // namespace hubcore
