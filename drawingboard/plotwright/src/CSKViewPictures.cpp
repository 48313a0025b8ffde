// Picture output of the current page (the BMP preview, a copy into a device context) and the paste of
// a clipboard picture as a picture figure.
#include <figcore/GImageData.h>
#include <figcore/GImageTexture.h>
#include <figcore/GSAxis.h>
#include <figcore/GSBackRgn.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Pictures.h>
#include <figcore/Points.h>
#include <figcore/Projection.h>
#include <oscore/FileHandle.h>
#include <osgl/Wgl.h>
#include <osui/Clipboard.h>
#include <osui/Gdi.h>

#include <cstring>
#include <functional>
#include <string_view>

#include "FrameDamage.h"
#include "plotwright/BmpFile.h"
#include "plotwright/CSKView.h"
#include "plotwright/PlotwrightApp.h"

namespace {

// Turns the current page into 24-bit pixels for a bitmap file or another device context, and turns
// a clipboard picture into a figure on the page. Both outputs go through renderToExportBits, which
// reads the scene's pixels into exportBits. It renders first only if the stamp of the last frame
// no longer matches the page. The buffer must already have been sized by resizeExportBits for the
// present client area.
constexpr GLenum kBgr = 0x80E0;

// The clipboard picture as a bottom-up 32-bit DIB (information header, pixels), as CF_DIB holds it.
std::string pictureAsDib(const osui::Pixels& picture) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = picture.width;
    header.biHeight = picture.height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    // Rows of 32-bit pixels need no padding: a picture of 2 by 3 takes 40 bytes of header and 24
    // of pixels.
    std::string dib(sizeof header + size_t(picture.width) * size_t(picture.height) * 4, '\0');
    std::memcpy(dib.data(), &header, sizeof header);
    char* row = dib.data() + sizeof header;
    // The source holds its top row first, so it is walked from the last row up to give the
    // bottom-up order.
    for (int y = picture.height - 1; y >= 0; --y, row += size_t(picture.width) * 4)
        std::memcpy(row, &picture.argb[size_t(y) * size_t(picture.width)], size_t(picture.width) * 4);
    return dib;
}

}  // namespace

// Sums up all that decides how a frame looks, so that two frames can be compared without drawing.
// It writes the whole page to memory, which makes it costly on a large board.
CSKView::FrameStamp CSKView::frameStamp() {
    FrameStamp stamp;
    stamp.page = curPage;
    stamp.width = clientWidth;
    stamp.height = clientHeight;
    stamp.showType = showType;
    const GVector2 scroll = getScallPosition();
    stamp.scrollX = scroll.x;
    stamp.scrollY = scroll.y;
    if (!curPage) return stamp;
    HANDLE file = os::CreateMemoryFile();
    curPage->writeFile(file, document.version);
    // A failed write marks the stamp incomplete, and paintedFrameIsCurrent then does not rely on
    // it.
    stamp.complete = !os::FileFailed(file);
    std::string bytes = os::MemoryFileBytes(file);
    CloseHandle(file);
    // The state a frame shows that the stream does not hold: what is shown, selected or highlighted,
    // and the built-in snapping point, drag handle and background region.
    auto flags = [&bytes](const GShape* figure) {
        if (!figure) return bytes.push_back('\0');
        // Bit 1 is set for any figure present, so one with all flags off still differs from a
        // missing one, which is 0. A shown and selected figure gives 1 + 2 + 4 = 7.
        bytes.push_back(char(1 | (figure->getShow() ? 2 : 0) | (figure->getSelected() ? 4 : 0) |
                             (figure->getSnake() ? 8 : 0)));
        const RECT r = figure->getRect();
        bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    };
    for (const GShape* figure : curPage->getShapeList()) flags(figure);
    flags(curPage->getTmpSnakePoint());
    flags(curPage->getAxis());
    flags(curPage->getBackRgn());
    stamp.content = std::hash<std::string_view>{}(bytes);
    return stamp;
}

bool CSKView::paintedFrameIsCurrent() {
    // The cheap tests come first, as frameStamp writes out the page. An update region still
    // pending means the window shows an older state.
    if (!paintedFrame_ || !paintedFrame_->complete || !m_hWnd || GetUpdateRect(m_hWnd, nullptr, FALSE)) return false;
    return *paintedFrame_ == frameStamp();
}

bool CSKView::renderToExportBits() {
    if (exportBits.empty() || !curPage) return false;
    const bool current = paintedFrameIsCurrent();
    scene.makeCurrent();
    if (!current) {
        renderPage();  // what changed since the last frame, as the paint draws it
        ++previewRenders;
    }
    // Rows are padded to 4 bytes, matching exportRowBytes; another alignment would shift the rows
    // or overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // OpenGL delivers the bottom row first and a DIB of positive height stores it first, so no
    // flip is needed.
    glReadPixels(0, 0, clientWidth, clientHeight, kBgr, GL_UNSIGNED_BYTE, exportBits.data());
    scene.flushCurrent();
    scene.releaseCurrent();
    // renderPage has replaced the marks of the last frame, so the stamp is renewed to describe the
    // same frame. A second export without changes then needs no render.
    if (!current) paintedFrame_ = frameStamp();
    return true;
}

bool CSKView::saveToBitmapFile(const std::string& path) {
    if (!renderToExportBits()) return false;
    CBmpFile bmp;
    return bmp.writeBmp(path, exportBits.data(), clientWidth, clientHeight);
}

void CSKView::copyScene(HDC dc, int x, int y, int width, int height) {
    if (!renderToExportBits()) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = clientWidth;
    info.bmiHeader.biHeight = clientHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    // Drops surplus pixels when shrinking; the default mode would combine them and darken thin
    // coloured lines.
    SetStretchBltMode(dc, COLORONCOLOR);
    // The whole client area is stretched into the target: 800 by 600 into 400 by 300 keeps the
    // proportions, into 400 by 400 it does not.
    StretchDIBits(dc, x, y, width, height, 0, 0, clientWidth, clientHeight, exportBits.data(), &info, DIB_RGB_COLORS,
                  SRCCOPY);
}

bool CSKView::pasteClipboardPicture() {
    const std::optional<osui::Pixels> picture = osui::GetClipboardPicture();
    if (!picture || picture->width <= 0 || picture->height <= 0 || !curPage) return false;
    const std::string dib = pictureAsDib(*picture);
    CBmpFile bmp;
    int w = 0, h = 0, bpp = 0, rowBytes = 0;
    // Converted before any figure is made, so a picture that cannot be read leaves the page as it
    // was.
    const std::vector<uint8_t> rows = bmp.dibTo24(dib.data(), dib.size(), w, h, bpp, rowBytes);
    if (rows.empty()) return false;
    CPlotwrightApp& app = plotwrightApp();
    auto* figure = new GS2DImage2;
    curPage->addShape(figure, false);
    figure->setPoint1(GVector2(0, 0));
    GImageData* image = GImageData::createThis();
    image->copyData(rows.data(), w, h, h * rowBytes);
    // The image is registered with the application and the texture comes from it, so both live on
    // after this call.
    app.images.push_back(image);
    GImageTexture* texture = app.addTexture(image);
    scene.makeCurrent();
    // Needs the scene's context, so it is bracketed by makeCurrent and releaseCurrent. The figure
    // gets the texture only afterwards.
    texture->resetTexture();
    scene.releaseCurrent();
    figure->setPtrBits(texture, w, h, rowBytes);
    redraw();
    return true;
}
