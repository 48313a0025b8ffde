#pragma once
// OpenGL 1.1 and GLU for the components, and the window binding they expect: pixel formats on a
// window DC, rendering contexts made current on a DC, buffer swaps and font bitmaps in display lists.
// Contexts are EGL contexts of the compatibility profile without a surface; each draws into a
// framebuffer object of its window's size, and SwapBuffers copies that frame into the window's
// backing image, where the screen, tests and screenshots all see it.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <vector>

#include "oscore/Export.h"
#include "osui/Types.h"

WB_DECLARE_HANDLE(HGLRC);

struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits, cRedShift, cGreenBits, cGreenShift, cBlueBits, cBlueShift, cAlphaBits, cAlphaShift;
    BYTE cAccumBits, cAccumRedBits, cAccumGreenBits, cAccumBlueBits, cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask, dwVisibleMask, dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

inline constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
inline constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
inline constexpr DWORD PFD_DRAW_TO_BITMAP = 0x00000008;
inline constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
inline constexpr BYTE PFD_TYPE_RGBA = 0;
inline constexpr BYTE PFD_MAIN_PLANE = 0;

// Pixel formats. There is one format (1): RGBA 32-bit colour, 24-bit depth, 8-bit stencil, double
// buffered, to a window; it satisfies every request of the kit. Formats are set per window, once.
WB_EXPORT int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* wanted);  // 0: none matches
WB_EXPORT BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR* wanted);
WB_EXPORT int GetPixelFormat(HDC hdc);
// Fills `out` (when given) and returns the number of formats; 0 for a bad format or DC.
WB_EXPORT int DescribePixelFormat(HDC hdc, int format, UINT size, PIXELFORMATDESCRIPTOR* out);

// Contexts. A context is created for a DC whose window has a pixel format; it may be made current on
// any DC of such a window and then draws into that window's frame. Null when GL is not available.
WB_EXPORT HGLRC wglCreateContext(HDC hdc);
WB_EXPORT BOOL wglDeleteContext(HGLRC context);  // makes it not current first when it is
WB_EXPORT BOOL wglMakeCurrent(HDC hdc, HGLRC context);  // null context: none current on this thread
WB_EXPORT HGLRC wglGetCurrentContext();
WB_EXPORT HDC wglGetCurrentDC();
// Copies the frame of the context current on this thread into the window of `hdc`.
WB_EXPORT BOOL SwapBuffers(HDC hdc);
// One glBitmap display list per character first .. first+count-1 (listBase + i), rasterised with the
// font selected into `hdc`, its origin on the baseline and its advance as the raster move.
WB_EXPORT BOOL wglUseFontBitmapsA(HDC hdc, DWORD first, DWORD count, DWORD listBase);

namespace osgl {

// Whether contexts can be made here (EGL with the surfaceless platform and desktop GL).
WB_EXPORT bool Available();
// The GL version and renderer text of the contexts ("4.5 (Compatibility Profile) Mesa ... / llvmpipe").
WB_EXPORT const char* Describe();

// Packs 32-bit pixels (0xAARRGGBB, `rows` rows of `width` each, `stride` pixels apart) into 1-bit rows
// of `outRowBytes` bytes, most significant bit first: a bit is set where the pixel's green is at least
// 128. The text bitmaps of the kit are drawn green on black and packed this way.
WB_EXPORT void PackGreenBits(const uint32_t* pixels, int width, int rows, int stride, uint8_t* out,
                             int outRowBytes);

}  // namespace osgl
