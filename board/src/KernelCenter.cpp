#include "KernelCenter.h"

#include <string>

#include "CommandApply.h"
#include "Rects.h"
#include "Replay.h"
#include "Selection.h"
#include "groundwork/Kernel.h"
#include "groundwork/Property.h"
#include "interfaces/HostMessages.h"
#include "oscore/Library.h"
#include "osui/Clipboard.h"
#include "osui/App.h"
#include "osui/Messages.h"
#include "osui/Window.h"

namespace {

constexpr wchar_t kClipboardFormatName[] = L"Quillray_Formate";

template <typename T>
T* LookUpService(ULONG id) {
    IKernelService* service = nullptr;
    Util::Kernel::GetService(id, &service);
    return static_cast<T*>(service);
}

}  // namespace

CKernelCenter::CKernelCenter() : clipboard_(RegisterClipboardFormatW(kClipboardFormatName)) {
    commandFactory_ = LookUpService<ICommandFactory>(SERVICE_COMMAND_FACTORY);
    factory_ = LookUpService<IGraphicFactory>(SERVICE_GRAPHIC_FACTORY);
    replay_ = std::make_unique<ReplayController>();
    replay_->engine = this;
}

CKernelCenter::~CKernelCenter() {
    // The replay's thread may still be finishing through this engine (its last page done, it ends the
    // replay here): it is ended and joined while the controller is still reachable, then the rest goes.
    if (replay_) replay_->StopThread();
    replay_.reset();
    for (auto& [input, command] : pending_)
        if (command) command->Release();
}

int32_t CKernelCenter::SetDrawProperty(tagDrawConfig* config) {
    config_ = config;
    hubcore::Context().drawConfig = config;
    return 1;
}

KernelContext* CKernelCenter::SetView(HWND view) {
    mediaWindow_ = nullptr;
    view_ = view;
    hubcore::Context().view = view;
    return &hubcore::Context();
}

void CKernelCenter::SetCallback(void* function, int32_t kind) {
    if (kind == KERNEL_CALLBACK_FILE) {
        fileCallback_ = function;
        hubcore::SetModuleFileCallback(function);
    } else if (kind == KERNEL_CALLBACK_HOST) {
        hostCallback_ = reinterpret_cast<KernelHostCallback>(function);
    }
}

POINT* CKernelCenter::GetScrollOffset(POINT* out) {
    if (out) *out = POINT{originX_, originY_};
    return out;
}

void CKernelCenter::SetBackgroundData(void* data) {
    IGraphicObject* background = page_ ? page_->GetPageBackground() : nullptr;
    if (background) background->SetBackgroundLinkA(data);
}

int32_t CKernelCenter::SetCurPage(IDrawPage* page, const RECT* view, IDrawPage* previous, IDrawPage* next) {
    EndEdit();
    DropHeldInput();
    ForgetTurnImages();
    if (view) viewRect_ = *view;
    page_ = page;
    if (!page) return 0;
    if (page->IsPrepared()) {
        page->ClearObjects();
        page->SetPrepared(0);
    }
    KernelContext& context = hubcore::Context();
    float zoom = shownZoom_;  // kept when the page cannot be fitted
    hubcore::BindPageToView(page, &zoom, context, &viewRect_);
    LoadPageRecords(zoom);
    SIZE size{0, 0};
    page->GetSize(&size);
    std::lock_guard lock(bufferLock_);
    EnsureViewBuffers(size.cx, size.cy);
    if (viewBuffer_ && snapshotBuffer_) {
        originX_ = ((viewRect_.right - viewRect_.left) - size.cx) / 2;
        originY_ = ((viewRect_.bottom - viewRect_.top) - size.cy) / 2;
        shownZoom_ = zoom;
        CopyBuffer(context.viewBuffer.get(), viewBuffer_.get(), nullptr);
        CopyBuffer(viewBuffer_.get(), snapshotBuffer_.get(), nullptr);
        page->MakeSnapshot(viewBuffer_->GetSafeHdc(), size.cx, size.cy);
        if (!page->IsMarked()) {
            canUndo_ = page->HasUndo() != 0;
            canRedo_ = page->HasRedo() != 0;
            Util::Event::RaiseEvent(EVENT_DOCUMENT, PAGE_EVENT_SET, page->GetPageID());
        }
        PageBgInfo record{};
        page->GetBackground(&record);
        if (hubcore::InputModeOf(config_) == hubcore::INPUT_MODE_HAND && record.bgType == kBookPageBgType)
            PostMessage(osui::GetHostWindow(), WM_HOST_COMMAND, HOST_CMD_PAGE_SHOWN, 0);
        delete[] record.path;
        if (customWidth_ < 1)
            Redraw(nullptr);
        else
            GrowViewBuffers(customWidth_, customHeight_);
        PrepareTurnImages(previous, next);
        context.page = page;
    }
    return 0;
}

int32_t CKernelCenter::PreparePage(IDrawPage* page, const RECT* view, int32_t raise) {
    if (!page || !page->IsPrepared()) return 1;
    page->ClearObjects();
    page->SetPrepared(0);
    SIZE before{0, 0};
    page->GetSize(&before);
    KernelContext& context = hubcore::Context();
    IDrawPage* shown = context.page;
    float zoom = shownZoom_;
    const int32_t result = hubcore::BindPageToView(page, &zoom, context, view ? view : &viewRect_);
    context.page = shown;
    if (!page->IsMarked() && raise) Util::Event::RaiseEvent(EVENT_DOCUMENT, PAGE_EVENT_SET, page->GetPageID());
    page->SetSize(before.cx, before.cy);
    page->SetPrepared(1);
    return result;
}

int32_t CKernelCenter::ReadPageObjects(IDrawPage* page) {
    if (!page) return 1;
    KernelContext& context = hubcore::Context();
    IDrawPage* shown = context.page;
    context.page = page;
    const int32_t result = hubcore::LoadPageObjects(context, 1.0f);
    context.page = shown;
    return result;
}

void CKernelCenter::SetShowMode(int32_t flag) {
    hubcore::NotifyMedia(3, nullptr);
    Util::Property::SetShowMode(flag ? SHOW_MODE_0 : SHOW_MODE_1);
    RenderPage(nullptr);
    Redraw(nullptr);
    RaisePageChanged();
}

IFocusMgr* CKernelCenter::FocusAtPoint(int32_t x, int32_t y) {
    for (auto& focus : focusList_) {
        int32_t code = 0;
        if (focus->HitTest(x, y, &code)) return focus.get();
    }
    return nullptr;
}

void CKernelCenter::RefreshFocus() {
    for (auto it = focusList_.begin(); it != focusList_.end();) {
        if (!(*it)->NoDrivingInputs()) {
            ++it;
            continue;
        }
        const RECT frame = hubcore::FrameArea((*it)->GetFocusRect(nullptr));
        (*it)->ClearFocus();
        it = focusList_.erase(it);
        if (!hubcore::IsEmptyRect(frame)) {
            RenderPage(&frame);
            Redraw(&frame);
        }
        Util::Event::RaiseEvent(EVENT_OBJECT_MENU, 0, 0);
    }
    Util::Event::RaiseEvent(EVENT_OBJECT_MENU, 0, 0);
}

// The selections go before their temporary groups are dissolved: a selection must never hold an object
// that is gone.
void CKernelCenter::ClearFocus(int32_t redraw) {
    EndSelectionDrags();
    RECT all{0, 0, 0, 0};
    for (auto& focus : focusList_) {
        all = hubcore::UnionRects(all, hubcore::FrameArea(focus->GetFocusRect(nullptr)));
        focus->ClearFocus();
    }
    focusList_.clear();
    all = hubcore::UnionRects(all, DissolveTemporaryGroups());
    for (const auto& [input, track] : tracks_) RemoveGestureInput(input);
    tracks_.clear();
    // The frames' area is painted again from the objects (a selection moved since the snapshot was taken,
    // so the snapshot may show the old place), and the snapshot takes it.
    if (!hubcore::IsEmptyRect(all)) {
        RenderPage(&all);
        {
            std::lock_guard lock(bufferLock_);
            CopyBuffer(viewBuffer_.get(), snapshotBuffer_.get(), &all);
        }
        if (redraw) Redraw(&all);
    }
    Util::Event::RaiseEvent(EVENT_OBJECT_MENU, 0, 0);
}

// A page change drops what pointers still hold on the page shown so far: their selections, drags and
// pending commands, so that no later move or release acts on that page from this one. Nothing is painted
// and the old page is only touched when a selection held it (the host may have freed it otherwise).
void CKernelCenter::DropHeldInput() {
    const bool selected = !focusList_.empty();
    for (auto& focus : focusList_) focus->ClearFocus();
    focusList_.clear();
    if (selected) DissolveTemporaryGroups();
    groupOrders_.clear();  // ids of the page left
    for (const auto& [input, track] : tracks_) RemoveGestureInput(input);
    tracks_.clear();
    std::vector<int32_t> inputs;
    for (const auto& [input, command] : pending_) inputs.push_back(input);
    for (int32_t input : inputs) DropPending(input);
    DropHand();
}

// The last made goes first, so that each finds the page as its group left it. A locked one stays a group
// and keeps its order for when it is unlocked.
RECT CKernelCenter::DissolveTemporaryGroups() {
    RECT moved{0, 0, 0, 0};
    std::vector<std::pair<int32_t, IdList>> locked;
    for (auto it = groupOrders_.rbegin(); it != groupOrders_.rend(); ++it) {
        IGraphicObject* group = page_ ? page_->FindObject(it->first) : nullptr;
        if (!hubcore::IsSelectionGroup(group)) continue;
        if (group->IsLocked())
            locked.insert(locked.begin(), std::move(*it));
        else
            hubcore::DissolveToPlaces(page_, it->first, hubcore::PlacesAmong(page_, it->second, group), &moved);
    }
    groupOrders_ = std::move(locked);
    hubcore::DissolveGroups(page_, false);  // groups no band made
    return moved;
}

std::optional<hubcore::PlaceMap> CKernelCenter::MemberPlacesOf(int32_t groupId) {
    for (const auto& [id, order] : groupOrders_)
        if (id == groupId) return hubcore::PlacesAmong(page_, order, page_ ? page_->FindObject(id) : nullptr);
    return std::nullopt;
}

void CKernelCenter::RaisePageChanged() {
    if (page_) Util::Event::RaiseEvent(EVENT_DOCUMENT, PAGE_EVENT_CHANGED, page_->GetPageID());
}

void CKernelCenter::RaiseEditState() { Util::Event::RaiseEvent(EVENT_EDIT_STATE, 0, 0); }

void CKernelCenter::CallHost(int32_t code, intptr_t a, intptr_t b) {
    if (hostCallback_) hostCallback_(code, a, b);
}

namespace hubcore {

IKernelCenter* NewKernelCenter() { return new CKernelCenter; }
void DestroyKernelCenter(IKernelCenter* engine) { delete static_cast<CKernelCenter*>(engine); }
CViewMemDC* GetViewBuffer(IKernelCenter* engine) {
    return engine ? static_cast<CKernelCenter*>(engine)->ViewBuffer() : nullptr;
}

void SetCommandFactory(IKernelCenter* engine, ICommandFactory* factory) {
    if (engine) static_cast<CKernelCenter*>(engine)->UseCommandFactory(factory);
}

int32_t OpenShortcut(IKernelCenter* engine, IGraphicObject* object) {
    return engine ? static_cast<CKernelCenter*>(engine)->OpenShortcut(object) : 1;
}

void ShowObjectMenu(IKernelCenter* engine, IFocusMgr* focus) {
    if (engine) static_cast<CKernelCenter*>(engine)->ShowObjectMenu(focus);
}

IFocusMgr* GetFocus(IKernelCenter* engine, size_t index) {
    return engine ? static_cast<CKernelCenter*>(engine)->FocusAt(index) : nullptr;
}

InputMode InputModeOf(const tagDrawConfig* config) {
    if (!config) return INPUT_MODE_NONE;
    const std::wstring& type = config->drawType;
    if (type == L"pen" || type == L"shape")
        return config->drawSubType == L"smart-pen" ? INPUT_MODE_SMART_PEN : INPUT_MODE_DRAW;
    if (type == L"gesture") return INPUT_MODE_GESTURE;
    if (type == L"erase") return INPUT_MODE_ERASE;
    if (type == L"text") return INPUT_MODE_TEXT;
    if (type == L"Flood") return INPUT_MODE_FILL;
    if (type == L"shapehypelinks") return INPUT_MODE_LINK_SHAPE;
    if (type == L"hand") return INPUT_MODE_HAND;
    return INPUT_MODE_NONE;
}

}  // namespace hubcore

namespace {

// Stands for the document-level interface that only needs to be present.
class CKernelDocument final : public IKernelService {
public:
    LONG Init() override { return 0; }
    void Release() override {}
};

// Objects of the module factory live as long as the library: Release does nothing, and the library's end
// frees them.
struct MadeObjects {
    std::vector<std::unique_ptr<CKernelCenter>> engines;
    std::vector<std::unique_ptr<CKernelDocument>> documents;
};
MadeObjects& Made() {
    static MadeObjects made;
    return made;
}

}  // namespace

extern "C" WB_EXPORT IKernelService* CreateClassInstance(const wchar_t* className) {
    if (!className) return nullptr;
    const std::wstring name = className;
    if (name == L"CKernelCenter") return Made().engines.emplace_back(std::make_unique<CKernelCenter>()).get();
    if (name == L"CKernelDocument")
        return Made().documents.emplace_back(std::make_unique<CKernelDocument>()).get();
    return nullptr;
}

WB_ORDINAL_TABLE({1, reinterpret_cast<void*>(&CreateClassInstance)});
