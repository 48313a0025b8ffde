/*
 * Keeps the objects of a page in two lists, foreground_ and media_, plus one background object,
 * and answers searches, hit tests and selections over them. The lists hold the references:
 * ClearObjects() releases them, while removing or taking an object passes it to the caller.
 * Loading runs in two steps: Read() takes the page attributes and leaves the context at the
 * element with the objects, then the objects come in through AddObjects(), which may note the zoom
 * they were read at. Write() uses that zoom to bring them back to the stored scale. frontMark is
 * an index into foreground_, so changes to that list have to keep it in step.
 */
#include "PageFront.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "groundwork/Kernel.h"
#include "groundwork/SvgAttr.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/PageCoordinates.h"
#include "osui/Screens.h"

namespace docvault {

namespace {

// Longest title kept by Read(), in characters; the rest is cut off.
constexpr size_t kTitleChars = 63;

// Differs from IsMediaForInsert() in one type: AddObject() puts a videocapture object into media_,
// while InsertObjectAt() and AddObjects() put it into foreground_.
bool IsMediaForAdd(IGraphicObject* o) {
    return o->IsType(L"flash") || o->IsType(L"video") || o->IsType(L"audio") || o->IsType(L"videocapture");
}
bool IsMediaForInsert(IGraphicObject* o) { return o->IsType(L"flash") || o->IsType(L"video") || o->IsType(L"audio"); }

// GetInterface() signals success with 0. Null means the object has no such interface, and callers
// skip it.
IGraphicActive* Active(IGraphicObject* o) {
    void* active = nullptr;
    return o->GetInterface(L"active", &active) == 0 ? static_cast<IGraphicActive*>(active) : nullptr;
}

// The id after `id`, held at INT_MAX (a full page) instead of wrapping.
int32_t NextIdAfter(int32_t id) { return id == INT32_MAX ? INT32_MAX : id + 1; }

// A page size read from a page file: no negative side, nothing past the coordinate limit.
int32_t PageSide(LONG value) { return std::clamp<LONG>(value, 0, kCoordinateLimit); }

bool Contains(const IdList& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The rectangle starts empty, so an object that does not fill it in counts as having no area and
// overlaps nothing.
RECT UpdateRect(IGraphicObject* o) {
    RECT r{0, 0, 0, 0};
    o->GetUpdateRect(&r);
    return r;
}

// Rectangles that only touch share no area: 0 to 10 and 10 to 20 give a width of 0. For squares 0
// to 10 and 5 to 20 on both axes the result is 5 * 5 = 25. The product is taken in 64 bits because
// two large sides would overflow 32.
int64_t OverlapArea(const RECT& a, const RECT& b) {
    const int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// The first entry equal to `from` becomes `to`; false when there is none.
bool ReplaceFirst(IdList& ids, int32_t from, int32_t to) {
    // A later duplicate of the same id keeps its old value.
    auto it = std::find(ids.begin(), ids.end(), from);
    if (it == ids.end()) return false;
    *it = to;
    return true;
}

}  // namespace

CPageFront::CPageFront() { Util::Event::ListenEvent(EVENT_PAGE_FRONT, this); }

CPageFront::~CPageFront() {
    // Listening ends before the lists are torn down, because OnEventNotify() reads foreground_.
    Util::Event::UnlistenEvent(EVENT_PAGE_FRONT, this);
    ClearObjects();
}

intptr_t CPageFront::OnEventNotify(uintptr_t, intptr_t lParam) {
    // A nonzero lParam marks the object that is last at this moment: with five foreground objects
    // the mark is 4. Objects appended later lie above it. Zero, or an empty list, gives -1, which
    // means no mark.
    frontMark = lParam ? static_cast<int32_t>(foreground_.size()) - 1 : -1;
    return 0;
}

// The counter stops at INT_MAX: an object that asks for a new id then is refused.
bool CPageFront::GiveId(IGraphicObject* object, bool newId) {
    // Without newId the object keeps the id it has and the counter does not move.
    if (!newId) return true;
    if (maxGid == INT32_MAX) return false;
    // maxGid is the next id to give, not the highest one used: at 7 the object gets 7 and the
    // counter goes to 8.
    object->SetID(maxGid++);
    return true;
}

int32_t CPageFront::AddObject(IGraphicObject* object, bool newId) {
    // On 0 the object was not stored and remains with the caller. On 1 the list holds it and
    // ClearObjects() will release it.
    if (!object || !GiveId(object, newId)) return 0;
    (IsMediaForAdd(object) ? media_ : foreground_).push_back(object);
    return 1;
}

// The answer 1 means the object was placed behind the index-th one. An insertion at the front or
// the end answers 0, so 0 must not be read as a refusal.
int32_t CPageFront::InsertObjectAt(int32_t index, IGraphicObject* object, bool newId) {
    if (!object || !GiveId(object, newId)) return 0;
    const bool isMedia = IsMediaForInsert(object);
    GraphicObjectList& list = isMedia ? media_ : foreground_;
    // Keeps frontMark on its object when the list grows at or below it. Inserting behind position
    // 2 with the mark at 2 moves the mark to 3, so the new object also stays below the front
    // video. Media insertions do not count, since the mark indexes foreground_ only.
    auto moveMark = [&](size_t at) {
        if (!isMedia && frontMark >= 0 && (static_cast<int32_t>(at) <= frontMark || at == 0)) ++frontMark;
    };
    if (index < 0 || list.empty()) {
        moveMark(0);
        list.insert(list.begin(), object);
        return 0;
    }
    // The new object ends up above the mark, so the mark needs no change.
    if (index >= static_cast<int32_t>(list.size())) {
        list.push_back(object);
        return 0;
    }
    // Right after the index-th object that is not shown as a player.
    int32_t seen = -1;
    // Index and list position differ once players are present. With A, a player P and C, index 1
    // means C, and the new object lands at position 3.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->GetPlayerMode()) continue;
        if (++seen == index) {
            moveMark(i);
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, object);
            return 1;
        }
    }
    return 0;
}

int32_t CPageFront::AddObjects(const GraphicObjectList& objects) {
    // Done for objects that come from the page file; Read() clears objectsRead_ to allow it again.
    // The larger ratio counts: a page stored as 800 by 600 and now 1600 by 900 gives 2 and 1.5, so
    // the zoom is 2. A stored side of 0 yields infinity or no number, and the check below turns
    // that into 1.
    if (TakesReadObjects()) {
        objectsRead_ = true;
        const float zoom = std::max(float(width) / float(storedWidth), float(height) / float(storedHeight));
        objectZoom = std::isfinite(zoom) && zoom > 0 ? zoom : 1.0f;
    }
    for (IGraphicObject* object : objects) {
        if (!object) continue;
        // Keeps the counter above the ids that arrive: an object with id 12 at a counter of 10
        // sets it to 13, so GiveId() does not hand out 12 again.
        if (object->GetID() >= maxGid) maxGid = NextIdAfter(object->GetID());
        (IsMediaForInsert(object) ? media_ : foreground_).push_back(object);
    }
    return 1;
}

// The object is not released; the caller takes over the reference.
IGraphicObject* CPageFront::RemoveObject(int32_t id) {
    for (size_t i = 0; i < foreground_.size(); ++i) {
        if (foreground_[i]->GetID() != id) continue;
        IGraphicObject* object = foreground_[i];
        // Removing at or below the mark shifts it down: with the mark at 3, removing index 1 gives
        // 2, still the same object. Removing the marked object moves the mark to the one below,
        // and removing index 0 with the mark at 0 switches it off.
        if (frontMark >= 0 && static_cast<int32_t>(i) <= frontMark) --frontMark;
        foreground_.erase(foreground_.begin() + static_cast<std::ptrdiff_t>(i));
        return object;
    }
    auto it = std::find_if(media_.begin(), media_.end(), [id](IGraphicObject* o) { return o->GetID() == id; });
    if (it == media_.end()) return nullptr;
    IGraphicObject* object = *it;
    media_.erase(it);
    return object;
}

IGraphicObject* CPageFront::FindObject(int32_t id) const {
    // Foreground comes first, so it wins if a media object has the same id.
    for (const GraphicObjectList* list : {&foreground_, &media_})
        for (IGraphicObject* o : *list)
            if (o->GetID() == id) return o;
    return nullptr;
}

// Looks at foreground_ only. The answer 0 stands for the first object as well as for no match, so
// FindObject() is the way to test whether an id exists.
int32_t CPageFront::GetObjectIndex(int32_t id) const {
    for (size_t i = 0; i < foreground_.size(); ++i)
        if (foreground_[i]->GetID() == id) return static_cast<int32_t>(i);
    return 0;
}

// maxGid is left alone, so ids given out earlier are not used again after the page is emptied.
void CPageFront::ClearObjects() {
    for (GraphicObjectList* list : {&foreground_, &media_}) {
        for (IGraphicObject* o : *list) o->Release();
        list->clear();
    }
    if (background_) background_->Release();
    background_ = nullptr;
}

// Tests flag 0x40, which EraseInRect() requires as well. The pointers put into the list are
// borrowed; the page still holds the objects.
void CPageFront::GetMarkedObjects(GraphicObjectList* out, bool skipLocked) const {
    for (IGraphicObject* o : foreground_)
        if ((o->GetFlags() & 0x40) && !(skipLocked && o->IsLocked())) out->push_back(o);
}

void CPageFront::GetAllObjects(GraphicObjectList* out, bool skipLocked) const {
    for (IGraphicObject* o : foreground_)
        if (!(skipLocked && o->IsLocked())) out->push_back(o);
    for (IGraphicObject* o : media_) {
        if (skipLocked && o->IsLocked()) continue;
        // Goes before everything in the list, including what the caller had put there.
        if (o->IsType(L"videocapture"))
            out->insert(out->begin(), o);
        else
            out->push_back(o);
    }
}

// Runs from the bottom to the top. With foreground A, B, C, a videocapture K, a video V and the
// mark at 1, the result is K, A, B, V, C; without a mark it is K, A, B, C, V.
void CPageFront::GetDrawOrder(GraphicObjectList* out) const {
    out->reserve(out->size() + foreground_.size() + media_.size());
    for (IGraphicObject* o : media_)
        if (o->IsType(L"videocapture")) out->insert(out->begin(), o);
    IGraphicObject* frontVideo = nullptr;
    // The loop has no break on purpose of the result: the last video in media_ is the one shown at
    // the mark.
    if (frontMark >= 0)
        for (IGraphicObject* o : media_)
            if (o->IsType(L"video")) frontVideo = o;
    const bool showFront = frontVideo && frontMark < static_cast<int32_t>(foreground_.size());
    for (size_t i = 0; i < foreground_.size(); ++i) {
        out->push_back(foreground_[i]);
        if (showFront && static_cast<int32_t>(i) == frontMark) out->push_back(frontVideo);
    }
    for (IGraphicObject* o : media_) {
        if (o->IsType(L"videocapture")) continue;
        // With a mark set, videos are left out here, or the front video would appear twice.
        if (frontMark >= 0 && o->IsType(L"video")) continue;
        out->push_back(o);
    }
}

int32_t CPageFront::TakeForegroundObjects(GraphicObjectList* out) {
    // The references move to the caller's list; clearing foreground_ without a release is what
    // hands them over.
    out->insert(out->end(), foreground_.begin(), foreground_.end());
    foreground_.clear();
    // An active mark goes to 0 and not to -1, so it stays switched on while the list is empty.
    if (frontMark >= 0) frontMark = 0;
    return 1;
}

// Path and tag must both match, and a null path is compared as an empty one. Media objects without
// the active interface are passed over.
int32_t CPageFront::HasMediaObject(const wchar_t* path, int32_t value) const {
    for (IGraphicObject* o : media_)
        if (IGraphicActive* active = Active(o))
            if (active->GetMediaPath() == (path ? path : L"") && active->GetMediaTag() == value) return 1;
    return 0;
}

IGraphicObject* CPageFront::HitTestMedia(int32_t x, int32_t y, int32_t* code) const {
    // Runs backwards because later objects lie on top, so the topmost hit is returned.
    for (auto it = media_.rbegin(); it != media_.rend(); ++it) {
        if ((*it)->GetPlayerMode()) continue;
        if (const int32_t hit = (*it)->HitTest(x, y, 0)) {
            if (code) *code = hit;
            return *it;
        }
    }
    if (code) *code = 0;
    return nullptr;
}

// A handle or menu-bar hit (above HIT_BODY) of the lowest object wins; otherwise the topmost object hit;
// otherwise a book body anywhere answers HIT_BOOK_BODY with no object. One pass from the bottom gives all
// three: a page full of strokes asks every object once instead of twice.
IGraphicObject* CPageFront::HitTest(int32_t x, int32_t y, int32_t* code) const {
    // Media objects are asked before the foreground. A miss has already set the code to 0, which
    // is why it is set again at the end.
    if (IGraphicObject* media = HitTestMedia(x, y, code)) return media;
    IGraphicObject* topmost = nullptr;
    int32_t topmostHit = 0;
    bool bookBody = false;
    for (IGraphicObject* o : foreground_) {
        if (o->GetPlayerMode()) continue;
        const int32_t hit = o->HitTest(x, y, 0);
        if (hit > HIT_BODY) {
            if (code) *code = hit;
            return o;
        }
        if (hit == HIT_BOOK_BODY) {
            bookBody = true;
        } else if (hit) {
            // Overwritten by each higher object that is hit, so the last one left is the topmost.
            topmost = o;
            topmostHit = hit;
        }
    }
    if (code) *code = topmost ? topmostHit : bookBody ? HIT_BOOK_BODY : 0;
    return topmost;
}

int32_t CPageFront::SelectObjectsInRect(const RECT& rect, IFocusMgr* visitor) const {
    for (IGraphicObject* o : foreground_) {
        if (o->GetPlayerMode() || o->IsLocked() || o->IsType(L"videocapture") || o->IsEditMode()) continue;
        const RECT own = UpdateRect(o);
        // An object is selected when more than half of its own area lies in the rectangle. For 10
        // by 10 the area is 100: an overlap of 50 is not enough, 51 is. An object with no area is
        // not selected.
        const int64_t area = int64_t{own.right - own.left} * (own.bottom - own.top);
        if (OverlapArea(own, rect) > area / 2 && visitor) visitor->AddFocus(o);
    }
    return 0;
}

int32_t CPageFront::EnumObjectsInRect(const RECT& rect, IFocusMgr* visitor, int32_t start) const {
    int32_t count = 0;
    // A negative start counts as 0. The start is a position in foreground_, while the result is a
    // number of matches, so one cannot be passed on as the other.
    for (size_t i = static_cast<size_t>(std::max(start, 0)); i < foreground_.size(); ++i) {
        IGraphicObject* o = foreground_[i];
        if (o->GetPlayerMode() || OverlapArea(UpdateRect(o), rect) == 0 || o->IsCategory(L"pen")) continue;
        // The visitor is optional; without one the method only counts.
        if (visitor) visitor->AddFocus(o);
        ++count;
    }
    return count;
}

int32_t CPageFront::EraseInRect(const RECT& rect, IdList* ids) const {
    // The command takes a pointer that is not const, so the objects get a copy of the caller's
    // rectangle.
    RECT area = rect;
    // The order of the tests matters: the command runs on an object even if its id is already
    // listed, and only the listing is skipped. Ids present before the call also make the answer 1.
    for (IGraphicObject* o : foreground_)
        if ((o->GetFlags() & 0x40) && o->DoCommand(GCMD_ERASE_RECT, nullptr, reinterpret_cast<intptr_t>(&area)) &&
            !Contains(*ids, o->GetID()))
            ids->push_back(o->GetID());
    return ids->empty() ? 0 : 1;
}

// Bit 1 clones everything except the listed ids, bit 2 only the listed ones, and bit 1 wins if
// both are set. For ids 3 and 9 and objects 3 and 4, mode 1 clones 4, while mode 2 clones 3 and
// leaves 9 in the list as not found. The clones belong to the caller, and the result also counts
// entries the list held before.
int32_t CPageFront::CloneObjects(GraphicObjectList* out, IdList* ids, int32_t mode) const {
    for (const GraphicObjectList* list : {&foreground_, &media_})
        for (IGraphicObject* o : *list) {
            bool take = false;
            if (mode & 1) {
                take = !Contains(*ids, o->GetID());
            } else if (mode & 2) {
                auto it = std::find(ids->begin(), ids->end(), o->GetID());
                take = it != ids->end();
                if (take) ids->erase(it);
            }
            if (IGraphicObject* clone = take ? o->Clone() : nullptr) out->push_back(clone);
        }
    return static_cast<int32_t>(out->size());
}

int32_t CPageFront::ReplaceTestPageID(int32_t newId, int32_t oldId) const {
    for (IGraphicObject* o : foreground_) {
        void* res = nullptr;
        if (!o->IsType(L"irstest") || o->GetInterface(L"Resource", &res) != 0 || !res) continue;
        auto* test = static_cast<IGraphicResObject*>(res);
        // Content pages are tried before answer pages, and the method ends with the first
        // replacement, so one call changes one entry of one test.
        IdList content, answers;
        test->GetContentPages(content);
        if (ReplaceFirst(content, oldId, newId)) {
            test->SetContentPages(content);
            return 1;
        }
        test->GetAnswerPages(answers);
        if (ReplaceFirst(answers, oldId, newId)) {
            test->SetAnswerPages(answers);
            return 1;
        }
    }
    return 0;
}

int32_t CPageFront::IsLastObject(int32_t id) const {
    // With fewer than two objects the question is not decided and the answer is -1, even if the
    // only object has this id; callers must not treat the result as a plain yes or no.
    if (foreground_.size() < 2) return -1;
    return foreground_.back()->GetID() == id ? 1 : 0;
}

void CPageFront::RemoveByInputId(int32_t input) {
    std::erase_if(foreground_, [input](IGraphicObject* o) { return !o->IsLocked() && o->GetInputId() == input; });
}

void CPageFront::SetPageBackground(IGraphicObject* object) {
    if (!object || !object->IsType(L"graphicpagebg")) return;
    // Setting the same object again must not release it, since it stays in use. An object of
    // another type is ignored above and remains with the caller.
    if (background_ && background_ != object) background_->Release();
    background_ = object;
}

void CPageFront::CollectAttachments(IFileSystem* fs) const {
    if (!fs) return;
    StringList paths;
    for (IGraphicObject* o : foreground_) o->CollectAttachments(paths);
    for (IGraphicObject* o : media_) o->CollectAttachments(paths);  // the media objects' files too
    if (background_) background_->CollectAttachments(paths);
    for (const std::wstring& path : paths) fs->AddAttachment(path.c_str());
}

// An object read at a zoom goes into the document's form at the scale it was read at: a copy zoomed
// back, so the object held keeps its place.
void CPageFront::WriteObject(IGraphicObject* object, SvgIoContext* context, bool documentForm) const {
    // Objects are written as they are when the page has no stored size or was read at its own
    // scale. Otherwise a zoom of 2 is undone by a factor of 0.5.
    if (!documentForm || storedWidth <= 0 || objectZoom == 1.0f) {
        object->WriteSvg(context);
        return;
    }
    if (IGraphicObject* copy = object->Clone()) {
        copy->Zoom(1.0f / objectZoom);
        copy->WriteSvg(context);
        copy->Release();
        return;
    }
    // Used when no clone could be made. The two zoom calls belong together, or the object on the
    // page would stay at the stored scale.
    object->Zoom(1.0f / objectZoom);
    object->WriteSvg(context);
    object->Zoom(objectZoom);
}

int32_t CPageFront::Write(SvgIoContext* context, bool documentForm) {
    IXmlStream* xml = context->stream;
    const XmlNode page = context->element;
    xml->SetAttributeInt(page, L"version", 2000, true);
    XmlNode objects = page;
    // The document form carries the size from the file, matching the objects that WriteObject()
    // scales back; otherwise the current size is written.
    const bool ownSize = documentForm && storedWidth > 0 && storedHeight > 0;
    // With mode flag 0x10 the page attributes, title and background are left out and the objects
    // go directly under the given element.
    if (!(context->modeFlags & 0x10)) {
        xml->SetAttributeInt(page, L"width", ownSize ? storedWidth : width, true);
        xml->SetAttributeInt(page, L"height", ownSize ? storedHeight : height, true);
        std::wstring format;
        if (!FormatID2PageFormat(formatId, format)) format = L"btx";
        xml->SetAttribute(page, L"format", format.c_str(), true);
        xml->SetAttributeInt(page, L"left-margin", leftMargin, true);
        xml->SetAttributeInt(page, L"top-margin", topMargin, true);
        xml->SetAttributeInt(page, L"right-margin", rightMargin, true);
        xml->SetAttributeInt(page, L"bottom-margin", bottomMargin, true);
        // Title and foreground group are looked up before they are added, so writing into an
        // element that has them does not create a second one.
        XmlNode titleElement = xml->SelectNode(page, L"title");
        if (!titleElement) titleElement = xml->AddChild(page, L"title", nullptr);
        if (titleElement) xml->SetText(titleElement, title.c_str());
        if (background_) WriteObject(background_, context, documentForm);
        // Set again because the background was written through the same context, which may have
        // moved the element.
        context->element = page;
        objects = xml->FindChildByAttr(page, L"class", L"foreground");
        if (!objects) objects = xml->AddChild(page, L"g", nullptr);
        xml->SetAttribute(objects, L"class", L"foreground", true);
        xml->SetAttributeInt(page, L"max-gid", maxGid, true);
        xml->SetAttributeInt(page, L"offstage", offstage, true);
    }
    context->element = objects;
    // Objects with flag 0x200 are not stored; Clone() leaves them out too. Media objects are
    // written without this test.
    for (IGraphicObject* o : foreground_)
        if (!(o->GetFlags() & 0x200)) WriteObject(o, context, documentForm);
    for (IGraphicObject* o : media_) WriteObject(o, context, documentForm);
    // Gives the context back to the caller at the page element, where it stood on entry.
    context->element = page;
    return 1;
}

int32_t CPageFront::Read(SvgIoContext* context) {
    IXmlStream* xml = context->stream;
    const XmlNode page = context->element;
    LONG value = 0;
    // A page without a version counts as 10000, not as the 2000 that Write() puts there.
    context->version = xml->GetAttributeLong(page, L"version", value, 10000) ? value : 10000;
    // A missing side falls back to the screen size, while one that is present is limited by
    // PageSide().
    width = xml->GetAttributeLong(page, L"width", value, 0) ? PageSide(value) : GetSystemMetrics(SM_CXSCREEN);
    height = xml->GetAttributeLong(page, L"height", value, 0) ? PageSide(value) : GetSystemMetrics(SM_CYSCREEN);
    // Taken after limits and fallbacks, so a freshly read page has equal stored and current sizes
    // and a zoom of 1. A later change of width or height is what makes them differ.
    storedWidth = width;
    storedHeight = height;
    objectZoom = 1.0f;
    objectsRead_ = false;
    std::wstring text;
    int format = 0;
    formatId = xml->GetAttributeBstr(page, L"format", text) && PageFormat2FormatID(text.c_str(), format) ? format : 0;
    leftMargin = xml->GetAttributeLong(page, L"left-margin", value, 0) ? ClampPixel(value) : 0;
    topMargin = xml->GetAttributeLong(page, L"top-margin", value, 0) ? ClampPixel(value) : 0;
    rightMargin = xml->GetAttributeLong(page, L"right-margin", value, 0) ? ClampPixel(value) : 0;
    bottomMargin = xml->GetAttributeLong(page, L"bottom-margin", value, 0) ? ClampPixel(value) : 0;
    title.clear();
    if (XmlNode titleElement = xml->SelectNode(page, L"title")) {
        xml->GetTextString(titleElement, title);
        // Second way to get the text, tried only when the first one gave nothing.
        if (title.empty()) {
            wchar_t buffer[kXmlBufferChars] = {};
            xml->GetText(titleElement, buffer);
            title = buffer;
        }
    }
    if (title.size() > kTitleChars) title.resize(kTitleChars);
    XmlNode objects = xml->FindChildByAttr(page, L"class", L"foreground");
    hasObjectsElement = objects ? 1 : 0;
    // A negative or missing counter becomes 0; AddObjects() then raises it above the ids of the
    // objects read.
    maxGid = xml->GetAttributeLong(page, L"max-gid", value, 0) ? std::max<LONG>(value, 0) : 0;
    offstage = xml->GetAttributeLong(page, L"offstage", value, 0) ? value : 0;
    IKernelService* factory = nullptr;
    // If the service is not available, the factory already in the context stays as it was.
    if (Util::Kernel::GetService(SERVICE_GRAPHIC_FACTORY, &factory) == 0 && factory)
        context->factory = static_cast<IGraphicFactory*>(factory);
    context->element = objects ? objects : page;  // where the caller reads the objects from
    return 1;
}

// The copy owns clones of the background and foreground objects, not shared references. Media
// objects, title and margins are not carried over. The stored size and the zoom are, so the copy
// can still be written at the scale of the file.
CPageFront* CPageFront::Clone() const {
    auto* copy = new CPageFront;
    copy->width = width;
    copy->height = height;
    copy->storedWidth = storedWidth;
    copy->storedHeight = storedHeight;
    copy->objectZoom = objectZoom;
    copy->objectsRead_ = objectsRead_;
    copy->maxGid = maxGid;
    copy->formatId = formatId;
    copy->frontMark = frontMark;
    if (background_) copy->background_ = background_->Clone();
    for (IGraphicObject* o : foreground_) {
        if (o->GetFlags() & 0x200) continue;
        IGraphicObject* clone = o->Clone();
        if (!clone) continue;
        copy->foreground_.push_back(clone);
        // Listeners receive the clone together with its source, once the clone is in the list.
        if (o->IsType(L"irstest"))
            Util::Event::RaiseEvent(EVENT_EDIT_STATE, reinterpret_cast<WPARAM>(clone), reinterpret_cast<LPARAM>(o));
    }
    return copy;
}

}  // namespace docvault
