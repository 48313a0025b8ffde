/*
 * Puts link icons and sound callouts on the current page, shows the object menu for what lies
 * under a right click, and edits the selection by word. A right click finds the object by its
 * drawn pixels and raises an event with a record for the menu; the chosen command comes back as a
 * host message, which OnHostMessage logs and runs through RunMenuCommand, the path Edit shares for
 * several words. Objects are passed on by id and looked up again on the current page, with -1 for
 * none. Gesture steps arrive separately, through the event listener registered for the object's
 * lifetime.
 */
#include "PageObjects.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <utility>

#include "groundwork/Kernel.h"
#include "hubcore/Hubcore.h"
#include "interfaces/EventChannels.h"
#include "interfaces/Docvault.h"
#include "interfaces/HostMessages.h"
#include "osui/App.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "pagemodel/SoundPlayer.h"
#include "tracebook/Tracebook.h"
#include "widgetry/ObjectMenu.h"

namespace {

constexpr int kMenuGap = 12;  // the menu stands a little right of the point clicked
constexpr auto kSoundWait = std::chrono::seconds(10);

// The menu kind of an object: groups 2, texts 1 (reading and translation), icons 3, others 0.
int MenuKindOf(IGraphicObject* object) {
    if (object->IsType(L"group")) return 2;
    if (object->IsType(L"text")) return 1;
    if (object->IsType(L"hypelinks") || object->IsType(L"irstest")) return 3;
    return 0;
}

}  // namespace

PageObjects::PageObjects(IKernelCenter* engine, IGraphicFactory* factory, std::function<void()> repaint)
    : engine_(engine),
      factory_(factory),
      repaint_(std::move(repaint)),
      menu_(std::make_unique<CObjectMenuInterface>()) {
    // The channel keeps this object's address, so the destructor must take it out again; the menu
    // already exists by now, as members are made first.
    Util::Event::ListenEvent(EVENT_HOST_REQUEST, this);
}

// Runs before the members are destroyed, so no request reaches a half-destroyed object.
PageObjects::~PageObjects() { Util::Event::UnlistenEvent(EVENT_HOST_REQUEST, this); }

namespace {

// Turns are packed as degrees and minutes (30.30 is 30.5 degrees).
float UnpackedDegrees(float packed) {
    // Truncation goes toward zero, so the minutes keep the sign of the degrees: -30.30 gives -30 -
    // 0.30 * 100 / 60 = -30.5.
    const float degrees = std::trunc(packed);
    return degrees + (packed - degrees) * 100.0f / 60.0f;
}

}  // namespace

intptr_t PageObjects::OnEventNotify(uintptr_t wParam, intptr_t lParam) {
    if (wParam != kHostRequestGesture || !lParam) return 0;
    // Takes ownership before the engine is tested, so the record is freed on every way out from
    // here. Events of another kind are left alone above, since their lParam need not be such a
    // record.
    std::unique_ptr<tagGESTUREINFO> step(reinterpret_cast<tagGESTUREINFO*>(lParam));
    if (!engine_) return 0;
    FocusTransformInfo info{step->key, step->dx, step->dy, step->scaleX, step->scaleY, UnpackedDegrees(step->angle)};
    engine_->TransformFocus(0, &info);
    return 0;
}

// Only the first object counts when several are selected; without an engine focus or a selection
// the answer is -1.
int32_t PageObjects::SelectedId() const {
    IFocusMgr* focus = hubcore::GetFocus(engine_, 0);
    IGraphicObject* first = focus ? focus->GetFirst() : nullptr;
    return first ? first->GetID() : -1;
}

// Goes back through the id and the current page rather than handing out the focus's own pointer.
IGraphicObject* PageObjects::Selected() const {
    const int32_t id = SelectedId();
    IDrawPage* page = engine_ && id >= 0 ? engine_->GetCurPage() : nullptr;
    return page ? page->FindObject(id) : nullptr;
}

// The object is found by id when the command runs, as it may have been deleted since the menu came
// up; a missing object or an id of -1 does nothing and gives false.
bool PageObjects::RunMenuCommand(int command, int32_t id) {
    IDrawPage* page = engine_ ? engine_->GetCurPage() : nullptr;
    IGraphicObject* object = page && id >= 0 ? page->FindObject(id) : nullptr;
    if (!object) return false;
    int32_t done = 0;
    switch (command) {
        // Copying is the one command whose success the engine reports back; the others count as
        // done once called.
        case OBJECT_MENU_COPY: engine_->Copy(id, &done); return done == 1;
        case OBJECT_MENU_CLONE: engine_->Duplicate(id); return true;
        case OBJECT_MENU_TOP:
            // A toggle: the last object of the page is the top-most, so it goes to the bottom, and
            // any other comes to the top.
            if (page->IsLastObject(id) == 1)
                engine_->SendToBottom(id);
            else
                engine_->BringToTop(id);
            return true;
        case OBJECT_MENU_DELETE: engine_->DeleteObject(id); return true;
        case OBJECT_MENU_LOCK: engine_->LockObject(id); return true;
        case OBJECT_MENU_MIRROR: engine_->MirrorCopy(id, -1, 0); return true;
        case OBJECT_MENU_GROUP:
            // Another toggle: a group a person made is dissolved, anything else is grouped.
            if (object->GetGroupMode() == GROUP_MODE_USER)
                engine_->Ungroup(id);
            else
                engine_->Group(id);
            return true;
        default: return false;
    }
}

bool PageObjects::Edit(const std::string& what) {
    if (!engine_ || !engine_->GetCurPage()) return false;
    // These act on the page, so they come before the test for a selection.
    if (what == "paste") return engine_->Paste(), true;
    if (what == "deleteall") return engine_->DeleteAll(), true;
    static const std::pair<const char*, int> kWords[] = {
        {"copy", OBJECT_MENU_COPY},     {"duplicate", OBJECT_MENU_CLONE}, {"delete", OBJECT_MENU_DELETE},
        {"lock", OBJECT_MENU_LOCK},     {"mirror", OBJECT_MENU_MIRROR},  {"group", OBJECT_MENU_GROUP},
        {"ungroup", OBJECT_MENU_GROUP}, {"top", OBJECT_MENU_TOP},        {"bottom", OBJECT_MENU_TOP}};
    const int32_t id = SelectedId();
    IGraphicObject* object = id >= 0 ? engine_->GetCurPage()->FindObject(id) : nullptr;
    if (!object) return false;
    // "top" and "bottom" call the engine directly because the menu's command toggles: through it,
    // "top" on an object already top-most would send it to the bottom.
    if (what == "top") return engine_->BringToTop(id), true;
    if (what == "bottom") return engine_->SendToBottom(id), true;
    // Both words map to the one toggling command, so the state is tested first. "group" needs a
    // selection that is already a group object but not yet a person's group; "ungroup" needs a
    // person's group.
    if (what == "group" && (!object->IsType(L"group") || object->GetGroupMode() == GROUP_MODE_USER)) return false;
    if (what == "ungroup" && object->GetGroupMode() != GROUP_MODE_USER) return false;
    for (const auto& [word, command] : kWords)
        if (what == word) return RunMenuCommand(command, id);
    return false;
}

bool PageObjects::InsertLink(const std::wstring& kind, RECT bound, const std::wstring& path) {
    IDrawPage* page = engine_ ? engine_->GetCurPage() : nullptr;
    if (!page || !factory_) return false;
    // Only the test icon has an object type of its own; the other kinds share "hypelinks" and
    // differ by the name set below.
    const bool test = kind == L"irstest";
    IGraphicObject* icon = factory_->Create(L"Resource", test ? L"irstest" : L"hypelinks");
    void* res = nullptr;
    // Until AddObject the icon belongs to this function, so it is released when it has no resource
    // interface.
    if (!icon || icon->GetInterface(L"Resource", &res) != 0) {
        if (icon) icon->Release();
        return false;
    }
    auto* link = static_cast<IGraphicResObject*>(res);
    link->SetName(kind.c_str());
    // A test icon with an empty path takes the other branch, like the links.
    if (test && !path.empty())
        link->LoadTestXml(path.c_str());
    else
        link->SetResPath(path.c_str());
    link->SetRect(bound.left, bound.top, bound.right, bound.bottom);
    page->AddObject(icon, true);
    repaint_();
    return true;
}

bool PageObjects::InsertCallout(RECT bound, const std::wstring& path) {
    IDrawPage* page = engine_ ? engine_->GetCurPage() : nullptr;
    // Unlike a link icon, a callout is refused without a path.
    if (!page || !factory_ || path.empty()) return false;
    IGraphicObject* callout = factory_->Create(L"shape", L"shapehypelinks");
    if (!callout) return false;
    // The shape is built as if drawn by hand: pressed at the top left corner, dragged to the
    // bottom right and released there.
    callout->CreateBegin(float(bound.left), float(bound.top));
    callout->CreateMove(float(bound.right), float(bound.bottom));
    callout->CreateEnd(float(bound.right), float(bound.bottom));
    // DoCommand takes a writable pointer, hence the local copy of the constant path.
    std::wstring link = path;
    callout->DoCommand(GCMD_LINK_SET, link.data(), 0);
    page->AddObject(callout, true);
    // Only the latest callout is remembered, for ToggleCalloutSound; the page owns it.
    callout_ = callout;
    repaint_();
    return true;
}

// The player's worker takes requests every 50 ms of real time here; the wait is only a bound.
bool PageObjects::ToggleCalloutSound(bool expectSounding) {
    if (!callout_) return false;
    // Stands for the click on the callout. Its result is not used; the player's own state tells
    // whether the sound has started or stopped.
    callout_->DoCommand(GCMD_GET_COLOUR, nullptr, 0);
    const auto until = std::chrono::steady_clock::now() + kSoundWait;
    // Looks every 5 ms, for at most ten seconds, and blocks this thread without pumping messages.
    while (SoundPlayer::GetInstance()->Sounding() != expectSounding) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    LogUser("WHITEBOARD", "PageObjects", __LINE__, "callout sound %s", expectSounding ? "playing" : "stopped");
    return true;
}

namespace {

// Whether the object shows anything near the point: a stroke's ink, a text's glyphs, a picture's pixels.
// Its bound holds much empty page (a slide's text frame spans the slide), which a right click means as
// the page, as the eraser cuts only where the ink is.
constexpr int kReach = 6;

bool ShowsNear(IGraphicObject* object, POINT at) {
    // A 13 by 13 picture with the point in its middle pixel (6, 6).
    osui::gfx::Bitmap spot(2 * kReach + 1, 2 * kReach + 1);
    {
        // The inner block ends the Graphics before the pixels are read, so the drawing is complete
        // by then.
        osui::gfx::Graphics g(&spot);
        // For the point (100, 50) the page shifts by (-94, -44), which puts that point on pixel
        // (6, 6).
        g.TranslateTransform(float(kReach - at.x), float(kReach - at.y));
        object->Draw(&g, nullptr, 0);
    }
    for (int y = 0; y <= 2 * kReach; ++y)
        for (int x = 0; x <= 2 * kReach; ++x) {
            osui::gfx::Color colour;
            spot.GetPixel(x, y, &colour);
            // Any trace of ink counts, even a half transparent edge; this relies on the picture
            // starting fully transparent.
            if (colour.GetA() != 0) return true;
        }
    return false;
}

// The top-most object of the page that shows something near the point; none on empty page.
IGraphicObject* ShownAt(IDrawPage* page, POINT at) {
    GraphicObjectList objects;
    page->GetForegroundObjects(&objects);
    // Walked backwards, since later objects lie over earlier ones.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        RECT area{0, 0, 0, 0};
        (*it)->GetUpdateRect(&area);
        // A cheap test that spares drawing objects far away. The bound is widened by the same
        // reach: one from 100 to 200 takes x from 94 to 205.
        const bool inside = at.x >= area.left - kReach && at.x < area.right + kReach && at.y >= area.top - kReach &&
                            at.y < area.bottom + kReach;
        if (inside && ShowsNear(*it, at)) return *it;
    }
    return nullptr;
}

}  // namespace

bool PageObjects::ShowMenuFor(POINT page, POINT screen) {
    IDrawPage* current = engine_ ? engine_->GetCurPage() : nullptr;
    IGraphicObject* object = current ? ShownAt(current, page) : nullptr;
    if (!object) return false;
    // The record lives on the stack, so it is valid only while RaiseEvent runs. Whether the menu
    // came up is read from the menu itself right afterwards.
    tagOBJECTMENUINFO record{screen.x + kMenuGap, screen.y, MenuKindOf(object), object->IsLocked(), 0, 0, 0,
                             object->GetID()};
    record.grouped = object->IsType(L"group") ? 1 : 0;
    Util::Event::RaiseEvent(EVENT_OBJECT_MENU, reinterpret_cast<uintptr_t>(&record), 1);
    return MenuShown();
}

void PageObjects::HideMenu() {
    // The showing event's channel again, this time without a record and with 0.
    Util::Event::RaiseEvent(EVENT_OBJECT_MENU, 0, 0);
}

bool PageObjects::MenuShown() const {
    // The menu's object id doubles as its shown state: -1 means no menu is up.
    return menu_->GetCurGraphicID() != -1;
}

bool PageObjects::MenuFocused() const {
    const int kind = menu_->CurrentKind();
    // The kind is used as an index into the menus, so it is checked against their number first.
    if (!MenuShown() || kind < 0 || kind >= kObjectMenuKinds) return false;
    const HWND strip = menu_->Menu(kind).m_hWnd, focus = GetFocus();
    // The focus may be on the strip or on one of the buttons inside it.
    return focus && (focus == strip || IsChild(strip, focus));
}

// Goes through mouse input at the button's place on the screen rather than a direct message, so
// the whole way from click to host command is exercised.
bool PageObjects::PressMenuButton(int command) {
    const int kind = menu_->CurrentKind();
    if (!MenuShown() || kind < 0 || kind >= kObjectMenuKinds) return false;
    for (CPngButton* button : menu_->Menu(kind).m_lstButtons) {
        if (button->GetDlgCtrlID() != command) continue;
        RECT r{};
        ::GetWindowRect(button->m_hWnd, &r);
        // The button's centre: edges at 100 and 132 give 116.
        const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        // The same command may have been logged by an earlier click, so only an entry added after
        // this point counts.
        const size_t before = commands_.size();
        osui::DeliverMouseMove(at);
        osui::DeliverMouseButton(osui::MouseButton::Left, true, at);
        // Press and release are each worked off before going on; OnHostMessage adds the command to
        // commands_ during this pumping.
        osui::PumpUntilIdle();
        osui::DeliverMouseButton(osui::MouseButton::Left, false, at);
        osui::PumpUntilIdle();
        return commands_.size() > before && commands_.back() == WPARAM(command);
    }
    return false;
}

bool PageObjects::OnHostMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_OBJECT_MENU_COMMAND) {
        // Recorded before the command runs, and the result of RunMenuCommand is dropped, so
        // PressMenuButton tells that the command arrived, not that it succeeded.
        commands_.push_back(wParam);
        LogUser("WHITEBOARD", "PageObjects", __LINE__, "object menu command %lu", static_cast<unsigned long>(wParam));
        RunMenuCommand(int(wParam), menu_->GetCurGraphicID());
        return true;
    }
    // Keys are logged and taken as handled, but change nothing on the page.
    if (msg == WM_OBJECT_MENU_KEY) {
        LogUser("WHITEBOARD", "PageObjects", __LINE__, "object menu key %lu %ld", static_cast<unsigned long>(wParam),
                long(lParam));
        return true;
    }
    return false;
}
