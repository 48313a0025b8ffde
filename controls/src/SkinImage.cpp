// Skin pictures: CImageEx, the image cache, the skin base and the item memory DC.
#include "widgetry/SkinImage.h"


#include <cwchar>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>

#include "artbank/PicRes.h"
#include "oscore/Library.h"
#include "oscore/Text.h"
#include "osui/Graphics.h"
#include "tracebook/Tracebook.h"

using namespace osui::gfx;

namespace {

struct Entry {
    CImageEx* image;
    int references;
};

// The one cache of the library; its entries are keyed by the address of the name given.
struct SkinImageCache {
    std::mutex lock;
    HMODULE module = nullptr;
    HFONT font = nullptr;
    std::map<uintptr_t, Entry> entries;
};

SkinImageCache& Cache() {
    static SkinImageCache cache;
    return cache;
}

// The number in the first 10 characters of a resource name (0 when there is none, which is not found).
uint32_t ResourceId(const wchar_t* name) {
    uint32_t id = 0;
    for (int i = 0; i < 10 && name[i] >= L'0' && name[i] <= L'9'; ++i)
        id = id * 10 + uint32_t(name[i] - L'0');
    return id;
}

std::string LibraryFolder() {
    const std::string library = os::LibraryPathOf(reinterpret_cast<const void*>(&LibraryFolder));
    if (library.empty()) return {};
    return std::filesystem::path(library).parent_path().string();
}

// A skin file lies in the library's own folder: the name is taken there, and one that leads out of it
// (an absolute path elsewhere, "..", a link pointing outside) gives no path.
std::string SkinFilePath(const wchar_t* name) {
    namespace fs = std::filesystem;
    const std::string folder = LibraryFolder();
    if (folder.empty()) return {};
    std::error_code error;
    const fs::path base = fs::weakly_canonical(folder, error);
    const fs::path file = fs::weakly_canonical(fs::path(folder) / os::ToUtf8(name), error);
    if (error) return {};
    const fs::path inside = file.lexically_relative(base);
    if (inside.empty() || *inside.begin() == "..") return {};
    return file.string();
}

bool Empty(int cx, int cy) {
    return cx <= 0 || cy <= 0;
}

}  // namespace

// ---- CImageEx ----

CImageEx::~CImageEx() {
    delete m_pBitmap;
}

bool CImageEx::LoadFromFile(const wchar_t* path) {
    if (m_pBitmap || !path) return false;
    m_pBitmap = Bitmap::FromFile(path);
    return m_pBitmap && m_pBitmap->GetLastStatus() == Ok;
}

bool CImageEx::LoadFromResource(HMODULE module, const wchar_t* name, const wchar_t* type) {
    if (m_pBitmap || !name || !type) return false;
    std::string bytes;
    if (!LoadPictureBytes(module, ResourceId(name), type, bytes)) return false;
    m_pBitmap = Bitmap::FromMemory(bytes.data(), bytes.size());
    return m_pBitmap && m_pBitmap->GetLastStatus() == Ok;
}

int CImageEx::GetWidth() const {
    return m_pBitmap && m_pBitmap->GetLastStatus() == Ok ? static_cast<int>(m_pBitmap->GetWidth()) : 0;
}

int CImageEx::GetHeight() const {
    return m_pBitmap && m_pBitmap->GetLastStatus() == Ok ? static_cast<int>(m_pBitmap->GetHeight()) : 0;
}

void CImageEx::Draw(HDC dc, int x, int y) {
    DrawPart(dc, x, y, GetWidth(), GetHeight(), 0, 0, GetWidth(), GetHeight());
}

void CImageEx::DrawPart(HDC dc, int x, int y, int cx, int cy, int srcX, int srcY, int srcCx, int srcCy) {
    if (IsNull() || Empty(cx, cy) || Empty(srcCx, srcCy)) return;
    Graphics graphics(dc);
    graphics.DrawImage(m_pBitmap, Rect{x, y, cx, cy}, srcX, srcY, srcCx, srcCy, UnitPixel);
}

void CImageEx::DrawNineGrid(HDC dc, int x, int y, int w, int h, int l, int t, int r, int b) {
    const int W = GetWidth(), H = GetHeight();
    if (W == 0) return;
    struct Piece {
        int x, y, cx, cy, sx, sy, scx, scy;
    };
    const Piece pieces[] = {
        {x, y, l, t, 0, 0, l, t},
        {x, y + t, l, h - t - b, 0, t, l, H - b - t},
        {x + l, y, w - l - r, t, l, 0, W - l - r, t},
        {x + w - r, y, r, t, W - r, 0, r, t},
        {x + w - r, y + t, r, h - t - b, W - r, t, r, H - b - t},
        {x + l, y + h - b, w - l - r, b, l, H - b, W - l - r, b},
        {x + w - r, y + h - b, r, b, W - r, H - b, r, b},
        {x, y + h - b, l, b, 0, H - b, l, b},
        {x + l, y + t, w - l - r, h - t - b, l, t, W - l - r, H - t - b},
    };
    for (const Piece& p : pieces) DrawPart(dc, p.x, p.y, p.cx, p.cy, p.sx, p.sy, p.scx, p.scy);
}

void CImageEx::DrawNineGrid(HDC dc, const RECT& rect) {
    DrawNineGrid(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, m_nLeft, m_nTop,
                 m_nRight, m_nBottom);
}

HBITMAP CImageEx::GetBitmapHandle() {
    if (!m_hBitmap && !IsNull()) m_pBitmap->GetHBITMAP(Color{0xFF000000u}, &m_hBitmap);
    return m_hBitmap;
}

// ---- the cache ----

namespace widgetry {

void SetSkinResourceModule(HMODULE module) {
    std::lock_guard lock(Cache().lock);
    Cache().module = module;
}

HFONT SkinFont() {
    SkinImageCache& cache = Cache();
    std::lock_guard lock(cache.lock);
    if (!cache.font) {
        LOGFONTW log{};
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof log, &log);
        log.lfHeight = -16;
        log.lfCharSet = DEFAULT_CHARSET;
        std::wcsncpy(log.lfFaceName, L"宋体", 31);
        cache.font = CreateFontIndirectW(&log);
        if (!cache.font) throw std::runtime_error("创建字体失败");
    }
    return cache.font;
}

int SkinImageReferences(const CImageEx* image) {
    SkinImageCache& cache = Cache();
    std::lock_guard lock(cache.lock);
    for (const auto& [key, entry] : cache.entries)
        if (entry.image == image) return entry.references;
    return 0;
}

}  // namespace widgetry

CImageEx* LoadSkinImage(const wchar_t* type, const wchar_t* name) {
    if (!name || !*name) return nullptr;
    SkinImageCache& cache = Cache();
    std::lock_guard lock(cache.lock);
    const auto key = reinterpret_cast<uintptr_t>(name);
    if (auto it = cache.entries.find(key); it != cache.entries.end()) {
        ++it->second.references;
        return it->second.image;
    }
    auto* image = new CImageEx;
    bool loaded;
    if (type) {
        loaded = image->LoadFromResource(cache.module, name, type);
    } else {
        const std::string path = SkinFilePath(name);
        loaded = !path.empty() && image->LoadFromFile(os::FromUtf8(path).c_str());
    }
    if (!loaded) {
        LogUser("widgetry", "SkinImage", __LINE__, "skin picture %s missing", os::ToUtf8(name).c_str());
        delete image;
        return nullptr;
    }
    cache.entries[key] = Entry{image, 1};
    return image;
}

void ReleaseSkinImage(CImageEx*& slot) {
    if (!slot) return;
    SkinImageCache& cache = Cache();
    std::lock_guard lock(cache.lock);
    for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it) {
        if (it->second.image != slot) continue;
        if (--it->second.references < 1) {
            delete it->second.image;
            cache.entries.erase(it);
        }
        break;
    }
    slot = nullptr;
}

// ---- the skin base and the item memory DC ----

ISkinControl::ISkinControl() : m_hFont(widgetry::SkinFont()) {}

CMemoryDC::CMemoryDC(const RECT& rect, HDC target)
    : CMemPgDC(target, rect.right > rect.left && rect.bottom > rect.top ? &rect : nullptr, Start::Nothing) {}
