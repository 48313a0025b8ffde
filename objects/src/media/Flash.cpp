// CGraphicFlash: a flash movie on the page, shown in a floating window of widgetry's registry (loaded by
// name once; the object that loads it listens for page changes on behalf of all).
#include "../ModuleState.h"
#include "groundwork/Kernel.h"
#include "groundwork/Property.h"
#include "interfaces/EventChannels.h"
#include "oscore/Library.h"
#include "pagemodel/GraphicMedia.h"

namespace {

struct FlashLibrary {
    HMODULE module = nullptr;
    CreateMediaControlFn create = nullptr;
    CopyPagePlayersFn copy = nullptr;
    void* close = nullptr;
};

FlashLibrary& Library() {
    static FlashLibrary library;
    return library;
}

enum DocumentCode : uintptr_t { kPageChanged = 0x208, kCopyPlayers = 0x209, kNewPageKey = 0x211 };
using CloseEntryFn = int32_t (*)(const wchar_t* path, int32_t pageKey);

}  // namespace

CGraphicFlash::CGraphicFlash() = default;

// Flash objects live as long as the page model; one that goes stops listening first.
CGraphicFlash::~CGraphicFlash() {
    if (listening_) Util::Event::UnlistenEvent(EVENT_DOCUMENT, this);
}

IMediaPlayer* CGraphicFlash::CreatePlayerObject(HWND parent, int32_t pageKey, intptr_t) {
    bound_ = RECT{};  // a flash object takes no room on the page
    FlashLibrary& library = Library();
    if (!library.module) {
        library.module = os::LoadLibraryByName(L"widgetry.dll");
        if (!library.module) return nullptr;
        Util::Event::ListenEvent(EVENT_DOCUMENT, this);
        listening_ = true;
    }
    flashParent_ = parent;
    if (pageKey >= 0) flashPageKey_ = pageKey;
    if (flashPageKey_ < 0) flashPageKey_ = flashPageKeyCopy_ = pagemodel::Module().moduleValue;
    if (!flashPlayer_) {
        library.create = reinterpret_cast<CreateMediaControlFn>(os::GetEntryByOrdinal(library.module, 1));
        library.copy = reinterpret_cast<CopyPagePlayersFn>(os::GetEntryByOrdinal(library.module, 4));
        library.close = os::GetEntryByOrdinal(library.module, 5);
        if (library.create)
            flashPlayer_ = library.create(L"CZRFlashPlayer", mediaPath_.c_str(), flashParent_, &notices_,
                                          flashPageKey_, GetID(), pageKey >= 0 ? 1 : 0, windowRect_.left,
                                          windowRect_.top, windowRect_.right, windowRect_.bottom);
    }
    return flashPlayer_;
}

void CGraphicFlash::ClosePlayer() {
    if (auto close = reinterpret_cast<CloseEntryFn>(Library().close)) close(mediaPath_.c_str(), pageKey_);
}

intptr_t CGraphicFlash::OnEventNotify(uintptr_t code, intptr_t data) {
    switch (code) {
        case kPageChanged: {
            std::wstring type, subType;
            Util::Property::GetCurrentDrawType(type, subType);
            if (type != L"gesture") Util::Event::RaiseEvent(EVENT_MEDIA_WINDOW, 0x5002, 0);
            break;
        }
        case kCopyPlayers:
            if (Library().copy) Library().copy(0, 0);
            break;
        case kNewPageKey:
            flashPageKey_ = static_cast<int32_t>(data);
            break;
        default:
            break;
    }
    return 0;
}
