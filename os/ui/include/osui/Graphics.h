/*
 * Declares a GDI+-style drawing interface in which a Graphics, bound to a DC, a window or an
 * image, takes pens, brushes, fonts, string formats and regions by pointer and draws with them.
 * Much of the state sits behind pointers to structures that are only forward-declared here, so
 * callers do not depend on their layout. Errors travel as Status values; a constructor has no
 * return value, so its outcome is read through GetLastStatus. Clone methods and the From functions
 * hand out raw pointers, while direct copying is deleted for the classes that own internal data.
 * Many inline overloads only convert integers, points or rectangles to floats and forward to one
 * float form.
 */
#pragma once
// The anti-aliased graphics object: pens with dash styles and caps (arrow and anchor caps drawn here),
// brushes (solid, hatch, linear and path gradients, texture), fonts and string formats, regions with
// the GDI+ region-data layout, and Graphics itself on a DC, a window or an image.
#include <memory>
#include <vector>

#include "osui/Gdi.h"
#include "osui/GfxCore.h"
#include "osui/GfxImage.h"

namespace osui::gfx {

// ---- brushes ----
enum BrushType : int {
    BrushTypeSolidColor = 0,
    BrushTypeHatchFill = 1,
    BrushTypeTextureFill = 2,
    BrushTypePathGradient = 3,
    BrushTypeLinearGradient = 4
};
// The enumeration has a fixed int type, so a cast from any int is well defined, even for a value
// without a name here.
enum HatchStyle : int {
    HatchStyleHorizontal = 0,
    HatchStyleVertical = 1,
    HatchStyleForwardDiagonal = 2,
    HatchStyleBackwardDiagonal = 3,
    HatchStyleCross = 4,
    // Same value as HatchStyleCross, so a switch that has a case for both names does not compile.
    HatchStyleLargeGrid = 4,
    HatchStyleDiagonalCross = 5,
    HatchStyle05Percent = 6,
    HatchStyle10Percent = 7,
    HatchStyle20Percent = 8,
    HatchStyle25Percent = 9,
    HatchStyle30Percent = 10,
    HatchStyle40Percent = 11,
    HatchStyle50Percent = 12,
    HatchStyle60Percent = 13,
    HatchStyle70Percent = 14,
    HatchStyle75Percent = 15,
    HatchStyle80Percent = 16,
    HatchStyle90Percent = 17,
    // A count, not a style: the style numbers run from 0 to 52, and those from 18 to 52 have no
    // name in this enumeration.
    HatchStyleTotal = 53
};
enum LinearGradientMode : int {
    LinearGradientModeHorizontal = 0,
    LinearGradientModeVertical = 1,
    LinearGradientModeForwardDiagonal = 2,
    LinearGradientModeBackwardDiagonal = 3
};

// Only declared, so that code including this header cannot reach into it; a member access needs
// the full definition.
struct BrushData;  // internal

// Base of the brushes. The derived classes here add no fields: their whole state is in data_, and
// their methods read and change it there.
class WB_EXPORT Brush {
public:
    // Virtual because brushes are held and deleted through Brush pointers, such as the one Clone
    // returns.
    virtual ~Brush();
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;
    // The caller owns the result. None of the brush classes below overrides this, so the copy has
    // to be made from data_ alone; a subclass that adds fields of its own must override it or lose
    // them in the copy.
    virtual Brush* Clone() const;
    BrushType GetType() const;
    Status GetLastStatus() const { return lastStatus_; }
    // Dereferences data_ without a check, so each constructor has to pass a non-null pointer to
    // the base.
    const BrushData& Data() const { return *data_; }  // internal

protected:
    explicit Brush(std::shared_ptr<BrushData> data);
    // A shared_ptr remembers its deleter from the moment it is created, so BrushData may stay
    // incomplete here. Anything that shares the pointer also sees later changes to the data.
    std::shared_ptr<BrushData> data_;
    // Mutable so that const methods can record a result too. Reading it through GetLastStatus does
    // not reset it.
    mutable Status lastStatus_ = Ok;
};

class WB_EXPORT SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& colour);
    Status GetColor(Color* colour) const;
    Status SetColor(const Color& colour);
};

class WB_EXPORT HatchBrush : public Brush {
public:
    // The default background is opaque black (alpha 0xFF), not transparent. For gaps that let the
    // surface show through, pass a colour with alpha 0, such as 0x00FFFFFF.
    HatchBrush(HatchStyle style, const Color& fore, const Color& back = Color{0xFF000000u});
    HatchStyle GetHatchStyle() const;
    Status GetForegroundColor(Color* c) const;
    Status GetBackgroundColor(Color* c) const;
};

class WB_EXPORT LinearGradientBrush : public Brush {
public:
    LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2);
    LinearGradientBrush(const Point& p1, const Point& p2, const Color& c1, const Color& c2);
    // The type of the fourth argument picks the overload: an enumerator selects this one, while a
    // plain number such as 45 selects the angle form, because an int does not convert to an
    // enumeration by itself.
    LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2, LinearGradientMode mode);
    LinearGradientBrush(const Rect& rect, const Color& c1, const Color& c2, LinearGradientMode mode);
    LinearGradientBrush(const RectF& rect, const Color& c1, const Color& c2, float angle,
                        BOOL isAngleScalable = FALSE);
    Status SetLinearColors(const Color& c1, const Color& c2);
    // Takes no count, so the caller must supply room for two colours, the pair that
    // SetLinearColors takes.
    Status GetLinearColors(Color* colours) const;
    Status GetRectangle(RectF* rect) const;
    Status SetWrapMode(WrapMode mode);
    WrapMode GetWrapMode() const;
    // The two arrays run in parallel: factors[i] belongs to positions[i], and both need count
    // entries. SetInterpolationColors pairs its colours with positions in the same way.
    Status SetBlend(const float* factors, const float* positions, int count);
    Status SetInterpolationColors(const Color* colours, const float* positions, int count);
    // The argument is unnamed and ignored: the call reports Ok and changes nothing.
    Status SetGammaCorrection(BOOL) { return Ok; }
    Status SetTransform(const Matrix* m);
    Status ResetTransform();
    // Works on the brush's own matrix, not on that of the Graphics, and prepends by default like
    // the transform methods there.
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(float angle, MatrixOrder order = MatrixOrderPrepend);
};

// Centre colour blending to the surround colour over the path; outside the path nothing is painted.
class WB_EXPORT PathGradientBrush : public Brush {
public:
    explicit PathGradientBrush(const GraphicsPath* path);
    PathGradientBrush(const PointF* points, int count, WrapMode mode = WrapModeClamp);
    Status SetCenterColor(const Color& c);
    Status GetCenterColor(Color* c) const;
    // The count goes in by pointer because, as in GDI+, it is both input and output; pass a
    // variable that may be overwritten, not one that is needed unchanged later.
    Status SetSurroundColors(const Color* colours, int* count);
    Status SetCenterPoint(const PointF& p);
    Status GetCenterPoint(PointF* p) const;
    Status SetWrapMode(WrapMode mode);
};

class WB_EXPORT TextureBrush : public Brush {
public:
    // The wrap mode defaults to tiling here, while the point-array constructor of
    // PathGradientBrush defaults to clamping.
    explicit TextureBrush(Image* image, WrapMode mode = WrapModeTile);
    TextureBrush(Image* image, WrapMode mode, const RectF& source);
    Status SetTransform(const Matrix* m);
    Status ResetTransform();
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status SetWrapMode(WrapMode mode);
};

// ---- pens ----
// A custom cap; AdjustableArrowCap is the one the components use (height and width in pen widths).
class WB_EXPORT CustomLineCap {
public:
    virtual ~CustomLineCap() = default;
    // A derived cap must override this. Otherwise the copy is cut down to a plain CustomLineCap
    // and loses its own type and any fields it adds.
    virtual CustomLineCap* Clone() const { return new CustomLineCap(*this); }
    Status SetBaseInset(float inset) {
        baseInset_ = inset;
        return Ok;
    }
    float GetBaseInset() const { return baseInset_; }
    // Height and width scale with the pen: a height of 4 on a pen of width 2 makes an arrow 8
    // units long.
    float arrowHeight = 0, arrowWidth = 0, middleInset = 0;
    bool filled = true;
    // Tells an arrow from a plain custom cap without a run-time type check; false unless something
    // sets it.
    bool isArrow = false;

protected:
    float baseInset_ = 0;
};

class WB_EXPORT AdjustableArrowCap : public CustomLineCap {
public:
    AdjustableArrowCap(float height, float width, BOOL isFilled = TRUE);
    // The covariant copy keeps the AdjustableArrowCap type; the caller deletes it through the
    // virtual destructor.
    CustomLineCap* Clone() const override { return new AdjustableArrowCap(*this); }
    Status SetHeight(float h) {
        arrowHeight = h;
        return Ok;
    }
    Status SetWidth(float w) {
        arrowWidth = w;
        return Ok;
    }
    Status SetMiddleInset(float m) {
        middleInset = m;
        return Ok;
    }
    Status SetFillState(BOOL f) {
        // BOOL is an int, so any non-zero value, not just TRUE, counts as filled.
        filled = f != 0;
        return Ok;
    }
    float GetHeight() const { return arrowHeight; }
    float GetWidth() const { return arrowWidth; }
};

struct PenData;  // internal

class WB_EXPORT Pen {
public:
    // A Color converts implicitly from a 32-bit number, so Pen(0xFF0000FFu) compiles and gives an
    // opaque blue pen of width 1.
    explicit Pen(const Color& colour, float width = 1.0f);
    explicit Pen(const Brush* brush, float width = 1.0f);
    // Declared here and defined where PenData is complete, because unique_ptr needs the full type
    // to delete it. Defaulting it in this header would break every file that destroys a Pen.
    ~Pen();
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;
    Pen* Clone() const;

    Status SetWidth(float w);
    float GetWidth() const;
    Status SetColor(const Color& c);
    Status GetColor(Color* c) const;
    Status SetBrush(const Brush* brush);
    Status SetStartCap(LineCap cap);
    Status SetEndCap(LineCap cap);
    Status SetDashCap(DashCap cap);
    // Sets in one call what SetStartCap, SetEndCap and SetDashCap set one by one.
    Status SetLineCap(LineCap start, LineCap end, DashCap dash);
    LineCap GetStartCap() const;
    LineCap GetEndCap() const;
    DashCap GetDashCap() const;
    Status SetCustomStartCap(const CustomLineCap* cap);
    Status SetCustomEndCap(const CustomLineCap* cap);
    Status SetLineJoin(LineJoin join);
    LineJoin GetLineJoin() const;
    Status SetMiterLimit(float limit);
    Status SetDashStyle(DashStyle style);
    DashStyle GetDashStyle() const;
    // Lengths alternate between dash and gap. With a pen of width 2, the pattern {3, 1} draws
    // dashes of 6 units with gaps of 2, and changing the width rescales both.
    Status SetDashPattern(const float* pattern, int count);  // in pen widths
    Status SetDashOffset(float offset);                      // in pen widths
    float GetDashOffset() const;
    Status SetAlignment(PenAlignment alignment);
    PenAlignment GetAlignment() const;
    Status GetLastStatus() const { return lastStatus_; }
    const PenData& Data() const { return *data_; }  // internal

private:
    std::unique_ptr<PenData> data_;
    mutable Status lastStatus_ = Ok;
};

// ---- text ----
enum FontStyle : int {
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    // Equal to bold | italic (1 | 2). The styles are bits, which is why Font takes an int: 5 means
    // bold and underlined.
    FontStyleBoldItalic = 3,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8
};
// Near and far are relative to the reading direction, so near is the left edge for left-to-right
// text and the right edge for right-to-left text.
enum StringAlignment : int { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
// Bit flags, passed as int because combining two enumerators yields an int: no wrap with no clip
// is 0x1000 | 0x4000 = 0x5000.
enum StringFormatFlags : int {
    StringFormatFlagsDirectionRightToLeft = 0x1,
    StringFormatFlagsDirectionVertical = 0x2,
    StringFormatFlagsNoFitBlackBox = 0x4,
    StringFormatFlagsDisplayFormatControl = 0x20,
    StringFormatFlagsNoFontFallback = 0x400,
    StringFormatFlagsMeasureTrailingSpaces = 0x800,
    StringFormatFlagsNoWrap = 0x1000,
    StringFormatFlagsLineLimit = 0x2000,
    StringFormatFlagsNoClip = 0x4000
};
enum StringTrimming : int {
    StringTrimmingNone = 0,
    StringTrimmingCharacter = 1,
    StringTrimmingWord = 2,
    StringTrimmingEllipsisCharacter = 3,
    StringTrimmingEllipsisWord = 4,
    StringTrimmingEllipsisPath = 5
};
// Governs the ampersand in text such as "&File": none draws it as it is, show underlines the F,
// and hide drops the ampersand without underlining.
enum HotkeyPrefix : int { HotkeyPrefixNone = 0, HotkeyPrefixShow = 1, HotkeyPrefixHide = 2 };

inline constexpr int LF_FACESIZE_GFX = 32;

class WB_EXPORT FontFamily {
public:
    // Makes an empty family for use as an output argument, as in Font::GetFamily or the array
    // passed to GetFamilies. Until it is filled, IsAvailable returns FALSE.
    FontFamily() = default;
    explicit FontFamily(const wchar_t* name, const void* collection = nullptr);
    static const FontFamily* GenericSansSerif();
    static const FontFamily* GenericSerif();
    static const FontFamily* GenericMonospace();
    FontFamily* Clone() const { return new FontFamily(*this); }
    // Availability is decided by the mapped name alone; a family whose requested name is set but
    // whose installed name is empty counts as unavailable.
    BOOL IsAvailable() const { return installed_.empty() ? FALSE : TRUE; }
    // No buffer length is passed, so the caller must always provide room for 32 wide characters.
    Status GetFamilyName(wchar_t* name, WORD language = 0) const;  // LF_FACESIZE characters
    uint16_t GetEmHeight(int style) const;
    uint16_t GetCellAscent(int style) const;
    uint16_t GetCellDescent(int style) const;
    uint16_t GetLineSpacing(int style) const;
    Status GetLastStatus() const { return lastStatus_; }
    const std::wstring& RequestedName() const { return requested_; }
    const std::wstring& InstalledName() const { return installed_; }  // internal: the mapped family

private:
    std::wstring requested_;
    std::wstring installed_;
    mutable Status lastStatus_ = Ok;
};

class WB_EXPORT InstalledFontCollection {
public:
    int GetFamilyCount() const;
    // The out array must have room for wanted entries, normally the number from GetFamilyCount;
    // found receives how many were delivered.
    Status GetFamilies(int wanted, FontFamily* out, int* found) const;
};

class WB_EXPORT Font {
public:
    // The size is in points unless a unit is given. At 96 dpi a point is 96 / 72 pixels, so a size
    // of 12 makes an em of 16 pixels; pass UnitPixel to give pixels directly.
    Font(const wchar_t* family, float emSize, int style = FontStyleRegular, Unit unit = UnitPoint,
         const void* collection = nullptr);
    Font(const FontFamily* family, float emSize, int style = FontStyleRegular, Unit unit = UnitPoint);
    Font(HDC hdc, HFONT font);
    Font(HDC hdc, const LOGFONTW* log);
    Font* Clone() const { return new Font(*this); }
    // The number as given, in the unit that GetUnit reports; use PixelSize to compare fonts
    // created with different units.
    float GetSize() const { return size_; }
    Unit GetUnit() const { return unit_; }
    int GetStyle() const { return style_; }
    Status GetFamily(FontFamily* family) const;
    float GetHeight(const Graphics* g) const;  // line spacing in the graphics' units (pixels)
    float GetHeight(float dpi) const;
    Status GetLogFontW(const Graphics* g, LOGFONTW* log) const;
    BOOL IsAvailable() const { return family_.IsAvailable(); }
    Status GetLastStatus() const { return lastStatus_; }
    float PixelSize() const;  // internal: the em size in device pixels at 96 dpi

private:
    FontFamily family_;
    float size_ = 0;
    int style_ = 0;
    Unit unit_ = UnitPoint;
    mutable Status lastStatus_ = Ok;
};

class WB_EXPORT StringFormat {
public:
    // The language is accepted and discarded, so it has no effect on the format.
    explicit StringFormat(int flags = 0, WORD language = 0) : flags_(flags) { (void)language; }
    static const StringFormat* GenericDefault();
    static const StringFormat* GenericTypographic();
    StringFormat* Clone() const { return new StringFormat(*this); }
    Status SetAlignment(StringAlignment a) {
        align_ = a;
        return Ok;
    }
    StringAlignment GetAlignment() const { return align_; }
    Status SetLineAlignment(StringAlignment a) {
        lineAlign_ = a;
        return Ok;
    }
    StringAlignment GetLineAlignment() const { return lineAlign_; }
    // Replaces the whole set. To add one flag, combine it with GetFormatFlags first, or the flags
    // already set are lost.
    Status SetFormatFlags(int flags) {
        flags_ = flags;
        return Ok;
    }
    int GetFormatFlags() const { return flags_; }
    Status SetTrimming(StringTrimming t) {
        trimming_ = t;
        return Ok;
    }
    StringTrimming GetTrimming() const { return trimming_; }
    Status SetHotkeyPrefix(HotkeyPrefix p) {
        prefix_ = p;
        return Ok;
    }
    HotkeyPrefix GetHotkeyPrefix() const { return prefix_; }
    // Tab stops: the first lies `tabStops[0]` after `firstTabOffset`, each further one its width after
    // the one before; past the last, stops repeat at the last width.
    Status SetTabStops(float firstTabOffset, int count, const float* tabStops) {
        // Checked before anything is stored, so a refused call leaves the earlier stops intact. A
        // count of 0 with a null pointer is valid and clears the list. Example: offset 10 with
        // widths {20, 30} puts stops at 30, 60, 90, 120 and so on.
        if (count < 0 || (count > 0 && !tabStops)) return InvalidParameter;
        tabOffset_ = firstTabOffset;
        tabs_.assign(tabStops, tabStops + count);
        return Ok;
    }
    int GetTabStopCount() const { return int(tabs_.size()); }
    Status GetTabStops(int count, float* firstTabOffset, float* tabStops) const {
        if (count < 0 || !firstTabOffset || (count > 0 && !tabStops)) return InvalidParameter;
        *firstTabOffset = tabOffset_;
        // Copies the smaller of count and the number of stored stops. Entries beyond that keep
        // their old contents, so size the array with GetTabStopCount.
        for (int i = 0; i < count && i < int(tabs_.size()); ++i) tabStops[i] = tabs_[size_t(i)];
        return Ok;
    }
    // No status is stored in this class; a refused SetTabStops shows only in its own return value.
    Status GetLastStatus() const { return Ok; }

private:
    float tabOffset_ = 0;
    std::vector<float> tabs_;
    int flags_ = 0;
    StringAlignment align_ = StringAlignmentNear;
    StringAlignment lineAlign_ = StringAlignmentNear;
    StringTrimming trimming_ = StringTrimmingCharacter;
    HotkeyPrefix prefix_ = HotkeyPrefixNone;
};

// ---- regions ----
struct RegionNode;  // internal

class WB_EXPORT Region {
public:
    // A new region covers everything, so intersecting narrows it, while a union leaves it
    // infinite. Call MakeEmpty first to build a region up from parts.
    Region();  // infinite
    explicit Region(const RectF& rect);
    explicit Region(const Rect& rect);
    explicit Region(const GraphicsPath* path);
    // Reads region data as GetData writes it; unknown node types, bad sizes or checksums are refused
    // (the region is then empty and GetLastStatus tells why).
    Region(const BYTE* data, int size);
    // Defined where RegionNode is complete, for the same unique_ptr reason as the Pen destructor.
    ~Region();
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;
    static Region* FromHRGN(HRGN rgn);
    Region* Clone() const;

    Status MakeInfinite();
    Status MakeEmpty();
    Status Intersect(const RectF& r);
    Status Intersect(const GraphicsPath* p);
    Status Intersect(const Region* r);
    Status Union(const RectF& r);
    Status Union(const GraphicsPath* p);
    Status Union(const Region* r);
    Status Xor(const RectF& r);
    Status Xor(const GraphicsPath* p);
    Status Xor(const Region* r);
    // Exclude and Complement are opposite differences. For a region spanning 0 to 10 and an
    // operand spanning 5 to 15, Exclude keeps 0 to 5 and Complement keeps 10 to 15.
    Status Exclude(const RectF& r);
    Status Exclude(const GraphicsPath* p);
    Status Exclude(const Region* r);
    Status Complement(const RectF& r);
    Status Complement(const GraphicsPath* p);
    Status Complement(const Region* r);
    Status Translate(float dx, float dy);
    Status Transform(const Matrix* m);

    Status GetBounds(RectF* bounds, const Graphics* g = nullptr) const;
    Status GetBounds(Rect* bounds, const Graphics* g = nullptr) const;
    BOOL IsEmpty(const Graphics* g = nullptr) const;
    BOOL IsInfinite(const Graphics* g = nullptr) const;
    BOOL IsVisible(float x, float y, const Graphics* g = nullptr) const;
    BOOL IsVisible(const PointF& p, const Graphics* g = nullptr) const { return IsVisible(p.X, p.Y, g); }
    BOOL IsVisible(const RectF& r, const Graphics* g = nullptr) const;
    BOOL Equals(const Region* other, const Graphics* g = nullptr) const;
    HRGN GetHRGN(const Graphics* g) const;

    UINT GetDataSize() const;
    // Ask GetDataSize first and allocate that many bytes. The region can be rebuilt from the
    // result with the data constructor, which takes its size as an int.
    Status GetData(BYTE* buffer, UINT bufferSize, UINT* sizeFilled = nullptr) const;
    Status GetLastStatus() const { return lastStatus_; }
    // Dereferences root_ unchecked, so the region must hold a node at all times, even when it is
    // empty or infinite.
    const RegionNode& Root() const { return *root_; }  // internal

private:
    // Takes ownership of the other operand's tree, so a caller that must keep its operand has to
    // pass a copy.
    Status Combine(std::unique_ptr<RegionNode> other, CombineMode mode);
    std::unique_ptr<RegionNode> root_;
    mutable Status lastStatus_ = Ok;
};

// ---- the graphics object ----
struct GraphicsImpl;  // internal
// Needed before the class body because CachedBitmap names Graphics in its constructor.
class Graphics;

// A bitmap kept in the drawing surfaces' own format (32-bit premultiplied ARGB), copied to a device
// without conversion or scaling by Graphics::DrawCachedBitmap. A later change of the bitmap does not
// reach it.
class WB_EXPORT CachedBitmap {
public:
    CachedBitmap(Bitmap* bitmap, Graphics* graphics);
    CachedBitmap(const CachedBitmap&) = delete;
    CachedBitmap& operator=(const CachedBitmap&) = delete;
    Status GetLastStatus() const { return status_; }

private:
    // The pixels have no public accessor; friendship lets Graphics::DrawCachedBitmap reach them.
    friend class Graphics;
    // Shared ownership keeps the pixel data alive for as long as this object exists, whatever
    // happens to other holders.
    std::shared_ptr<ImageData> data_;
    Status status_ = Ok;
};

class WB_EXPORT Graphics {
public:
    explicit Graphics(HDC hdc);
    explicit Graphics(HWND hwnd, BOOL icm = FALSE);
    explicit Graphics(Image* image);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    // The caller deletes the result, as with the two functions below. A failed setup does not come
    // back as null, so check GetLastStatus before drawing.
    static Graphics* FromHDC(HDC hdc) { return new Graphics(hdc); }
    static Graphics* FromHWND(HWND hwnd, BOOL icm = FALSE) { return new Graphics(hwnd, icm); }
    static Graphics* FromImage(Image* image) { return new Graphics(image); }

    Status GetLastStatus() const { return lastStatus_; }
    // Does nothing, whatever the intention passed.
    void Flush(FlushIntention = FlushIntentionFlush) {}
    HDC GetHDC();
    // Pass back the handle obtained from GetHDC, once for each such call.
    void ReleaseHDC(HDC hdc);

    // quality and modes
    Status SetSmoothingMode(SmoothingMode m);
    SmoothingMode GetSmoothingMode() const;
    Status SetTextRenderingHint(TextRenderingHint h);
    TextRenderingHint GetTextRenderingHint() const;
    Status SetPixelOffsetMode(PixelOffsetMode m);
    PixelOffsetMode GetPixelOffsetMode() const;
    Status SetInterpolationMode(InterpolationMode m);
    InterpolationMode GetInterpolationMode() const;
    Status SetCompositingMode(CompositingMode m);
    CompositingMode GetCompositingMode() const;
    Status SetCompositingQuality(CompositingQuality q);
    CompositingQuality GetCompositingQuality() const;
    Status SetPageUnit(Unit unit);
    Unit GetPageUnit() const;
    Status SetPageScale(float scale);
    float GetPageScale() const;
    // Fixed at 96 for every target, so sizes computed from it do not follow the resolution of a
    // monitor or printer.
    float GetDpiX() const { return 96.0f; }
    float GetDpiY() const { return 96.0f; }

    // world transform
    Status SetTransform(const Matrix* m);
    Status GetTransform(Matrix* m) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* m, MatrixOrder order = MatrixOrderPrepend);
    // The default order applies the newest transform to points first. After a translation by 10
    // and then a scale by 2, x = 1 becomes 1 * 2 + 10 = 12; with the scale appended it becomes (1
    // + 10) * 2 = 22.
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(float angle, MatrixOrder order = MatrixOrderPrepend);

    // clip
    Status SetClip(const RectF& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const Rect& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const GraphicsPath* path, CombineMode mode = CombineModeReplace);
    Status SetClip(const Region* region, CombineMode mode = CombineModeReplace);
    Status SetClip(const Graphics* other, CombineMode mode = CombineModeReplace);
    Status SetClip(HRGN rgn, CombineMode mode = CombineModeReplace);  // device coordinates
    // These helpers are SetClip with the mode fixed. SetClip without a mode replaces the clip, so
    // using it in their place would drop limits set earlier.
    Status IntersectClip(const RectF& rect) { return SetClip(rect, CombineModeIntersect); }
    Status IntersectClip(const Rect& rect) { return SetClip(rect, CombineModeIntersect); }
    Status IntersectClip(const Region* region) { return SetClip(region, CombineModeIntersect); }
    Status ExcludeClip(const RectF& rect) { return SetClip(rect, CombineModeExclude); }
    Status ExcludeClip(const Region* region) { return SetClip(region, CombineModeExclude); }
    Status ResetClip();
    Status TranslateClip(float dx, float dy);
    Status GetClip(Region* region) const;
    Status GetClipBounds(RectF* rect) const;
    Status GetVisibleClipBounds(RectF* rect) const;
    BOOL IsClipEmpty() const;
    BOOL IsVisible(const PointF& p) const;
    BOOL IsVisible(const RectF& r) const;

    // state
    GraphicsState Save();
    // Takes the token that the matching Save returned; keep it for as long as the state may have
    // to be brought back.
    Status Restore(GraphicsState state);
    GraphicsContainer BeginContainer();
    GraphicsContainer BeginContainer(const RectF& dst, const RectF& src, Unit unit);
    Status EndContainer(GraphicsContainer container);

    // drawing
    Status Clear(const Color& colour);
    Status DrawLine(const Pen* pen, float x1, float y1, float x2, float y2);
    Status DrawLine(const Pen* pen, const PointF& a, const PointF& b) {
        return DrawLine(pen, a.X, a.Y, b.X, b.Y);
    }
    // Arguments must be all int or all float: a mix such as (1, 2.5f, 3, 4.5f) matches neither
    // overload better and does not compile. FillRectangle with four numbers follows the same rule.
    Status DrawLine(const Pen* pen, int x1, int y1, int x2, int y2) {
        return DrawLine(pen, float(x1), float(y1), float(x2), float(y2));
    }
    Status DrawLines(const Pen* pen, const PointF* points, int count);
    Status DrawLines(const Pen* pen, const Point* points, int count);
    Status DrawArc(const Pen* pen, const RectF& rect, float start, float sweep);
    Status DrawArc(const Pen* pen, float x, float y, float w, float h, float start, float sweep) {
        return DrawArc(pen, RectF{x, y, w, h}, start, sweep);
    }
    Status DrawBezier(const Pen* pen, const PointF& p1, const PointF& c1, const PointF& c2, const PointF& p2);
    // Consecutive curves share an end point, so n curves need 3n + 1 points: 4 for one, 7 for two.
    Status DrawBeziers(const Pen* pen, const PointF* points, int count);
    Status DrawRectangle(const Pen* pen, const RectF& rect);
    // Has no int counterpart, so integer and mixed arguments simply convert to float.
    Status DrawRectangle(const Pen* pen, float x, float y, float w, float h) {
        return DrawRectangle(pen, RectF{x, y, w, h});
    }
    Status DrawRectangle(const Pen* pen, const Rect& r) {
        return DrawRectangle(pen, RectF{float(r.X), float(r.Y), float(r.Width), float(r.Height)});
    }
    Status DrawRectangles(const Pen* pen, const RectF* rects, int count);
    Status DrawEllipse(const Pen* pen, const RectF& rect);
    Status DrawEllipse(const Pen* pen, float x, float y, float w, float h) {
        return DrawEllipse(pen, RectF{x, y, w, h});
    }
    Status DrawPie(const Pen* pen, const RectF& rect, float start, float sweep);
    Status DrawPolygon(const Pen* pen, const PointF* points, int count);
    Status DrawPolygon(const Pen* pen, const Point* points, int count);
    Status DrawCurve(const Pen* pen, const PointF* points, int count, float tension = 0.5f);
    Status DrawClosedCurve(const Pen* pen, const PointF* points, int count, float tension = 0.5f);
    Status DrawPath(const Pen* pen, const GraphicsPath* path);

    Status FillRectangle(const Brush* brush, const RectF& rect);
    Status FillRectangle(const Brush* brush, float x, float y, float w, float h) {
        return FillRectangle(brush, RectF{x, y, w, h});
    }
    Status FillRectangle(const Brush* brush, const Rect& r) {
        return FillRectangle(brush, RectF{float(r.X), float(r.Y), float(r.Width), float(r.Height)});
    }
    Status FillRectangle(const Brush* brush, int x, int y, int w, int h) {
        return FillRectangle(brush, RectF{float(x), float(y), float(w), float(h)});
    }
    Status FillRectangles(const Brush* brush, const RectF* rects, int count);
    Status FillEllipse(const Brush* brush, const RectF& rect);
    Status FillEllipse(const Brush* brush, float x, float y, float w, float h) {
        return FillEllipse(brush, RectF{x, y, w, h});
    }
    Status FillPie(const Brush* brush, const RectF& rect, float start, float sweep);
    Status FillPolygon(const Brush* brush, const PointF* points, int count,
                       FillMode mode = FillModeAlternate);
    Status FillPolygon(const Brush* brush, const Point* points, int count, FillMode mode = FillModeAlternate);
    Status FillClosedCurve(const Brush* brush, const PointF* points, int count);
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    Status FillRegion(const Brush* brush, const Region* region);

    // Places the cached bitmap's top-left corner at (x, y): of the world transform only its
    // translation applies.
    Status DrawCachedBitmap(CachedBitmap* cached, INT x, INT y);
    Status DrawImage(Image* image, float x, float y);
    Status DrawImage(Image* image, int x, int y) { return DrawImage(image, float(x), float(y)); }
    Status DrawImage(Image* image, const PointF& p) { return DrawImage(image, p.X, p.Y); }
    Status DrawImage(Image* image, float x, float y, float w, float h);
    // Float holds whole numbers exactly up to 16,777,216, so ordinary pixel coordinates survive
    // the conversion unchanged.
    Status DrawImage(Image* image, int x, int y, int w, int h) {
        return DrawImage(image, float(x), float(y), float(w), float(h));
    }
    Status DrawImage(Image* image, const RectF& dest) {
        return DrawImage(image, dest.X, dest.Y, dest.Width, dest.Height);
    }
    // Passes ints, so it goes through the int overload above and from there to the float form.
    Status DrawImage(Image* image, const Rect& d) { return DrawImage(image, d.X, d.Y, d.Width, d.Height); }
    Status DrawImage(Image* image, const RectF& dest, float srcX, float srcY, float srcW, float srcH,
                     Unit srcUnit, const ImageAttributes* attributes = nullptr);
    Status DrawImage(Image* image, const Rect& dest, int srcX, int srcY, int srcW, int srcH, Unit srcUnit,
                     const ImageAttributes* attributes = nullptr) {
        return DrawImage(image, RectF{float(dest.X), float(dest.Y), float(dest.Width), float(dest.Height)},
                         float(srcX), float(srcY), float(srcW), float(srcH), srcUnit, attributes);
    }
    Status DrawImage(Image* image, float x, float y, float srcX, float srcY, float srcW, float srcH,
                     Unit srcUnit);
    // The points give the top-left, top-right and bottom-left corners, and the fourth follows as
    // second + third - first: (0,0), (10,0) and (2,5) imply (12,5).
    Status DrawImage(Image* image, const PointF* destPoints, int count);  // 3 points: parallelogram

    Status DrawString(const wchar_t* text, int length, const Font* font, const RectF& layout,
                      const StringFormat* format, const Brush* brush);
    Status DrawString(const wchar_t* text, int length, const Font* font, const PointF& origin,
                      const Brush* brush);
    // The format comes before the brush here, as in the layout form; the overload above has no
    // format.
    Status DrawString(const wchar_t* text, int length, const Font* font, const PointF& origin,
                      const StringFormat* format, const Brush* brush);
    // The two counts are optional and may be left null. Being const, this can record its result
    // only because lastStatus_ is mutable.
    Status MeasureString(const wchar_t* text, int length, const Font* font, const RectF& layout,
                         const StringFormat* format, RectF* box, int* codepointsFitted = nullptr,
                         int* linesFilled = nullptr) const;
    Status MeasureString(const wchar_t* text, int length, const Font* font, const PointF& origin,
                         const StringFormat* format, RectF* box) const;
    Status MeasureString(const wchar_t* text, int length, const Font* font, const PointF& origin,
                         RectF* box) const {
        // A null format stands for no special formatting, so it has to remain acceptable to the
        // overload called here.
        return MeasureString(text, length, font, origin, nullptr, box);
    }
    Status MeasureString(const wchar_t* text, int length, const Font* font, const SizeF& layout,
                         const StringFormat* format, SizeF* size, int* codepointsFitted = nullptr,
                         int* linesFilled = nullptr) const;

    // Gives write access even through a const Graphics, because a const unique_ptr does not make
    // its target const.
    GraphicsImpl& Impl() const { return *impl_; }  // internal

private:
    // Owned exclusively, which is why Graphics cannot be copied and why its destructor is only
    // declared above.
    std::unique_ptr<GraphicsImpl> impl_;
    mutable Status lastStatus_ = Ok;
};

}  // namespace osui::gfx
