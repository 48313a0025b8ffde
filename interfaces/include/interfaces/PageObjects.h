/*
 * Defines the contract through which the rest of the program handles page objects without knowing
 * their concrete classes. IGraphicFactory makes an object from a category and a type name,
 * IGraphicObject carries the operations common to the kinds, and its GetInterface leads on to the
 * narrower interfaces for resources, groups, text and media. Hit codes, command ids and plain
 * records carry the details between caller and object. Virtual calls go by position, so the slot
 * numbers beside the methods, the enum values and the record layouts have to match on both sides
 * of the interface.
 */
#pragma once
// The page object interface, its secondary interfaces of the object model, the object factory
// service, and the records and numbers they exchange.
#include <cstddef>
#include <cstdint>
#include <string>

#include "interfaces/DrawConfig.h"
#include "interfaces/DrawContext.h"
#include "interfaces/IKernelService.h"
#include "interfaces/IXml.h"
#include "interfaces/ObjectLists.h"
#include "osui/GfxTypes.h"
#include "osui/Types.h"

// Declared ahead because SvgIoContext holds a pointer to the factory long before the class itself
// is defined at the end.
class IGraphicFactory;
// Only a pointer to this record passes through SetSound, so the name is enough here. Code that
// fills or reads one needs PenShape.h, where the 2048-byte layout is defined.
struct ShapeLinkRecord;

// Answer of GetStyle/SetStyle for a property name the kind does not know.
inline constexpr int32_t kNoStyleValue = -999999999;

// The numbers cross the interface as plain int32_t results of HitTest. HIT_NONE is 0, so a result
// can be tested as a condition, but the values are not contiguous: 138, 139 and 146, for instance,
// have no name. Compare against the names instead of assuming a dense range.
enum HitTestCode : int32_t {
    HIT_NONE = 0,
    HIT_BOOK_BODY = 1,  // a book page's own hit answer
    HIT_BODY = 101,
    HIT_ROTATE = 102,
    HIT_RESIZE = 103,
    HIT_SHAPE_POINT = 105,  // end or angle handle of a line, arc or triangle
    HIT_SHORTCUT = 107,
    HIT_SHORTCUT_AREA = 112,
    // A range test from HIT_CAMERA_FIRST to HIT_CAMERA_LAST covers the 14 codes 118 to 131 and
    // misses 154. Code that wants the whole set of camera buttons has to test HIT_CAMERA_154 as
    // well.
    HIT_CAMERA_FIRST = 118,  // 118 to 131 and 154: document-camera buttons
    HIT_CAMERA_LAST = 131,
    HIT_BAR_A_MALE_VOICE = 132,
    HIT_BAR_A_FEMALE_VOICE = 133,
    HIT_BAR_A_TRANSLATE = 134,
    HIT_BAR_A_LOCK = 135,
    HIT_BAR_A_DELETE = 136,
    HIT_BAR_A_137 = 137,
    HIT_BAR_B_COPY = 140,
    HIT_BAR_B_141 = 141,
    HIT_BAR_B_ORDER = 142,
    HIT_BAR_B_DELETE = 143,
    HIT_BAR_B_MIRROR = 144,
    HIT_BAR_B_LOCK = 145,
    HIT_BAR_B_LINK = 147,
    HIT_BAR_B_GROUP = 148,
    HIT_LINK_SHAPE_POINT = 150,
    HIT_CAMERA_154 = 154,
};

// Codes of IGraphicObject::DoCommand.
enum GraphicCommandId : int32_t {
    // The value is 0, so a zeroed command code is not a neutral one: a link shape takes it as a
    // request to set its link.
    GCMD_LINK_SET = 0,    // link shape: data a text, extra 100 for a page jump
    // The same number means two things, depending on the object that receives it. Check the
    // object's kind before sending 1, because a link shape is activated by it where a pen answers
    // with its colour.
    GCMD_GET_COLOUR = 1,  // pens; on a link shape: activate
    GCMD_GET_WIDTH = 3,
    GCMD_VIDEO_103 = 103,
    GCMD_ADD_STROKE = 256,
    GCMD_GET_LAST_STROKE = 257,
    GCMD_SET_PEN_STYLE = 258,
    // The rectangle travels in the pointer-sized extra argument and not in data. This works
    // because extra is an intptr_t; narrowing it to int32_t on the way would cut the address on a
    // 64-bit build.
    GCMD_ERASE_RECT = 260,  // extra: a RECT*
    GCMD_ARC_296 = 296,
    GCMD_ARC_297 = 297,
    GCMD_MEDIA_353 = 353,
    GCMD_MEDIA_354 = 354,
    GCMD_MEDIA_PLAY = 385,
    GCMD_MEDIA_PAUSE = 386,
    GCMD_MEDIA_STOP = 387,
    GCMD_MEDIA_PLAY_388 = 388,
    GCMD_MEDIA_HIDE = 389,
    GCMD_MEDIA_RESUME = 390,
    GCMD_MEDIA_SET_PARENT = 391,
    GCMD_MEDIA_CREATE_PLAYER = 392,
    GCMD_MEDIA_DESTROY_PLAYER = 393,
    GCMD_MEDIA_SAVE_FRAME = 400,
    GCMD_MEDIA_VIDEO_AREA = 401,
    GCMD_MEDIA_DRAW_FRAME = 402,
    GCMD_MEDIA_SET_OFFSET = 512,
    GCMD_MEDIA_SET_ZOOM = 513,
};

// Group modes of IGraphicObject::SetGroupMode.
enum GroupMode : int32_t {
    // The values are 0 and 2, with no name for 1, so the mode is not a yes/no flag: comparing it
    // with 1 matches neither named mode.
    GROUP_MODE_SELECTION = 0,
    GROUP_MODE_USER = 2,
};

// Kinds of IGraphicObject::SetHostCallback; one module-wide callback of each.
enum HostCallbackKind : int32_t {
    // The kind tells the receiver which of the function types below the untyped pointer has to be
    // cast back to. The compiler cannot check the pairing, so a function passed under the wrong
    // kind would be called with the wrong arguments.
    HOST_CALLBACK_PATH_RESOLVER = 0,
    HOST_CALLBACK_OBJECT_CREATOR = 1,
    HOST_CALLBACK_VIEW = 2,
};
using PathResolverFn = int32_t (*)(const wchar_t* path, std::wstring& out, int32_t resourceCode,
                                   int32_t flag);
using ObjectCreatorFn = IGraphicObject* (*)(const wchar_t* category, const wchar_t* type);
using ViewWindowFn = HWND (*)();

// A link attached to an object; copied whole.
struct ShortcutInfo {
    // The kind decides how path is to be read: as a file link for 3, as an attachment for 4, and
    // as raw text for other values. A reader therefore has to look at kind before treating path as
    // a file name.
    int32_t kind;  // 3 file link, 4 attachment, other: raw text
    char16_t path[260];
    int32_t wholeObject;  // 0: a 20x20 icon is the link; 1: the whole object, while focused
    int32_t ownerValue1;
    int32_t ownerValue2;
};
// 4 bytes of kind, 260 units of 2 bytes (520) and three more 4-byte integers give 4 + 520 + 12 =
// 536. Using char16_t keeps the units at 2 bytes even where wchar_t has 4, which would make the
// record 1056 bytes long.
static_assert(sizeof(ShortcutInfo) == 536);
// The total alone would not notice two fields of equal size changing places, so the offsets are
// pinned too: path follows kind at 4, and wholeObject follows the path at 4 + 520 = 524.
static_assert(offsetof(ShortcutInfo, path) == 4 && offsetof(ShortcutInfo, wholeObject) == 524);

// A link area attached to an object; copied whole.
struct ShortcutAreaInfo {
    int32_t owner[130];
    int32_t areaMode;  // 0: a 20x20 icon is the area; 1: the whole object
};
// 130 owner integers and areaMode make 131 fields of 4 bytes, 524 in all, with no padding between
// them.
static_assert(sizeof(ShortcutAreaInfo) == 131 * 4);

// The page background record of IGraphicObject::SetBackground/GetBackground.
struct PageBgInfo {
    // The struct has no destructor and its implicit copy duplicates only the pointer. Two copies
    // therefore share one buffer, and just one of them may release it. The field also has no
    // default, so a record declared without braces starts with an indeterminate path; initialise
    // it with {} to get null.
    char16_t* path;  // buffer of 260 units, or null: no picture; a record given out owns its buffer
    int32_t imageWidth;
    int32_t imageHeight;
    // Alpha is in the top byte: 0xFF000000 is alpha 255 with red, green and blue 0, an opaque
    // black. Of the numeric fields this is the only one with a default of its own.
    uint32_t colour = 0xFF000000;  // ARGB
    std::wstring text;
    int32_t bgType;  // 100: the page with the two button zones (a book page)
};
using PageBackgroundRecord = PageBgInfo;
using PageBackgroundInfo = PageBgInfo;
// Compare bgType with this constant to recognise a book page, the kind whose own body hit is
// HIT_BOOK_BODY and not HIT_BODY.
inline constexpr int32_t kBookPageBgType = 100;

// What WriteSvg and ReadSvg work through.
struct SvgIoContext {
    IXmlStream* stream;
    // The field changes its role with the direction. When writing, an object adds its own element
    // below this one; when reading, this already is the object's element. A container that passes
    // the context on to its children has to set the field to suit each child and direction.
    XmlNode element;      // WriteSvg: the parent element; ReadSvg: the object's own element
    // Because the backslash is already there, a relative file name can be appended directly;
    // adding another separator would double it.
    std::wstring folder;  // document folder, ending in a backslash
    int32_t version;      // the file's "version"
    // A combination of SvgModeFlag bits, to be tested with & and not with ==. For example, 10 is 2
    // + 8: record objects are left out and paths are resolved, while common attributes are still
    // handled.
    uint32_t modeFlags;
    IGraphicFactory* factory;  // makes the objects of command records
};
enum SvgModeFlag : uint32_t {
    SVG_MODE_NO_RECORD_OBJECTS = 2,  // delete and ungroup records leave out their objects
    // The answer comes from the callback installed as HOST_CALLBACK_PATH_RESOLVER, so that
    // callback has to be in place before a document is read with this bit set.
    SVG_MODE_RESOLVE_PATHS = 8,      // paths read are replaced by the path resolver's answer
    SVG_MODE_SKIP_COMMON = 256,      // text kinds skip the common attributes
};

// Frame style of a text object, copied whole.
struct TextFrameStyle {
    // The two bits are independent: 0x21 asks for both frame line and fill, 0x20 for the fill
    // alone, and 0 for neither. The colours, dash style and width have to be read together with
    // these bits.
    int32_t flags;  // 0x01 frame line, 0x20 filled background
    uint32_t strokeColor;
    uint32_t fillColor;
    int32_t dashStyle;
    float strokeWidth;
};
// Five fields of 4 bytes each, without padding, so the struct can be copied as one block.
static_assert(sizeof(TextFrameStyle) == 20);

// Record of WM_VIDEO_FRAME, owned by the video object.
struct VideoFrameInfo {
    int32_t kind;  // 1
    RECT frame;
    float progress;  // 0 to 1; 1.0 at the end of the stream
};

// The base class takes slots 0 and 1, so the methods here start at 2. Adding, removing or
// reordering one shifts those after it, and separately built callers would then reach the wrong
// method without an error; the reserved and duplicate slots have to stay for the same reason.
// GetInterface answers 0 for success, so its result must not be tested as a boolean. An
// implementer should convert to the exact interface type before storing through its void**, as a
// secondary base can lie at a different address from the object.
class IGraphicObject : public IKernelService {
public:
    // slots 0, 1: Init, Release
    virtual int32_t GetInterface(const wchar_t* name, void** out) = 0;    // 2: 0 found, 1 not
    virtual void SetID(int32_t id) = 0;                                   // 3
    virtual int32_t GetID() = 0;                                          // 4
    virtual void GetCategory(std::wstring& out) = 0;                      // 5
    virtual int32_t IsCategory(const wchar_t* name) = 0;                  // 6
    virtual void GetType(std::wstring& out) = 0;                          // 7
    virtual int32_t Flip(int32_t fx, int32_t fy) = 0;                     // 8
    virtual void GetFlip(int32_t* x, int32_t* y) = 0;                     // 9
    virtual void Rotate(float degrees) = 0;                               // 10
    // Takes a pivot of the caller's choice as its first two arguments, where Rotate has only the
    // angle; ScaleAbout and ScaleBy differ in the same way.
    virtual void RotateAbout(float px, float py, float degrees) = 0;      // 11
    virtual float GetAngle() = 0;                                         // 12
    virtual void GetScale(float* sx, float* sy) = 0;                      // 13
    virtual void ScaleBy(float fx, float fy) = 0;                         // 14
    virtual void ResizeBy(float dx, float dy) = 0;                        // 15
    virtual void ScaleAbout(float px, float py, float fx, float fy) = 0;  // 16
    virtual void ToggleFullScreen() = 0;                                  // 17
    virtual void CreateBegin(float x, float y) = 0;                       // 18
    virtual void CreateMove(float x, float y) = 0;                        // 19
    virtual void CreateEnd(float x, float y) = 0;                         // 20
    virtual void RecalcBound() = 0;                                       // 21
    // Properties go by name, and a kind that does not know the name answers kNoStyleValue. Compare
    // with that constant before using the result, since 0 and negative numbers can be ordinary
    // values.
    virtual int32_t SetStyle(const wchar_t* name, int32_t value) = 0;     // 22
    virtual int32_t GetStyle(const wchar_t* name) = 0;                    // 23
    virtual uint32_t GetFlags() = 0;                                      // 24
    virtual RECT* GetBound(RECT* out, int32_t flag) = 0;                  // 25
    virtual RECT* GetUpdateRect(RECT* out) = 0;                           // 26
    virtual void MoveBy(float dx, float dy) = 0;                          // 27
    // Takes whole pixels, unlike MoveBy and the creation calls, which take floats. Fractional
    // positions have to be converted before the test.
    virtual int32_t HitTest(int32_t x, int32_t y, int32_t flag) = 0;      // 28: HitTestCode
    virtual RECT* GetSelectionRect(RECT* out) = 0;                        // 29
    virtual void SetEditMode(int32_t on) = 0;                             // 30
    virtual void DrawSelection(osui::gfx::Graphics* g, const RECT* clip, int32_t flag) = 0;     // 31
    // The meaning of data and extra depends on code, and the compiler checks neither. Look up the
    // note beside the command id before sending one, and keep a record passed by pointer alive for
    // the whole call.
    virtual int32_t DoCommand(int32_t code, void* data, intptr_t extra) = 0;                    // 32
    virtual void GetCreateRect(RECT* out) = 0;                                                  // 33
    virtual int32_t GetPlayerMode() = 0;                                                        // 34
    virtual void SetPlayerMode(int32_t mode) = 0;                                               // 35
    virtual IGraphicObject* Clone() = 0;                                                        // 36
    virtual int32_t IsType(const wchar_t* name) = 0;                                            // 37
    virtual void SetLocked(int32_t locked) = 0;                                                 // 38
    virtual int32_t IsLocked() = 0;                                                             // 39
    virtual void RedrawCreating(HDC target, HDC background, const RECT* clip, float zoom) = 0;  // 40
    virtual void Draw(osui::gfx::Graphics* g, const RECT* clip, int32_t antialias) = 0;         // 41
    virtual void SetUserData(int32_t value) = 0;                                                // 42
    virtual int32_t GetUserData() = 0;                                                          // 43
    virtual void GetOffset(float* x, float* y) = 0;                                             // 44
    virtual void DrawToCache(osui::gfx::Graphics* g, CachedDrawContext* context) = 0;           // 45
    // Shares one context type with ReadSvg, but here element is the parent to write below, so a
    // context prepared for reading cannot simply be reused.
    virtual int32_t WriteSvg(SvgIoContext* context) = 0;                                        // 46
    virtual int32_t ReadSvg(SvgIoContext* context) = 0;                                         // 47
    // No buffer length is passed, so the caller has to provide room for the longest path the
    // object can hold.
    virtual int32_t GetSound(char16_t* buffer, int32_t shortPath) = 0;                          // 48
    virtual int32_t SetSound(const ShapeLinkRecord* record) = 0;                                // 49
    virtual int32_t StopSound() = 0;                                                            // 50
    virtual int32_t CollectAttachments(StringList& list) = 0;                                   // 51
    virtual void SetGroupMode(int32_t mode) = 0;                                                // 52
    virtual int32_t GetGroupMode() = 0;                                                         // 53
    virtual void SetRealGroup(int32_t on) = 0;                                                  // 54
    virtual int32_t GetRealGroup() = 0;                                                         // 55
    virtual void SetFlag0x200(int32_t ignored) = 0;                                             // 56
    virtual void OnMenuCommand(int32_t buttonId, int32_t unused1, int32_t unused2) = 0;         // 57
    virtual void UpdateMenuState() = 0;                                                         // 58
    virtual int32_t QueryAlwaysTrue(int32_t a, int32_t b) = 0;                                  // 59
    virtual int32_t SetShortcut(const ShortcutInfo* info) = 0;          // 60: null deletes
    // Success is non-zero here, the reverse of GetInterface, where 0 means found. Leave the record
    // unused when the answer is 0.
    virtual int32_t GetShortcut(ShortcutInfo* out) = 0;                 // 61: 0 when none
    virtual int32_t SetShortcutArea(const ShortcutAreaInfo* info) = 0;  // 62
    virtual int32_t GetShortcutArea(ShortcutAreaInfo* out) = 0;         // 63
    // Has its own place in the table although it does the same as slot 38. Dropping it as a
    // duplicate would move the methods from 65 on up by one.
    virtual void SetLockedAlt(int32_t locked) = 0;                      // 64: body of 38
    virtual int32_t IsLockedAlt() = 0;                                  // 65: body of 39
    virtual void SetOwnerFlag(int32_t value) = 0;                       // 66
    virtual int32_t GetOwnerFlag() = 0;                                 // 67
    virtual void SetOwnerValue(int32_t value) = 0;                      // 68
    virtual int32_t GetOwnerValue() = 0;                                // 69
    virtual void SetRotateEnable(int32_t on) = 0;                       // 70
    virtual void SetResizeEnable(int32_t on) = 0;                       // 71
    virtual void SetRotateHandle(int32_t on) = 0;                       // 72
    virtual int32_t SetBackground(const PageBgInfo* record) = 0;        // 73
    // The record filled here owns its path buffer, and nothing in PageBgInfo frees it, so the
    // caller has to release it. Reusing one record for a second call without doing so would lose
    // the first buffer.
    virtual int32_t GetBackground(PageBgInfo* record) = 0;              // 74
    virtual void SetInputId(int32_t input) = 0;                         // 75
    virtual int32_t GetInputId() = 0;                                   // 76
    virtual void ClearInputId() = 0;                                    // 77
    virtual void SetDrawConfig(const tagDrawConfig* config) = 0;        // 78
    virtual void SetPageRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;  // 79
    // Objects take a finite factor above 0, the condition IsZoomFactor tests; a negative one would
    // turn the page over.
    virtual void Zoom(float factor) = 0;                                                     // 80
    virtual void SetRefSize(int32_t cx, int32_t cy) = 0;                                     // 81
    virtual void SetBackgroundLinkA(void* value) = 0;                                        // 82
    virtual void ReservedFourArgs(int32_t a, int32_t b, int32_t c, int32_t d) = 0;           // 83
    virtual void SetBackgroundLinkB(intptr_t value) = 0;                                     // 84
    // The callback is kept once for the module, not for the object it is set through. Setting a
    // kind again on another object therefore changes it for the others too.
    virtual void SetHostCallback(void* function, int32_t kind) = 0;                          // 85
    virtual int32_t IsEditMode() = 0;                                                        // 86
    virtual void SetModuleValue(int32_t value) = 0;            // 87: current page key
    virtual void ApplyTransform(osui::gfx::Graphics* g) = 0;   // 88
    virtual int32_t HitTestHandles(int32_t x, int32_t y) = 0;  // 89

protected:
    // Protected and not virtual: outside code cannot delete an object through this pointer, and
    // the attempt does not compile. Lifetime is handled through the interface's own Release.
    ~IGraphicObject() = default;
};

// What a question object (category "irstest") holds of its test, for the response system.
struct QuestionTestInfo {
    std::wstring testId;
    std::wstring courseName;
    std::wstring limitTime;
    std::wstring modelAnswer;
    float score = 0;
};

// Secondary interface "Resource".
class IGraphicResObject {
public:
    // This interface does not derive from IKernelService, so its slot 0 is an ordinary method and
    // it has no Release of its own. Casting an IGraphicObject pointer to it by force would call
    // Init here; it has to be got through GetInterface.
    virtual int32_t SetResPath(const wchar_t* path) = 0;                                    // 0
    virtual int32_t GetResPath(std::wstring& out) = 0;                                      // 1
    virtual int32_t SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;  // 2
    virtual int32_t GetRect(RECT* out) = 0;                                                 // 3
    virtual int32_t SetName(const wchar_t* name) = 0;                                       // 4
    virtual int32_t GetName(std::wstring& out) = 0;                                         // 5
    virtual int32_t LoadTestXml(const wchar_t* xml) = 0;                                    // 6
    virtual void SetContentPages(const IdList& ids) = 0;                                    // 7
    virtual void SetAnswerPages(const IdList& ids) = 0;                                     // 8
    virtual void AddContentPage(int32_t id) = 0;                                            // 9
    virtual void AddAnswerPage(int32_t id) = 0;                                             // 10
    virtual void GetContentPages(IdList& out) = 0;                                          // 11
    virtual void GetAnswerPages(IdList& out) = 0;                                           // 12
    // The question's test record: 1 when the object is a question and `out` is filled, else 0.
    virtual int32_t GetTestInfo(QuestionTestInfo& out) = 0;  // 13
    // Stores the key the data store gave the question's test: 1 when stored, else 0.
    virtual int32_t SetTestId(const wchar_t* id) = 0;  // 14

protected:
    ~IGraphicResObject() = default;
};

// Secondary interface "group".
class IGraphicGroup {
public:
    virtual int32_t AddObjects(const GraphicObjectList& objects) = 0;        // 0
    virtual int32_t GetObjects(GraphicObjectList& out, int32_t detach) = 0;  // 1
    // Delivers two results: the leaf ids through the list and the count as return value. A 0 here
    // is therefore a count and not the success code that GetInterface uses.
    virtual int32_t Ungroup(IdList& leafIds) = 0;                            // 2: the count

protected:
    ~IGraphicGroup() = default;
};

// Secondary interface "text".
class IGraphicText {
public:
    virtual int32_t SetText(const wchar_t* text) = 0;               // 0
    virtual int32_t GetText(std::wstring& out) = 0;                 // 1
    virtual int32_t SetXml(const wchar_t* fragment) = 0;            // 2
    // Keeps slot 3 occupied so that SetTextStyle stays at 4 and the methods after it keep their
    // places.
    virtual int32_t Reserved3() = 0;                                // 3: answers 1
    virtual int32_t SetTextStyle(const TextFrameStyle* style) = 0;  // 4
    virtual int32_t GetTextStyle(TextFrameStyle* out) = 0;          // 5
    virtual RECT* GetEditRect(RECT* out) = 0;                       // 6
    virtual void SetEditRect(const RECT* rect) = 0;                 // 7

protected:
    ~IGraphicText() = default;
};

// Secondary interface "active" of the media objects and the document camera.
class IGraphicActive {
public:
    virtual int32_t SetMediaPath(const wchar_t* path) = 0;                                        // 0
    // Returns the string by value, so caller and implementer need the same standard library and
    // the same heap: the text may be allocated on one side and freed on the other.
    virtual std::wstring GetMediaPath() = 0;                                                      // 1
    virtual int32_t SetMediaTag(int32_t tag) = 0;                                                 // 2
    virtual int32_t GetMediaTag() = 0;                                                            // 3
    virtual int32_t SetPlayRect(const RECT* rect) = 0;                                            // 4
    virtual int32_t GetPlayRect(RECT* out) = 0;                                                   // 5
    virtual int32_t SetParent(HWND parent) = 0;                                                   // 6
    virtual int32_t Play(intptr_t option) = 0;                                                    // 7
    virtual int32_t Pause() = 0;                                                                  // 8
    virtual int32_t Stop() = 0;                                                                   // 9
    virtual int32_t Activate(int32_t play, int32_t pageKey) = 0;                                  // 10
    virtual int32_t Reserved11(int32_t ignored) = 0;                                              // 11
    virtual int32_t CreatePlayer(intptr_t option) = 0;                                            // 12
    virtual int32_t DestroyPlayer() = 0;                                                          // 13
    virtual int32_t Reserved14(int32_t ignored) = 0;                                              // 14
    virtual int32_t SetOffset(int32_t x, int32_t y) = 0;                                          // 15
    virtual int32_t SetZoom(float zoom) = 0;                                                      // 16
    virtual int32_t IsPlaying() = 0;                                                              // 17
    virtual int32_t Close() = 0;                                                                  // 18
    virtual int32_t SetWindowRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;  // 19
    virtual int32_t DrawContent(osui::gfx::Graphics* g) = 0;                                      // 20
    virtual int32_t IsVideoOpen() = 0;                                                            // 21
    virtual int32_t OnHostCommand(int32_t code, void* function, void* userData) = 0;              // 22

protected:
    ~IGraphicActive() = default;
};

// The object factory service (SERVICE_GRAPHIC_FACTORY).
class IGraphicFactory : public IKernelService {
public:
    // Has the same parameters and result as ObjectCreatorFn, the host's object creator callback,
    // so a change to one signature has to be made in the other.
    virtual IGraphicObject* Create(const wchar_t* category, const wchar_t* type) = 0;  // 2
    virtual IGraphicObject* CreatePen(const wchar_t* type) = 0;                        // 3
    virtual IGraphicObject* CreateShape(const wchar_t* type) = 0;                      // 4

protected:
    ~IGraphicFactory() = default;
};
