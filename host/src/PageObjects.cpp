#include "PageObjects.h"

#include <chrono>
#include <thread>
#include <utility>

#include "groundwork/Kernel.h"
#include "interfaces/Docvault.h"
#include "interfaces/HostMessages.h"
#include "osui/App.h"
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
      menu_(std::make_unique<CObjectMenuInterface>()) {}

PageObjects::~PageObjects() = default;

bool PageObjects::InsertLink(const std::wstring& kind, RECT bound, const std::wstring& path) {
    IDrawPage* page = engine_ ? engine_->GetCurPage() : nullptr;
    if (!page || !factory_) return false;
    const bool test = kind == L"irstest";
    IGraphicObject* icon = factory_->Create(L"Resource", test ? L"irstest" : L"hypelinks");
    void* res = nullptr;
    if (!icon || icon->GetInterface(L"Resource", &res) != 0) {
        if (icon) icon->Release();
        return false;
    }
    auto* link = static_cast<IGraphicResObject*>(res);
    link->SetName(kind.c_str());
    link->SetResPath(path.c_str());
    link->SetRect(bound.left, bound.top, bound.right, bound.bottom);
    page->AddObject(icon, true);
    repaint_();
    return true;
}

bool PageObjects::InsertCallout(RECT bound, const std::wstring& path) {
    IDrawPage* page = engine_ ? engine_->GetCurPage() : nullptr;
    if (!page || !factory_ || path.empty()) return false;
    IGraphicObject* callout = factory_->Create(L"shape", L"shapehypelinks");
    if (!callout) return false;
    callout->CreateBegin(float(bound.left), float(bound.top));
    callout->CreateMove(float(bound.right), float(bound.bottom));
    callout->CreateEnd(float(bound.right), float(bound.bottom));
    std::wstring link = path;
    callout->DoCommand(GCMD_LINK_SET, link.data(), 0);
    page->AddObject(callout, true);
    callout_ = callout;
    repaint_();
    return true;
}

// The player's worker takes requests every 50 ms of real time here; the wait is only a bound.
bool PageObjects::ToggleCalloutSound(bool expectSounding) {
    if (!callout_) return false;
    callout_->DoCommand(GCMD_GET_COLOUR, nullptr, 0);
    const auto until = std::chrono::steady_clock::now() + kSoundWait;
    while (SoundPlayer::GetInstance()->Sounding() != expectSounding) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    LogUser("WHITEBOARD", "PageObjects", __LINE__, "callout sound %s", expectSounding ? "playing" : "stopped");
    return true;
}

bool PageObjects::ShowMenuFor(POINT page, POINT screen) {
    IDrawPage* current = engine_ ? engine_->GetCurPage() : nullptr;
    int32_t code = 0;
    IGraphicObject* object = current ? current->HitTest(page.x, page.y, &code) : nullptr;
    if (!object) return false;
    tagOBJECTMENUINFO record{screen.x + kMenuGap, screen.y, MenuKindOf(object), object->IsLocked(), 0, 0, 0,
                             object->GetID()};
    record.grouped = object->IsType(L"group") ? 1 : 0;
    Util::Event::RaiseEvent(EVENT_OBJECT_MENU, reinterpret_cast<uintptr_t>(&record), 1);
    return MenuShown();
}

void PageObjects::HideMenu() {
    Util::Event::RaiseEvent(EVENT_OBJECT_MENU, 0, 0);
}

bool PageObjects::MenuShown() const {
    return menu_->GetCurGraphicID() != -1;
}

bool PageObjects::PressMenuButton(int command) {
    const int kind = menu_->CurrentKind();
    if (!MenuShown() || kind < 0 || kind >= kObjectMenuKinds) return false;
    for (CPngButton* button : menu_->Menu(kind).m_lstButtons) {
        if (button->GetDlgCtrlID() != command) continue;
        RECT r{};
        ::GetWindowRect(button->m_hWnd, &r);
        const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        const size_t before = commands_.size();
        osui::DeliverMouseMove(at);
        osui::DeliverMouseButton(osui::MouseButton::Left, true, at);
        osui::PumpUntilIdle();
        osui::DeliverMouseButton(osui::MouseButton::Left, false, at);
        osui::PumpUntilIdle();
        return commands_.size() > before && commands_.back() == WPARAM(command);
    }
    return false;
}

bool PageObjects::OnHostMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_OBJECT_MENU_COMMAND) {
        commands_.push_back(wParam);
        LogUser("WHITEBOARD", "PageObjects", __LINE__, "object menu command %lu", static_cast<unsigned long>(wParam));
        return true;
    }
    if (msg == WM_OBJECT_MENU_KEY) {
        LogUser("WHITEBOARD", "PageObjects", __LINE__, "object menu key %lu %ld", static_cast<unsigned long>(wParam),
                long(lParam));
        return true;
    }
    return false;
}
