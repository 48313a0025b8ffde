/*
 * Stands in for page objects, with the type name alone deciding whether an object acts as a shape,
 * as media or as neither. TestFactory makes an object from that name, ReadSvg fills it from the
 * context's element, and WriteSvg adds it as a new child of that element. Moves change an offset
 * kept apart from the bound, and Placed joins the two for each query about position. Replay calls
 * go into one log shared by all objects, while a shared counter follows how many objects are
 * alive.
 */
#pragma once
// A small page object for the command and page tests while the ink pens and shapes are not built: it
// keeps an id, a type, a bound, an offset and a lock, writes and reads them as one element, and logs
// the calls a replay makes. Shapes ("triangle", "shapehypelinks") give a "shape" interface with
// points and a link record; media types ("video", "audio", "flash", "videocapture") give "active".
// It is a test fixture, not a page object of the system.
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "interfaces/PageObjects.h"
#include "interfaces/PenShape.h"

namespace testobjects {

// One list for the whole process, in call order across all objects. Nothing here empties it, so a
// test that compares the full log has to clear it first.
inline std::vector<std::wstring>& Log() {
    static std::vector<std::wstring> log;
    return log;
}
// The constructor and Clone add one and the destructor takes one away. A count that returns to its
// value from before a test shows that every object made in between was released.
inline int& LiveObjects() {
    static int live = 0;
    return live;
}

class TestObject final : public IGraphicObject, public IGraphicShape, public IGraphicActive {
public:
    explicit TestObject(std::wstring type, int32_t id = -1, RECT bound = {0, 0, 10, 10})
        : type_(std::move(type)), id_(id), bound_(bound) {
        ++LiveObjects();
    }
    ~TestObject() { --LiveObjects(); }

    // The names are compared exactly. The answer decides both the interface that GetInterface
    // offers and the category that GetCategory reports.
    bool IsShape() const { return type_ == L"triangle" || type_ == L"shapehypelinks"; }
    bool IsMedia() const {
        return type_ == L"video" || type_ == L"audio" || type_ == L"flash" || type_ == L"videocapture";
    }
    // The id is taken at the time of the call: MoveBy on object 3 logs "MoveBy 3", and a call made
    // before any id is set logs -1.
    void Note(const std::wstring& what) { Log().push_back(what + L" " + std::to_wstring(id_)); }

    // ---- what the tests look at ----
    std::wstring type_;
    int32_t id_;
    RECT bound_;
    // These hold the state since creation, apart from bound_. WriteSvg does not write them, so a
    // written record shows the bound without later moves, scaling or turns.
    float offsetX_ = 0, offsetY_ = 0, scaleX_ = 1, scaleY_ = 1, angle_ = 0;
    int32_t locked_ = 0;
    uint32_t flags_ = 0x40;
    int32_t playerMode_ = 0;
    int32_t inputId_ = -1;
    int32_t editMode_ = 0;
    int32_t hitCode_ = 0;  // answered by HitTest inside the bound
    // Returned by DoCommand for GCMD_ERASE_RECT; the other codes answer 0.
    int32_t eraseAnswer_ = 0;
    int32_t rotateEnabled_ = 1;
    // Counts for this object alone, whereas the log mixes the calls of all objects.
    int32_t playersDestroyed_ = 0;
    float zoomed_ = 1;
    std::wstring mediaPath_;
    int32_t mediaTag_ = 0;
    PointFList points_;
    ShapeLinkRecord link_{};
    // Set by a test to make ReadSvg refuse the record before it changes a field.
    bool failRead_ = false;

    // ---- IKernelService ----
    LONG Init() override { return 0; }
    // There is no reference count: a single Release ends the object, and pointers obtained through
    // GetInterface end with it.
    void Release() override { delete this; }

    // ---- IGraphicObject ----
    int32_t GetInterface(const wchar_t* name, void** out) override {
        // A null name becomes an empty one, which matches no interface and gives 1. On failure out
        // is left untouched.
        std::wstring n = name ? name : L"";
        if (n == L"shape" && IsShape()) {
            *out = static_cast<IGraphicShape*>(this);
            return 0;
        }
        if (n == L"active" && IsMedia()) {
            *out = static_cast<IGraphicActive*>(this);
            return 0;
        }
        return 1;
    }
    void SetID(int32_t id) override { id_ = id; }
    int32_t GetID() override { return id_; }
    void GetCategory(std::wstring& out) override {
        // Media is asked first, then shape. Of the remaining types only "normalpen" counts as a
        // pen, so a type such as "note" reports "Resource".
        out = IsMedia() ? L"active" : IsShape() ? L"shape" : type_ == L"normalpen" ? L"pen" : L"Resource";
    }
    int32_t IsCategory(const wchar_t* name) override {
        std::wstring c;
        GetCategory(c);
        return c == name ? 1 : 0;
    }
    void GetType(std::wstring& out) override { out = type_; }
    int32_t Flip(int32_t, int32_t) override { return 0; }
    void GetFlip(int32_t* x, int32_t* y) override { *x = *y = 1; }
    void Rotate(float degrees) override {
        angle_ += degrees;
        Note(L"Rotate");
    }
    // The centre is ignored: only the angle changes and the offset stays. Turning by 30 and then
    // by -30 brings the angle back to 0.
    void RotateAbout(float, float, float degrees) override {
        angle_ += degrees;
        Note(L"RotateAbout");
    }
    float GetAngle() override { return angle_; }
    void GetScale(float* sx, float* sy) override { *sx = scaleX_, *sy = scaleY_; }
    void ScaleBy(float fx, float fy) override { scaleX_ *= fx, scaleY_ *= fy; }
    void ResizeBy(float, float) override {}
    // Factors multiply, so 2 followed by 0.5 restores a scale of 1. ScaleBy does the same without
    // a log entry, which lets a test tell the two calls apart.
    void ScaleAbout(float, float, float fx, float fy) override {
        scaleX_ *= fx, scaleY_ *= fy;
        Note(L"ScaleAbout");
    }
    void ToggleFullScreen() override {}
    void CreateBegin(float, float) override {}
    void CreateMove(float, float) override {}
    void CreateEnd(float, float) override {}
    void RecalcBound() override {}
    int32_t SetStyle(const wchar_t*, int32_t) override { return kNoStyleValue; }
    int32_t GetStyle(const wchar_t*) override { return kNoStyleValue; }
    uint32_t GetFlags() override { return flags_; }
    RECT* GetBound(RECT* out, int32_t) override {
        *out = Placed();
        return out;
    }
    RECT* GetUpdateRect(RECT* out) override {
        *out = Placed();
        return out;
    }
    void MoveBy(float dx, float dy) override {
        offsetX_ += dx, offsetY_ += dy;
        Note(L"MoveBy");
    }
    int32_t HitTest(int32_t x, int32_t y, int32_t) override {
        RECT r = Placed();
        // Right and bottom lie outside: with the bound 0,0,10,10 the point 9,9 hits and 10,10 does
        // not. hitCode_ starts at 0, so a test has to set it before a hit can be seen.
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom ? hitCode_ : 0;
    }
    RECT* GetSelectionRect(RECT* out) override {
        *out = Placed();
        return out;
    }
    void SetEditMode(int32_t on) override { editMode_ = on; }
    void DrawSelection(osui::gfx::Graphics*, const RECT*, int32_t) override { Note(L"DrawSelection"); }
    int32_t DoCommand(int32_t code, void*, intptr_t) override {
        // The log entries for pausing and closing come from these command codes. The Pause and
        // Close methods of the active interface log nothing.
        if (code == GCMD_MEDIA_PAUSE) Note(L"Pause");
        if (code == GCMD_MEDIA_HIDE) Note(L"Close");
        return code == GCMD_ERASE_RECT ? eraseAnswer_ : 0;
    }
    void GetCreateRect(RECT* out) override { *out = bound_; }
    int32_t GetPlayerMode() override { return playerMode_; }
    void SetPlayerMode(int32_t mode) override { playerMode_ = mode; }
    IGraphicObject* Clone() override {
        auto* copy = new TestObject(*this);
        // The defaulted copy constructor does not count, so the copy is counted here; without this
        // the destructor would take the counter below the true number. The copy keeps the id of
        // its source until SetID is called.
        ++LiveObjects();
        return copy;
    }
    int32_t IsType(const wchar_t* name) override { return type_ == name ? 1 : 0; }
    void SetLocked(int32_t locked) override {
        // SetLockedAlt writes the same field but logs nothing, so a log entry shows which of the
        // two was called.
        locked_ = locked;
        Note(L"SetLocked" + std::to_wstring(locked));
    }
    int32_t IsLocked() override { return locked_; }
    void RedrawCreating(HDC, HDC, const RECT*, float) override {}
    void Draw(osui::gfx::Graphics*, const RECT*, int32_t) override {}
    void SetUserData(int32_t) override {}
    int32_t GetUserData() override { return 0; }
    void GetOffset(float* x, float* y) override { *x = offsetX_, *y = offsetY_; }
    void DrawToCache(osui::gfx::Graphics*, CachedDrawContext*) override { Note(L"DrawToCache"); }
    int32_t WriteSvg(SvgIoContext* context) override {
        if (!context || !context->element) return 0;
        XmlNode e = context->stream->AddChild(context->element, L"g", nullptr);
        if (!e) return 0;
        context->stream->SetAttribute(e, L"class", type_.c_str(), true);
        context->stream->SetAttributeInt(e, L"gid", id_, true);
        // Four long values of at most 20 characters, three commas and the final zero need 84
        // places.
        wchar_t text[96];
        std::swprintf(text, 96, L"%ld,%ld,%ld,%ld", static_cast<long>(bound_.left), static_cast<long>(bound_.top),
                      static_cast<long>(bound_.right), static_cast<long>(bound_.bottom));
        context->stream->SetAttribute(e, L"bound", text, true);
        // Any nonzero lock is written as 1, so a lock of 2 reads back as 1. An unlocked object
        // gets no attribute.
        if (locked_) context->stream->SetAttributeInt(e, L"locked", 1, true);
        if (!mediaPath_.empty()) context->stream->SetAttribute(e, L"path", mediaPath_.c_str(), true);
        return 1;
    }
    int32_t ReadSvg(SvgIoContext* context) override {
        if (failRead_ || !context || !context->element) return 0;
        std::wstring text;
        if (!context->stream->GetAttributeBstr(context->element, L"bound", text)) return 0;
        long l = 0, t = 0, r = 0, b = 0;
        // All four numbers must be there before a field changes: "0,0,10" yields three, so 0 is
        // returned and the object stays as it was. The class attribute is not read, since the type
        // is fixed at creation.
        if (std::swscanf(text.c_str(), L"%ld,%ld,%ld,%ld", &l, &t, &r, &b) != 4) return 0;
        bound_ = RECT{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(r), static_cast<LONG>(b)};
        LONG value = 0;
        if (context->stream->GetAttributeLong(context->element, L"gid", value, -1)) id_ = value;
        if (context->stream->GetAttributeLong(context->element, L"locked", value, 0)) locked_ = value;
        context->stream->GetAttributeBstr(context->element, L"path", mediaPath_);
        return 1;
    }
    int32_t GetSound(char16_t* buffer, int32_t) override {
        // The whole record is copied whatever length is passed, so the buffer needs room for all
        // of its units.
        std::copy(std::begin(link_.units), std::end(link_.units), buffer);
        return 1;
    }
    int32_t SetSound(const ShapeLinkRecord* record) override {
        // A null record clears the link to zeros, and the call is logged just the same.
        link_ = record ? *record : ShapeLinkRecord{};
        Note(L"SetSound");
        return 1;
    }
    int32_t StopSound() override {
        Note(L"StopSound");
        return 1;
    }
    int32_t CollectAttachments(StringList& list) override {
        // An object without a media path adds nothing but still reports success.
        if (!mediaPath_.empty()) list.push_back(mediaPath_);
        return 1;
    }
    void SetGroupMode(int32_t) override {}
    int32_t GetGroupMode() override { return 0; }
    void SetRealGroup(int32_t) override {}
    int32_t GetRealGroup() override { return 0; }
    void SetFlag0x200(int32_t) override { flags_ |= 0x200; }
    void OnMenuCommand(int32_t, int32_t, int32_t) override {}
    void UpdateMenuState() override {}
    int32_t QueryAlwaysTrue(int32_t, int32_t) override { return 1; }
    int32_t SetShortcut(const ShortcutInfo*) override { return 0; }
    int32_t GetShortcut(ShortcutInfo*) override { return 0; }
    int32_t SetShortcutArea(const ShortcutAreaInfo*) override { return 0; }
    int32_t GetShortcutArea(ShortcutAreaInfo*) override { return 0; }
    void SetLockedAlt(int32_t locked) override { locked_ = locked; }
    int32_t IsLockedAlt() override { return locked_; }
    void SetOwnerFlag(int32_t) override {}
    int32_t GetOwnerFlag() override { return 0; }
    void SetOwnerValue(int32_t) override {}
    int32_t GetOwnerValue() override { return 0; }
    void SetRotateEnable(int32_t on) override {
        rotateEnabled_ = on;
        Note(L"SetRotateEnable" + std::to_wstring(on));
    }
    void SetResizeEnable(int32_t) override {}
    void SetRotateHandle(int32_t) override {}
    int32_t SetBackground(const PageBgInfo*) override { return 1; }
    int32_t GetBackground(PageBgInfo* record) override {
        record->colour = 0xFF112233;
        return 1;
    }
    void SetInputId(int32_t input) override { inputId_ = input; }
    int32_t GetInputId() override { return inputId_; }
    void ClearInputId() override { inputId_ = -1; }
    void SetDrawConfig(const tagDrawConfig*) override {}
    void SetPageRect(int32_t, int32_t, int32_t, int32_t) override {}
    // Factors build up by multiplication, so zooming by 2 and then by 0.5 leaves 1.
    void Zoom(float factor) override { zoomed_ *= factor; }
    void SetRefSize(int32_t, int32_t) override {}
    void SetBackgroundLinkA(void*) override {}
    void ReservedFourArgs(int32_t, int32_t, int32_t, int32_t) override {}
    void SetBackgroundLinkB(intptr_t) override {}
    void SetHostCallback(void*, int32_t) override {}
    int32_t IsEditMode() override { return editMode_; }
    void SetModuleValue(int32_t) override {}
    void ApplyTransform(osui::gfx::Graphics*) override {}
    int32_t HitTestHandles(int32_t, int32_t) override { return 0; }

    // ---- IGraphicShape ----
    int32_t SetShapeStyle(const tagShapeStyle*) override { return 0; }
    int32_t GetShapeStyle(tagShapeStyle*) override { return 0; }
    int32_t SetPoints(const PointFList* points, const wchar_t*) override {
        // The list must not be null. Its points are copied, so the caller may change or free it
        // afterwards, and the log entry carries the count: three points on object 7 give
        // "SetPoints3 7".
        points_ = *points;
        Note(L"SetPoints" + std::to_wstring(points_.size()));
        return 0;
    }
    void GetPoints(PointFList* out) override { *out = points_; }
    int32_t HitHandle(int32_t, int32_t) override { return -1; }
    void MoveHandle(int32_t, float, float) override {}
    void SetClosed(int32_t) override {}
    void AddAngleVertex(int32_t) override {}
    void SetFill(int32_t, uint32_t) override {}

    // ---- IGraphicActive ----
    int32_t SetMediaPath(const wchar_t* path) override {
        mediaPath_ = path;
        return 1;
    }
    std::wstring GetMediaPath() override { return mediaPath_; }
    // The return value is the tag just stored, not a success code: a tag of 0 returns 0.
    int32_t SetMediaTag(int32_t tag) override { return mediaTag_ = tag; }
    int32_t GetMediaTag() override { return mediaTag_; }
    int32_t SetPlayRect(const RECT*) override { return 1; }
    int32_t GetPlayRect(RECT* out) override {
        *out = Placed();
        return 1;
    }
    int32_t SetParent(HWND) override { return 1; }
    int32_t Play(intptr_t) override { return 1; }
    int32_t Pause() override { return 1; }
    int32_t Stop() override { return 1; }
    int32_t Activate(int32_t, int32_t) override { return 1; }
    int32_t Reserved11(int32_t) override { return 0; }
    int32_t CreatePlayer(intptr_t) override { return 1; }
    int32_t DestroyPlayer() override {
        ++playersDestroyed_;
        Note(L"DestroyPlayer");
        return 1;
    }
    int32_t Reserved14(int32_t) override { return 0; }
    int32_t SetOffset(int32_t, int32_t) override { return 1; }
    int32_t SetZoom(float) override { return 1; }
    int32_t IsPlaying() override { return 0; }
    int32_t Close() override { return 1; }
    int32_t SetWindowRect(int32_t, int32_t, int32_t, int32_t) override { return 1; }
    int32_t DrawContent(osui::gfx::Graphics*) override { return 1; }
    int32_t IsVideoOpen() override { return 0; }
    int32_t OnHostCommand(int32_t, void*, void*) override { return 0; }

private:
    // Private, so that code outside can copy an object only through Clone, which keeps the live
    // count right.
    TestObject(const TestObject&) = default;
    RECT Placed() const {
        // The casts cut towards zero: an offset of 2.7 moves the bound by 2 and -2.7 by -2. The
        // float offset itself keeps its fraction, so two moves of 0.5 add up to 1.
        const LONG dx = static_cast<LONG>(offsetX_), dy = static_cast<LONG>(offsetY_);
        return RECT{bound_.left + dx, bound_.top + dy, bound_.right + dx, bound_.bottom + dy};
    }
};

// The cast is unchecked and holds only for objects that really are TestObjects, such as those from
// TestFactory or Clone.
inline TestObject* AsTest(IGraphicObject* object) { return static_cast<TestObject*>(object); }

// Makes test objects for every type name but "unknown".
class TestFactory final : public IGraphicFactory {
public:
    LONG Init() override { return 0; }
    // Does nothing because RecordDocument holds its factory as a plain member; deleting it here
    // would free memory that is not its own.
    void Release() override {}
    IGraphicObject* Create(const wchar_t*, const wchar_t* type) override {
        // The first argument is ignored, so CreatePen with "video" still gives a media object. A
        // new object has id -1 and the bound 0,0,10,10, and the caller must release it.
        if (!type || std::wstring(type) == L"unknown") return nullptr;
        return new TestObject(type);
    }
    IGraphicObject* CreatePen(const wchar_t* type) override { return Create(L"pen", type); }
    IGraphicObject* CreateShape(const wchar_t* type) override { return Create(L"shape", type); }
};

}  // namespace testobjects
