// The kinds of inserted resources (pictures, page backgrounds, link icons, books) and the special objects
// other components place: tests, triangles, arcs, the page colour.
#include <algorithm>
#include <cwchar>
#include <random>

#include "KernelCenter.h"
#include "Rects.h"
#include "groundwork/PathUtil.h"
#include "groundwork/Xml.h"
#include "hubcore/Insertion.h"
#include "interfaces/PenShape.h"
#include "interfaces/ResourceInsert.h"
#include "osui/Image.h"
#include "osui/Screens.h"
#include "osui/Window.h"

namespace {

constexpr int32_t kSmallPicture = 20;
constexpr int32_t kWideScreen = 1600;
constexpr int32_t kTestBoxHalf = 25;
constexpr float kArcWidth = 2.0f;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

std::minstd_rand& OffsetGenerator() {
    static std::minstd_rand generator;
    return generator;
}

// The same pseudo-random shift on both axes, so icons dropped at the centre do not cover each other.
int32_t CentreShift(int32_t base) {
    return static_cast<int32_t>(OffsetGenerator()() % 30) + base;
}

SIZE ScreenSize() {
    return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The picture's own size: from its header, again by decoding when it reads smaller than 20 px, then made to
// fit the screen with its proportions kept. False when the file reads as no picture.
bool MeasurePicture(const wchar_t* path, int32_t& width, int32_t& height) {
    int w = 0, h = 0;
    if (!osui::ReadImageSize(path, &w, &h)) return false;
    if (w < kSmallPicture || h < kSmallPicture) {
        CImage decoded;
        if (decoded.Load(path) == 0) w = decoded.GetWidth(), h = decoded.GetHeight();
    }
    if (w <= 0 || h <= 0) return false;
    const SIZE screen = ScreenSize();
    if (screen.cx > 0 && screen.cy > 0 && (w > screen.cx || h > screen.cy)) {
        const bool tall = double(h) / screen.cy > double(w) / screen.cx;
        if (tall) {
            w = int(int64_t(w) * screen.cy / h);
            h = screen.cy;
        } else {
            h = int(int64_t(h) * screen.cx / w);
            w = screen.cx;
        }
    }
    width = w;
    height = h;
    return true;
}

}  // namespace

namespace hubcore {

void SeedInsertOffsets(uint32_t seed) {
    OffsetGenerator().seed(seed);
}

RECT BookRect(SIZE page, int32_t side) {
    const int32_t w = page.cx, h = page.cy;
    const int32_t top = h * 50 / 768, bottom = h - h * 76 / 768;
    if (side % 2 == 0) return RECT{w / 2 + w * 10 / 1366, top, w - w * 66 / 1366, bottom};
    return RECT{w * 66 / 1366, top, w / 2 - w * 10 / 1366, bottom};
}

RECT LinkIconRect(POINT at, int32_t screenWidth) {
    const int32_t e = screenWidth < kWideScreen ? 25 : 40, f = screenWidth < kWideScreen ? 37 : 60;
    return RECT{at.x - e, at.y - e, at.x + e, at.y + f};
}

}  // namespace hubcore

// Kind 1: centred at the position, at the record's size or the picture's own.
void CKernelCenter::InsertPicture(ResourceInsertInfo& info) {
    if (info.width == 0 || info.height == 0) MeasurePicture(info.storedPath, info.width, info.height);
    if (info.x == -1 || info.y == -1) {
        info.x = (viewRect_.right - viewRect_.left) / 2;
        info.y = (viewRect_.bottom - viewRect_.top) / 2;
    }
    const POINT at = InsertPosition(info.x, info.y);
    const RECT rect{at.x - info.width / 2, at.y - info.height / 2, at.x - info.width / 2 + info.width,
                    at.y - info.height / 2 + info.height};
    InsertResourceObject(ResourceObjectRequest{L"image", L"image", rect, std::nullopt}, info);
}

// Kinds 2, 13 (a book spread, background kind 100) and 10 (kind 0): the page's background picture. No
// command is recorded; the host hears of the change.
int32_t CKernelCenter::InsertBackgroundPicture(const ResourceInsertInfo& info, int32_t backgroundKind) {
    const std::wstring path(info.storedPath, wcsnlen(info.storedPath, kResourcePathChars));
    if (path.empty() || !QuorvelUtil::FS::IsFileExist(path)) return 0;
    PageBgInfo record{};
    page_->GetBackground(&record);
    delete[] record.path;
    record.path = new char16_t[kResourcePathChars]{};
    std::copy(path.begin(), path.end(), record.path);
    record.bgType = backgroundKind;
    page_->SetBackground(&record);
    delete[] record.path;
    RepaintWholePage();
    RaisePageChanged();
    CallHost(HOST_CALLBACK_EDIT_STATE, 0, 0);
    page_->SetModified(1);
    return 1;
}

void CKernelCenter::RepaintWholePage() {
    RenderPage(nullptr);
    Redraw(nullptr);
    std::lock_guard lock(bufferLock_);
    CopyBuffer(viewBuffer_.get(), snapshotBuffer_.get(), nullptr);
}

// Kinds 4, 5, 6, 12: an icon linking to the file, sized by the screen.
void CKernelCenter::InsertLinkIcon(const ResourceInsertInfo& info, const wchar_t* name) {
    POINT at = InsertPosition(info.x, info.y);
    if (info.x == -1 || info.y == -1) {
        const int32_t shift = CentreShift(5);
        at = POINT{at.x + shift, at.y + shift};
    }
    InsertResourceObject(
        ResourceObjectRequest{L"hypelinks", name, hubcore::LinkIconRect(at, ScreenSize().cx), std::nullopt},
        info);
}

// Kind 11: the left or right half of the spread.
void CKernelCenter::InsertBook(const ResourceInsertInfo& info) {
    SIZE size{0, 0};
    page_->GetSize(&size);
    InsertResourceObject(
        ResourceObjectRequest{L"book", L"book", hubcore::BookRect(size, info.bookSide), std::nullopt}, info);
}

namespace {

// Whether a test's text can be read at all: one that does not parse would place an empty test.
bool TestTextParses(const std::wstring& xml) {
    IXmlStream* stream = nullptr;
    if (Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&stream)) != 0 || !stream) return false;
    const bool parsed = stream->LoadXml(xml.c_str());
    stream->Release();
    return parsed;
}

}  // namespace

// The test comes as its XML text, which the test object reads; a text that cannot be read places nothing.
int32_t CKernelCenter::InsertResourceFile(std::wstring* path, POINT* where) {
    if (!path || path->empty() || !page_ || !TestTextParses(*path)) return 0;
    POINT at{0, 0};
    if (where && where->x != -1 && where->y != -1) {
        at = InsertPosition(where->x, where->y);
    } else {
        at = InsertPosition(-1, -1);
        const int32_t shift = CentreShift(6);
        at = POINT{at.x + shift, at.y + shift};
        if (where) *where = at;
    }
    IGraphicObject* object = hubcore::CreatePageObject(hubcore::Context(), -1, L"Resource", L"irstest");
    IGraphicResObject* test = nullptr;
    if (!object || object->GetInterface(L"Resource", reinterpret_cast<void**>(&test)) != 0 || !test) {
        if (object) object->Release();
        return 0;
    }
    test->LoadTestXml(path->c_str());
    test->SetRect(at.x - kTestBoxHalf, at.y - kTestBoxHalf, at.x + kTestBoxHalf, at.y + kTestBoxHalf);
    test->SetName(L"irstest");
    AddNewObject(object);
    return 0;
}

int32_t CKernelCenter::SetTestPages(int32_t id, const IdList* content, const IdList* answers) {
    RefreshFocus();
    IGraphicObject* object = FindObject(id);
    IGraphicResObject* test = nullptr;
    if (!object || !object->IsType(L"irstest") ||
        object->GetInterface(L"Resource", reinterpret_cast<void**>(&test)) != 0 || !test)
        return 0;
    if (content) test->SetContentPages(*content);
    if (answers) test->SetAnswerPages(*answers);
    return 1;
}

int32_t CKernelCenter::InsertTriangle(const POINT* a, const POINT* b, const POINT* c) {
    if (!a || !b || !c || !page_) return 1;
    IGraphicObject* object = hubcore::CreatePageObject(hubcore::Context(), -1, L"shape", L"triangle");
    IGraphicShape* shape = nullptr;
    if (!object || object->GetInterface(L"shape", reinterpret_cast<void**>(&shape)) != 0 || !shape) {
        if (object) object->Release();
        return 1;
    }
    PointFList points;
    for (const POINT* p : {a, b, c}) points.emplace_back(float(p->x - originX_), float(p->y - originY_));
    shape->SetPoints(&points, L"triangle");
    shape->SetClosed(0);
    shape->AddAngleVertex(1);
    AddNewObject(object);
    return 1;
}

int32_t CKernelCenter::InsertArc(float* centre, float* start, float* sweep, float* radius, RECT* rect) {
    if (!centre || !start || !sweep || !radius || !rect || !page_) return 1;
    POINT at{static_cast<LONG>(centre[0]), static_cast<LONG>(centre[1])};
    RECT box = *rect;
    if (view_) {
        ScreenToClient(view_, &at);
        MapWindowPoints(nullptr, view_, reinterpret_cast<POINT*>(&box), 2);
    }
    at = POINT{at.x - originX_, at.y - originY_};
    box = RECT{box.left - originX_, box.top - originY_, box.right - originX_, box.bottom - originY_};
    IGraphicObject* object = hubcore::CreatePageObject(hubcore::Context(), -1, L"shape", L"arc");
    IGraphicShapeArc* arc = nullptr;
    if (!object || object->GetInterface(L"arc", reinterpret_cast<void**>(&arc)) != 0 || !arc) {
        if (object) object->Release();
        return 1;
    }
    arc->SetCenter(osui::gfx::PointF(float(at.x), float(at.y)));
    arc->SetBound(box.left, box.top, box.right, box.bottom);
    arc->SetStartAngle(*start);
    arc->SetSweepAngle(*sweep);
    arc->SetRadius(*radius);
    // The compasses draw in the colour chosen for drawing, as every shape does.
    const uint32_t colour = config_ ? config_->shape.strokeColour : kOpaqueBlack;
    const tagShapeStyle style{kArcWidth, colour, 0, 0, 0, 0, 0, colour, colour};
    arc->SetShapeStyle(&style);
    AddNewObject(object);
    return 1;
}

int32_t CKernelCenter::SetBackgroundColor(uint32_t argb) {
    if (!page_) return 0;
    PageBgInfo record{};
    page_->GetBackground(&record);
    record.colour = argb;
    page_->SetBackground(&record);
    delete[] record.path;
    page_->SetModified(1);
    RepaintWholePage();
    if (!quiet_) RaisePageChanged();
    return 0;
}
