// CMediaPlayer: the IMediaPlayer of the component, over its container and graph.
#include "mediabox/MediaPlayer.h"

#include <cmath>
#include <cstring>
#include <filesystem>

#include "MediaGraph.h"
#include "groundwork/DrawUtil.h"
#include "osui/Gdi.h"
#include "osui/Graphics.h"
#include "osui/Input.h"
#include "oscore/WidePath.h"

using mediabox::CContainerDlg;
using mediabox::MediaGraph;

namespace {

// Counted without the dot.
constexpr size_t kMaxExtension = 10;

// A white cx x cy bitmap with the frame drawn over it at that size.
HBITMAP BitmapOf(const osmedia::VideoFrame& frame) {
    BITMAPINFO info{};
    // The bitmap takes the frame's own width and height, so a caller that wants another size must
    // grab the frame at that size. The negative height stores the top row first, as the frame
    // does.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), frame.width, -frame.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (bitmap && bits) std::memcpy(bits, frame.bgra.data(), frame.bgra.size());
    return bitmap;
}

// The picture encoder for the file's extension ("image/" + extension); false when none fits.
bool EncoderFor(const wchar_t* path, osui::gfx::CLSID& encoder) {
    const std::wstring extension = os::PathText(os::WidePath(path).extension());
    // The extension includes its dot, so a size below 2 means that there is none or just a dot.
    // The rest must be the MIME subtype itself: ".jpeg" gives image/jpeg, while ".jpg" gives
    // image/jpg, which finds no encoder.
    if (extension.size() < 2 || extension.size() > kMaxExtension + 1) return false;
    const std::wstring mime = L"image/" + extension.substr(1);
    return GetEncoderClsid(mime.c_str(), &encoder) >= 0;
}

}  // namespace

CMediaPlayer::CMediaPlayer() = default;

CMediaPlayer::~CMediaPlayer() {
    Close();
}

void CMediaPlayer::Release() {
    // Matches the new in CreateMediaPlayer; the pointer must not be used afterwards.
    delete this;
}

void CMediaPlayer::Close() {
    if (!m_container) return;
    m_container->CloseGraph();
    m_container.reset();
}

MediaGraph* CMediaPlayer::Graph() const {
    return m_container ? m_container->Graph() : nullptr;
}

// An open clip is closed before the new container is made, so a failed Create leaves the player
// with no clip at all.
BOOL CMediaPlayer::Open(const wchar_t* path, HWND parent, const RECT* rect) {
    if (!path || !parent || !rect) return FALSE;
    Close();
    m_container = std::make_unique<CContainerDlg>();
    const int width = rect->right - rect->left, height = rect->bottom - rect->top;
    // The container is 2 pixels wider on each side than the rectangle asked for: 100 to 420
    // becomes 98 to 422, 324 wide.
    if (!m_container->Create(parent, RECT{rect->left - 2, rect->top, rect->left - 2 + width + 4, rect->top + height})) {
        m_container.reset();
        return FALSE;
    }
    // Records the rectangle as asked for, without the extra 2 pixels.
    m_rcCreate = m_rcCurrent = *rect;
    const BOOL built = m_container->Build(path);
    m_container->SetFocus();
    return built;
}

// With the timers off nothing else refreshes the display, so the bar and the picture are brought
// back to the start by hand. The owner is told last and gets the rewound position.
void CMediaPlayer::Stop() {
    MediaGraph* graph = Graph();
    if (!graph) return;
    m_container->StopPlayTimers();
    graph->Seek(0);
    graph->Pause();
    if (m_container->SeekBar().m_hWnd) m_container->SeekBar().SetPosRepaint(0);
    if (m_container->HasVideoWindow()) m_container->VideoWindow().Invalidate(FALSE);
    m_container->TellPlayState(1);
}

void CMediaPlayer::Play() {
    MediaGraph* graph = Graph();
    if (!graph) return;
    // At the end a run would have nothing left to play, so the clip starts over.
    if (graph->PositionMs() >= graph->StopTimeMs()) {
        graph->Seek(0);
        if (m_container->SeekBar().m_hWnd) m_container->SeekBar().SetPosRepaint(0);
    }
    graph->Run();
    m_container->StartPlayTimers();
    m_container->SetFocus();
    m_container->TellPlayState(3);
}

void CMediaPlayer::Pause() {
    MediaGraph* graph = Graph();
    if (!graph) return;
    // The graph pauses before the owner is told, so the position in the message is the one at
    // which it rests.
    graph->Pause();
    m_container->StopPlayTimers();
    m_container->TellPlayState(2);
}

int32_t CMediaPlayer::GetBarHeight() {
    return m_container && m_container->SeekBar().m_hWnd && ::IsWindow(m_container->SeekBar().m_hWnd)
               ? mediabox::kBarHeight
               : 0;
}

// The container owns the bitmap: a handle stays valid until the next successful grab or until the
// clip closes, and the caller must not delete it. A failed grab leaves the previous one alone. If
// either size is 0 or less, both come from m_frameSize.
HBITMAP CMediaPlayer::GetFrameBitmap(int32_t cx, int32_t cy) {
    MediaGraph* graph = Graph();
    if (!graph) return nullptr;
    if (cx <= 0 || cy <= 0) cx = m_container->m_frameSize.cx, cy = m_container->m_frameSize.cy;
    osmedia::VideoFrame frame;
    if (cx <= 0 || cy <= 0 || !graph->GrabNow(cx, cy, frame)) return nullptr;
    if (m_container->m_frameBitmap) DeleteObject(m_container->m_frameBitmap);
    m_container->m_frameBitmap = BitmapOf(frame);
    return m_container->m_frameBitmap;
}

BOOL CMediaPlayer::SaveFrame(int32_t cx, int32_t cy, const wchar_t* path) {
    MediaGraph* graph = Graph();
    osui::gfx::CLSID encoder{};
    // The encoder is looked up before anything is decoded, so an extension that does not fit fails
    // early and no file is written.
    if (!path || !*path || !graph || !graph->HasPicture() || !EncoderFor(path, encoder)) return FALSE;
    // The frame at its own size, or a thumbnail when another size is asked for.
    const bool ownSize = cx <= 0 || cy <= 0 || (cx == graph->PictureWidth() && cy == graph->PictureHeight());
    osmedia::VideoFrame frame;
    // Zeros ask GrabNow for the file's own size.
    if (!graph->GrabNow(ownSize ? 0 : cx, ownSize ? 0 : cy, frame)) return FALSE;
    osui::gfx::Bitmap picture(frame.width, frame.height, frame.width * 4, osui::gfx::PixelFormat32bppRGB,
                              frame.bgra.data());
    return picture.Save(path, &encoder) == osui::gfx::Ok ? TRUE : FALSE;
}

// Grabs at exactly the target's size, so a plain BitBlt is enough. The grab replaces the bitmap an
// earlier GetFrameBitmap returned, and it is not deleted here because the container keeps it.
BOOL CMediaPlayer::DrawFrame(HDC dc, const RECT* rect) {
    if (!dc || !rect || rect->right <= rect->left || rect->bottom <= rect->top) return FALSE;
    HBITMAP bitmap = GetFrameBitmap(rect->right - rect->left, rect->bottom - rect->top);
    if (!bitmap) return FALSE;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    return TRUE;
}

SIZE CMediaPlayer::GetVideoSize() {
    MediaGraph* graph = Graph();
    if (!graph || !graph->HasPicture()) return {0, 0};
    return {graph->PictureWidth(), graph->PictureHeight()};
}

BOOL CMediaPlayer::SetWindowPos(int32_t x, int32_t y, int32_t cx, int32_t cy, UINT flags) {
    if (!m_container) return FALSE;
    // SWP_NOZORDER makes the null insert-after window count for nothing, so the stacking order
    // stays.
    const BOOL moved = m_container->SetWindowPos(nullptr, x, y, cx, cy, flags | SWP_NOZORDER);
    HWND parent = ::GetParent(m_container->m_hWnd);
    if (parent) ::UpdateWindow(parent);
    m_container->UpdateWindow();
    // The rectangle is read back from the window and converted to the parent's coordinates, so
    // flags such as SWP_NOMOVE or SWP_NOSIZE are reflected in what is recorded.
    RECT window{};
    m_container->GetWindowRect(&window);
    POINT corners[2] = {{window.left, window.top}, {window.right, window.bottom}};
    if (parent) MapWindowPoints(nullptr, parent, corners, 2);
    m_rcCurrent = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return moved;
}

void CMediaPlayer::Show(int32_t showCommand) {
    if (m_container) m_container->ShowWindow(showCommand);
}

BOOL CMediaPlayer::IsVisible() {
    if (!m_container || !m_container->HasVideoWindow()) return FALSE;
    // Tests the picture window's own style bit, so hiding just the container does not change the
    // answer.
    return (m_container->VideoWindow().GetStyle() & WS_VISIBLE) ? TRUE : FALSE;
}

double CMediaPlayer::GetDuration() {
    MediaGraph* graph = Graph();
    return graph ? static_cast<double>(graph->StopTimeMs()) / 1000.0 : 0.0;
}

double CMediaPlayer::Position() const {
    MediaGraph* graph = Graph();
    return graph ? static_cast<double>(graph->PositionMs()) / 1000.0 : 0.0;
}

// Judged by position alone: a clip paused midway counts as playing, and one just started at 0 does
// not.
BOOL CMediaPlayer::IsPlaying() {
    MediaGraph* graph = Graph();
    if (!graph) return FALSE;
    const int64_t at = graph->PositionMs();
    return at == 0 || at == graph->StopTimeMs() ? FALSE : TRUE;
}
