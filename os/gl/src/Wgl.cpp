// Contexts on EGL's surfaceless platform: every context is a compatibility-profile context without a
// surface, drawing into a framebuffer object of its window's client size. SwapBuffers reads the frame
// back and copies it into the window through a window DC, so it lands in the window's backing image.
#include "osgl/Wgl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glext.h>
#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "osui/Gdi.h"
#include "osui/NarrowText.h"
#include "osui/Window.h"

namespace {

// Framebuffer entry points, looked up at run time through EGL. They are loaded once, while the
// probe context is current, and then used for every context.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;

    template <class F>
    static bool Load(F& fn, const char* name) {
        fn = reinterpret_cast<F>(eglGetProcAddress(name));
        return fn != nullptr;
    }
    // Stops at the first call that is missing and leaves the later pointers null; Probe then
    // fails, and no context is created that could use them.
    bool LoadAll() {
        return Load(genFramebuffers, "glGenFramebuffers") && Load(deleteFramebuffers, "glDeleteFramebuffers") &&
               Load(bindFramebuffer, "glBindFramebuffer") &&
               Load(framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
               Load(checkFramebufferStatus, "glCheckFramebufferStatus") &&
               Load(genRenderbuffers, "glGenRenderbuffers") && Load(deleteRenderbuffers, "glDeleteRenderbuffers") &&
               Load(bindRenderbuffer, "glBindRenderbuffer") && Load(renderbufferStorage, "glRenderbufferStorage");
    }
};

// The display and what every context shares; made once, on first use.
struct Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    FramebufferCalls fb;
    std::string description;
    bool ok = false;
};

// No config is named, because the context never gets a surface, and no share context, so each
// context has its own display lists and framebuffer objects.
EGLContext NewContext(EGLDisplay display) {
    const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                 EGL_NONE};
    return eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
}

// A throw-away context reads the GL's name and loads the framebuffer calls.
bool Probe(Egl& egl) {
    EGLContext probe = NewContext(egl.display);
    if (probe == EGL_NO_CONTEXT) return false;
    // glGetString needs a current context, which is why the probe is bound first.
    bool ok = eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, probe) && egl.fb.LoadAll();
    if (ok) {
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        egl.description = std::string(version ? version : "?") + " / " + (renderer ? renderer : "?");
    }
    // Unbound before it is destroyed: EGL keeps a context alive for as long as it is current on a
    // thread.
    eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(egl.display, probe);
    return ok;
}

// The software rasteriser bins every frame's primitives into fresh memory and frees it at the frame's
// end; with the C library's default trim threshold that memory goes back to the kernel each frame and
// is faulted in again on the next (a third of a busy page's paint). Freed memory up to this much stays
// with the process once GL is in use.
constexpr int kKeptFreeMemory = 64 << 20;

// The rasteriser starts a thread for every processor of the machine, not of the processes' own set: on
// a process held to fewer processors the extra threads only take turns. Set before the display starts;
// an explicit LP_NUM_THREADS wins.
void FitRasteriserThreads() {
    if (std::getenv("LP_NUM_THREADS")) return;
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return;
    // The count is that of the processors this process may run on: one held to 2 of 16 gets "2".
    setenv("LP_NUM_THREADS", std::to_string(CPU_COUNT(&set)).c_str(), 0);
}

// The static is initialised once, even when several threads arrive together. A failure is kept as
// well: `ok` stays false and later calls do not try again.
Egl& TheEgl() {
    static Egl egl = [] {
        Egl e;
        mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
        FitRasteriserThreads();
        e.display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (e.display == EGL_NO_DISPLAY || !eglInitialize(e.display, &major, &minor) ||
            !eglBindAPI(EGL_OPENGL_API)) {
            std::fprintf(stderr, "osgl: no EGL surfaceless display; OpenGL is not available\n");
            return e;
        }
        e.ok = Probe(e);
        if (e.ok)
            std::fprintf(stderr, "osgl: OpenGL %s\n", e.description.c_str());
        else
            std::fprintf(stderr, "osgl: no compatibility-profile context; OpenGL is not available\n");
        return e;
    }();
    return egl;
}

// The state behind one HGLRC. It is owned through g_contexts from wglCreateContext until
// wglDeleteContext, and `current` is read and written under g_lock. The framebuffer names are
// valid only in this context, so it must be current whenever they are used.
struct Context {
    EGLContext egl = EGL_NO_CONTEXT;
    bool current = false;  // on some thread
    GLuint framebuffer = 0, colour = 0, depthStencil = 0;
    int width = 0, height = 0;
    std::vector<uint32_t> readBack;  // bottom-up, as GL reads
    HBITMAP swapBitmap = nullptr;
    HDC swapDc = nullptr;
    HGDIOBJ swapPrevious = nullptr;
    // Points into the memory of swapBitmap and is valid only as long as that bitmap exists.
    uint32_t* swapBits = nullptr;
    int swapWidth = 0, swapHeight = 0;
};

void DropSwapBitmap(Context& c) {
    if (c.swapDc) {
        // A bitmap must not be deleted while a DC has it selected, so the old one goes back in
        // first.
        SelectObject(c.swapDc, c.swapPrevious);
        DeleteDC(c.swapDc);
    }
    if (c.swapBitmap) DeleteObject(c.swapBitmap);
    c.swapBitmap = nullptr;
    c.swapDc = nullptr;
    c.swapBits = nullptr;
}

std::mutex g_lock;                 // guards the tables below
std::map<HWND, int> g_formats;     // the pixel format of each window
std::map<HGLRC, Context*> g_contexts;
// Handles are running numbers and not pointers. Starting at 1 keeps them apart from null, and a
// deleted handle is simply not found any more.
uintptr_t g_nextContext = 1;

// As with WGL, each thread has its own current context and DC.
thread_local HGLRC t_current = nullptr;
thread_local HDC t_currentDc = nullptr;

constexpr int kFormat = 1;

// The shifts describe pixels as 0xAARRGGBB; blue has shift 0 from the zeroed struct.
PIXELFORMATDESCRIPTOR TheFormat() {
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cRedBits = pfd.cGreenBits = pfd.cBlueBits = 8;
    pfd.cRedShift = 16;
    pfd.cGreenShift = 8;
    pfd.cAlphaBits = 8;
    pfd.cAlphaShift = 24;
    pfd.cDepthBits = 24;
    pfd.cStencilBits = 8;
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

HWND WindowOf(HDC hdc) { return hdc ? WindowFromDC(hdc) : nullptr; }

// Call with g_lock held.
Context* Find(HGLRC rc) {
    auto it = g_contexts.find(rc);
    return it == g_contexts.end() ? nullptr : it->second;
}

// At least 1 by 1: a framebuffer with a zero-sized attachment is not complete, so an empty window
// could not be made current.
SIZE ClientSize(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return SIZE{std::max<LONG>(1, r.right - r.left), std::max<LONG>(1, r.bottom - r.top)};
}

// Needs the owning context to be current. Both renderbuffers are made together, so a non-zero
// colour name stands for the pair. The names are reset to 0, which BindFramebuffer takes as having
// no frame yet.
void DropFramebuffer(Context& c) {
    const FramebufferCalls& fb = TheEgl().fb;
    if (c.framebuffer) fb.deleteFramebuffers(1, &c.framebuffer);
    GLuint buffers[] = {c.colour, c.depthStencil};
    if (c.colour) fb.deleteRenderbuffers(2, buffers);
    c.framebuffer = c.colour = c.depthStencil = 0;
}

GLuint Renderbuffer(GLenum format, int w, int h) {
    const FramebufferCalls& fb = TheEgl().fb;
    GLuint rb = 0;
    fb.genRenderbuffers(1, &rb);
    fb.bindRenderbuffer(GL_RENDERBUFFER, rb);
    fb.renderbufferStorage(GL_RENDERBUFFER, format, w, h);
    return rb;
}

// Binds a framebuffer of the window's size, making a new one when the size changed. The viewport covers
// a new context's first frame, as on a window; later sizes are the program's to set.
bool BindFramebuffer(Context& c, SIZE size) {
    const FramebufferCalls& fb = TheEgl().fb;
    const bool first = c.framebuffer == 0;
    if (!first && size.cx == c.width && size.cy == c.height) {
        fb.bindFramebuffer(GL_FRAMEBUFFER, c.framebuffer);
        return true;
    }
    // Nothing is carried over from the old frame when the size changes; the program has to draw it
    // anew.
    DropFramebuffer(c);
    c.width = size.cx;
    c.height = size.cy;
    c.colour = Renderbuffer(GL_RGBA8, c.width, c.height);
    c.depthStencil = Renderbuffer(GL_DEPTH24_STENCIL8, c.width, c.height);
    fb.genFramebuffers(1, &c.framebuffer);
    fb.bindFramebuffer(GL_FRAMEBUFFER, c.framebuffer);
    fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, c.colour);
    // One packed buffer serves as both depth and stencil, so it is attached twice.
    fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, c.depthStencil);
    fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, c.depthStencil);
    // Draw and read buffer are state of the framebuffer object, so each new one gets them set.
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    if (first) glViewport(0, 0, c.width, c.height);
    return fb.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Does nothing when the thread has no current context. It takes g_lock itself, so callers must not
// hold it. EGL lets go of the context before the flag is cleared, because from then on another
// thread may claim it.
void ReleaseCurrent() {
    if (!t_current) return;
    eglMakeCurrent(TheEgl().display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    std::lock_guard<std::mutex> lock(g_lock);
    if (Context* c = Find(t_current)) c->current = false;
    t_current = nullptr;
    t_currentDc = nullptr;
}

// The top-down DIB section a frame is copied into on its way to the window, kept for the next swap.
bool EnsureSwapBitmap(Context& c) {
    if (c.swapBitmap && c.swapWidth == c.width && c.swapHeight == c.height) return true;
    DropSwapBitmap(c);
    BITMAPINFO info{};
    // The negative height makes the rows run from the top down.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), c.width, -c.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    c.swapBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!c.swapBitmap) return false;
    c.swapDc = CreateCompatibleDC(nullptr);
    c.swapPrevious = SelectObject(c.swapDc, c.swapBitmap);
    c.swapBits = static_cast<uint32_t*>(bits);
    c.swapWidth = c.width;
    c.swapHeight = c.height;
    return true;
}

}  // namespace

namespace osgl {

bool Available() { return TheEgl().ok; }
const char* Describe() { return TheEgl().description.c_str(); }

void PackGreenBits(const uint32_t* pixels, int width, int rows, int stride, uint8_t* out, int outRowBytes) {
    for (int y = 0; y < rows; ++y) {
        const uint32_t* in = pixels + size_t(y) * stride;
        uint8_t* row = out + size_t(y) * outRowBytes;
        std::memset(row, 0, size_t(outRowBytes));
        // Pixel 10 goes to byte 1 as 0x80 >> 2 = 0x20, and a green of 128 sets it while 127 does
        // not. The second condition stops at the end of a short output row.
        for (int x = 0; x < width && x / 8 < outRowBytes; ++x)
            if (((in[x] >> 8) & 0xFF) >= 128) row[x / 8] |= uint8_t(0x80u >> (x % 8));
    }
}

}  // namespace osgl

int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* wanted) {
    if (!WindowOf(hdc) || !wanted) return 0;
    const PIXELFORMATDESCRIPTOR have = TheFormat();
    // A request fits when it asks for no more than the format has: 16 depth bits are served by the
    // 24, but 32 are refused. Accumulation and auxiliary buffers are not offered at all.
    const bool fits = (wanted->dwFlags & PFD_DRAW_TO_BITMAP) == 0 && wanted->iPixelType == PFD_TYPE_RGBA &&
                      wanted->cColorBits <= have.cColorBits && wanted->cDepthBits <= have.cDepthBits &&
                      wanted->cStencilBits <= have.cStencilBits && wanted->cAccumBits == 0 &&
                      wanted->cAuxBuffers == 0;
    return fits ? kFormat : 0;
}

BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR*) {
    HWND hwnd = WindowOf(hdc);
    if (!hwnd || format != kFormat) return FALSE;
    std::lock_guard<std::mutex> lock(g_lock);
    // Leaves an existing entry as it is, so `it` shows the format the window already had.
    auto [it, added] = g_formats.emplace(hwnd, format);
    return it->second == format;  // a window's format is set once; the same again is fine
}

int GetPixelFormat(HDC hdc) {
    std::lock_guard<std::mutex> lock(g_lock);
    // A DC without a window gives 0 too, since SetPixelFormat never stores a null window.
    auto it = g_formats.find(WindowOf(hdc));
    return it == g_formats.end() ? 0 : it->second;
}

int DescribePixelFormat(HDC hdc, int format, UINT size, PIXELFORMATDESCRIPTOR* out) {
    // `size` must cover the whole descriptor, because all of it is written. Without `out` the call
    // just gives the number of formats.
    if (!WindowOf(hdc) || (out && (format != kFormat || size < sizeof(PIXELFORMATDESCRIPTOR)))) return 0;
    if (out) *out = TheFormat();
    return 1;
}

HGLRC wglCreateContext(HDC hdc) {
    // The window's format is checked first, so a DC without one is refused before EGL is started.
    if (GetPixelFormat(hdc) != kFormat || !osgl::Available()) return nullptr;
    EGLContext egl = NewContext(TheEgl().display);
    if (egl == EGL_NO_CONTEXT) return nullptr;
    std::lock_guard<std::mutex> lock(g_lock);
    auto rc = reinterpret_cast<HGLRC>(g_nextContext++);
    auto* c = new Context;
    c->egl = egl;
    // The new context is not current and has no framebuffer yet; the first wglMakeCurrent makes
    // one of the window's size.
    g_contexts[rc] = c;
    return rc;
}

BOOL wglDeleteContext(HGLRC rc) {
    Context* c = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        c = Find(rc);
        if (!c || (c->current && t_current != rc)) return FALSE;  // current on another thread
    }
    // Its framebuffer goes with it; make it current for that when it is not.
    EGLDisplay display = TheEgl().display;
    // The framebuffer can only be deleted with its context current. Setting t_current as well lets
    // the ReleaseCurrent further down undo this binding.
    if (t_current != rc) {
        ReleaseCurrent();
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, c->egl);
        t_current = rc;
    }
    DropFramebuffer(*c);
    DropSwapBitmap(*c);
    ReleaseCurrent();
    eglDestroyContext(display, c->egl);
    // Locked only now, because ReleaseCurrent above takes the same non-recursive lock.
    std::lock_guard<std::mutex> lock(g_lock);
    g_contexts.erase(rc);
    delete c;
    return TRUE;
}

BOOL wglMakeCurrent(HDC hdc, HGLRC rc) {
    if (!rc) {
        ReleaseCurrent();
        return TRUE;
    }
    HWND hwnd = WindowOf(hdc);
    if (!hwnd || GetPixelFormat(hdc) != kFormat) return FALSE;
    Context* c = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        c = Find(rc);
        // EGL allows a context to be current on one thread at a time, so a claim from a second
        // thread is refused here.
        if (!c || (c->current && t_current != rc)) return FALSE;
    }
    // When the context is already current here, just the DC and the frame are brought up to date.
    // Calling again after the window was resized is what gives the context a frame of the new
    // size.
    if (t_current != rc) {
        ReleaseCurrent();
        if (!eglMakeCurrent(TheEgl().display, EGL_NO_SURFACE, EGL_NO_SURFACE, c->egl)) return FALSE;
        std::lock_guard<std::mutex> lock(g_lock);
        c->current = true;
        t_current = rc;
    }
    t_currentDc = hdc;
    if (BindFramebuffer(*c, ClientSize(hwnd))) return TRUE;
    // Without a complete framebuffer there is nothing to draw into, so the thread ends up with no
    // current context.
    ReleaseCurrent();
    return FALSE;
}

HGLRC wglGetCurrentContext() { return t_current; }
HDC wglGetCurrentDC() { return t_currentDc; }

BOOL SwapBuffers(HDC hdc) {
    HWND hwnd = WindowOf(hdc);
    // Windows are compared and not DCs, so a different DC of the same window will do.
    if (!hwnd || !t_current || WindowOf(t_currentDc) != hwnd) return FALSE;
    Context* c = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        c = Find(t_current);
    }
    if (!c) return FALSE;
    if (!EnsureSwapBitmap(*c)) return FALSE;
    // The size is that of the frame, fixed by the last wglMakeCurrent, even if the window has
    // changed since.
    const int w = c->width, h = c->height;
    c->readBack.resize(size_t(w) * h);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // On a little-endian machine these bytes read as 0xAARRGGBB, the layout of the 32-bit DIB, so
    // whole pixels can be copied.
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, c->readBack.data());
    for (int y = 0; y < h; ++y) {
        // GL's first row is the bottom one: with h = 3, output row 0 comes from row 2.
        const uint32_t* in = c->readBack.data() + size_t(h - 1 - y) * w;
        uint32_t* out = c->swapBits + size_t(y) * w;
        for (int x = 0; x < w; ++x) out[x] = in[x] | 0xFF000000u;  // the window is opaque
    }
    return BitBlt(hdc, 0, 0, w, h, c->swapDc, 0, 0, SRCCOPY);
}

BOOL wglUseFontBitmapsA(HDC hdc, DWORD first, DWORD count, DWORD listBase) {
    HFONT font = static_cast<HFONT>(GetCurrentObject(hdc, OBJ_FONT));
    // The lists are compiled into the thread's current context, so there has to be one.
    if (!t_current || !font || count == 0) return FALSE;
    HDC mem = CreateCompatibleDC(nullptr);
    if (!mem) return FALSE;
    HGDIOBJ oldFont = SelectObject(mem, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(mem, &metrics);
    const int height = std::max<LONG>(1, metrics.tmHeight);
    const int cell = std::max<LONG>(1, metrics.tmMaxCharWidth) * 2;  // room for the widest glyph
    BITMAPINFO info{};
    // The positive height gives bottom-up rows, the order glBitmap expects, so no flip is needed.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), cell, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};  // bottom-up
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(mem, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib) {
        SelectObject(mem, oldFont);
        DeleteDC(mem);
        return FALSE;
    }
    HGDIOBJ oldBitmap = SelectObject(mem, dib);
    SetBkColor(mem, RGB(0, 0, 0));
    // Green on black, because PackGreenBits looks at the green channel alone.
    SetTextColor(mem, RGB(0, 255, 0));
    SetBkMode(mem, OPAQUE);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    std::vector<uint8_t> glyph;
    // The unpack settings below are the program's own state; the matching pop brings its values
    // back.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    for (DWORD i = 0; i < count; ++i) {
        const char ch = char(first + i);
        SIZE extent{};
        GetTextExtentPoint32A(mem, &ch, 1, &extent);
        // The bitmap cannot be wider than the DIB row, while the raster move below still uses the
        // full extent.
        const int w = std::clamp<int>(extent.cx, 0, cell);
        const RECT all{0, 0, cell, height};
        // The same DIB serves each character, so the previous glyph has to be cleared.
        FillRect(mem, &all, black);
        TextOutA(mem, 0, 0, &ch, 1);
        // GDI may batch its drawing; the flush completes it before the pixels are read directly
        // from memory.
        GdiFlush();
        // Rounds up to whole bytes: 10 pixels take 2. The minimum of 1 keeps the buffer from being
        // empty for a character without width.
        const int rowBytes = std::max(1, (w + 7) / 8);
        glyph.assign(size_t(rowBytes) * height, 0);
        osgl::PackGreenBits(static_cast<const uint32_t*>(bits), w, height, cell, glyph.data(), rowBytes);
        glNewList(listBase + i, GL_COMPILE);
        // The bottom row of the cell lies tmDescent pixels below the baseline, so that offset puts
        // the origin on the baseline.
        glBitmap(w, height, 0.0f, float(metrics.tmDescent), float(extent.cx), 0.0f, glyph.data());
        glEndList();
    }
    glPopClientAttrib();
    // The DIB and the font leave the DC first, since a selected bitmap must not be deleted. The
    // font belongs to the caller and is not deleted.
    SelectObject(mem, oldBitmap);
    SelectObject(mem, oldFont);
    DeleteObject(dib);
    DeleteDC(mem);
    return TRUE;
}
