// The registry of player windows: one manager per page key, its windows by control id, and how page
// and document events show, hide and close them.
#include <memory>

#include "groundwork/Kernel.h"
#include "interfaces/Docvault.h"
#include "interfaces/EventChannels.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/ServiceIds.h"
#include "osui/Screens.h"
#include "widgetry/MediaControls.h"

namespace widgetry {

namespace {

// Keeps the video and flash windows of each page in a manager found by its page key. ManagerOf
// makes the manager, and Create makes a window or brings back the one with the same control id.
// From its constructor to its destructor a manager listens to document events, and OnEventNotify
// shows, hides or closes its windows by page, control id or area. Each record owns its dialog, so
// erasing the record frees it. ReleaseMediaManagers ends it all by closing the windows before it
// frees the managers.
enum DocumentCode : uintptr_t {
    kPageRemoved = 514,
    kDocumentLoaded = 516,
    kPageCurrent = 518,
    kCloseVideo = 530,
    kCloseFlash = 531,
    kClosePage = 532,
    kCloseInside = 533,
};

// Made on first use and freed at the library's exit (ReleaseMediaManagers), which closes the windows
// first: static destruction would come too late for them.
using ManagerTable = std::map<int, std::unique_ptr<CControlMgr>>;
// Returns the pointer by reference, so Managers can fill it and ReleaseMediaManagers can clear it.
ManagerTable*& Table() {
    static ManagerTable* managers = nullptr;
    return managers;
}
ManagerTable& Managers() {
    ManagerTable*& managers = Table();
    if (!managers) managers = new ManagerTable();
    return *managers;
}

// Whole containment; a window that touches the area's edge from within still counts.
bool Inside(const RECT& r, const RECT& area) {
    return r.left >= area.left && r.right <= area.right && r.top >= area.top && r.bottom <= area.bottom;
}

std::unique_ptr<CMediaWindow> MakeWindow(MediaKind kind) {
    if (kind == MediaKind::Video) return std::make_unique<CMediaDialog>();
    return std::make_unique<FlashDialog>();
}

}  // namespace

CControlMgr::CControlMgr(int pageKey) : m_pageKey(pageKey) {
    Util::Event::ListenEvent(EVENT_DOCUMENT, this);
}

CControlMgr::~CControlMgr() {
    // Stops listening first, so no document event reaches a manager that is being taken apart.
    Util::Event::UnlistenEvent(EVENT_DOCUMENT, this);
    CloseAll();
}

// Finds the window of this kind that reaches furthest right, as the reference for placing the next
// one. Of right edges at 400 and 700 the second wins.
RECT CControlMgr::Reference(MediaKind kind) const {
    const auto& records = kind == MediaKind::Video ? m_video : m_flash;
    // Without records a fixed rectangle serves as the starting point.
    if (records.empty()) return RECT{50, 380, 50, 380};
    RECT best = kind == MediaKind::Video ? RECT{0, 0, 0, 0} : RECT{300, 200, 0, 0};
    for (const auto& [id, record] : records) {
        if (!record.dialog->HasWindow()) continue;
        RECT r{};
        record.dialog->GetWindowRect(&r);
        if (r.right > best.right) best = r;
    }
    return best;
}

IMediaPlayer* CControlMgr::Create(MediaKind kind, const wchar_t* path, HWND parent, ICallBack* sink, int controlId,
                                  int flag, const RECT& rect, bool show) {
    auto& records = Records(kind);
    // A known control id keeps its first path, sink and place; the new arguments are ignored. A
    // lost window is made again under its first parent.
    if (auto found = records.find(controlId); found != records.end()) {
        CMediaWindow& dialog = *found->second.dialog;
        if (!dialog.HasWindow()) dialog.CreateUnder(found->second.parent);
        dialog.ShowWindow(SW_SHOW);
        return &dialog;
    }
    ControlRecord record{MakeWindow(kind), parent, sink, controlId, path ? path : L""};
    CMediaWindow& dialog = *record.dialog;
    dialog.m_nControlId = controlId;
    dialog.m_nPageKey = m_pageKey;
    dialog.m_nFlag = flag;
    dialog.m_pSink = sink;
    dialog.m_strPath = record.path;
    const SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // Taken before the new record is stored, so the new window cannot be its own reference.
    dialog.m_rcWnd = PlaceMediaWindow(rect, Reference(kind), dialog.DefaultSize(), screen);
    dialog.CreateUnder(parent);
    if (show) {
        dialog.ShowWindow(SW_SHOW);
        if (kind == MediaKind::Video) dialog.Notify(MEDIA_CB_SHOWN, nullptr);
    }
    // Moving the record moves only ownership; the dialog stays where it is, so the reference and
    // the returned pointer remain valid.
    records.emplace(controlId, std::move(record));
    return &dialog;
}

void CControlMgr::CloseAll() {
    for (MediaKind kind : {MediaKind::Video, MediaKind::Flash}) {
        for (auto& [id, record] : Records(kind)) {
            CMediaWindow& dialog = *record.dialog;
            // Playback is stopped even when the window has already gone.
            dialog.Stop();
            if (dialog.HasWindow()) {
                if (kind == MediaKind::Video) dialog.Notify(MEDIA_CB_SHOWN, nullptr);
                dialog.CloseControl();
                dialog.DestroyWindow();
            }
        }
        // Frees the dialogs. Closing again, as the destructor does after CloseAllMediaWindows,
        // finds empty tables and does nothing.
        Records(kind).clear();
    }
}

void CControlMgr::CloseOne(MediaKind kind, int controlId) {
    auto& records = Records(kind);
    auto found = records.find(controlId);
    if (found == records.end()) return;
    // The dialog leaves the table before its sink is notified, so a callback that looks up this id
    // finds it closed. It is freed when this method returns.
    std::unique_ptr<CMediaWindow> dialog = std::move(found->second.dialog);
    records.erase(found);
    if (kind == MediaKind::Flash) dialog->Notify(MEDIA_CB_SHOWN, nullptr);
    dialog->Stop();
}

void CControlMgr::CloseInside(const RECT& area) {
    for (MediaKind kind : {MediaKind::Video, MediaKind::Flash}) {
        auto& records = Records(kind);
        for (auto it = records.begin(); it != records.end();) {
            CMediaWindow& dialog = *it->second.dialog;
            RECT r{};
            if (dialog.HasWindow()) dialog.GetWindowRect(&r);
            // Only a window that reaches outside the area is kept; a record without a window is
            // dropped wherever it was.
            if (dialog.HasWindow() && !Inside(r, area)) {
                ++it;
                continue;
            }
            if (dialog.HasWindow() && kind == MediaKind::Video) dialog.Notify(MEDIA_CB_SHOWN, nullptr);
            it = records.erase(it);
        }
    }
}

void CControlMgr::ShowAll(bool show) {
    for (MediaKind kind : {MediaKind::Video, MediaKind::Flash}) {
        for (auto& [id, record] : Records(kind)) {
            CMediaWindow& dialog = *record.dialog;
            if (!dialog.HasWindow()) {
                // Hiding does not make a window, while showing brings back one that was lost.
                if (!show) continue;
                dialog.CreateUnder(record.parent);
                dialog.ShowWindow(SW_SHOW);
                dialog.Notify(MEDIA_CB_SHOWN, nullptr);
            } else if (!show) {
                dialog.ShowWindow(SW_HIDE);
            } else {
                dialog.Notify(MEDIA_CB_SHOWN, nullptr);
                dialog.ShowWindow(SW_SHOW);
            }
        }
    }
}

int CControlMgr::PageIdOfIndex(intptr_t index) const {
    auto* documents = Util::Kernel::ServiceAs<IDocvault>(SERVICE_DATA_MGR);
    IDrawPage* page = documents ? documents->GetPage(static_cast<int32_t>(index)) : nullptr;
    // Without a document service or a page at that index, the index itself serves as the id.
    return page ? page->GetPageID() : static_cast<int>(index);
}

intptr_t CControlMgr::OnEventNotify(uintptr_t wParam, intptr_t lParam) {
    // The two halves are signed 16-bit numbers: 0x00050003 gives page 5 and control 3, and a low
    // half of 0xFFFF gives -1.
    const int high = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam)));
    const int low = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam)));
    switch (wParam) {
        case kPageRemoved:
            PageIdOfIndex(lParam);
            if (m_pageKey == high || (m_pageKey == 0 && lParam == 0)) CloseAll();
            return 0;
        case kDocumentLoaded:
            PageIdOfIndex(lParam);
            CloseAll();
            return 0;
        case kPageCurrent:
            // Each manager gets this event, so the current page's windows appear while those of
            // the other pages hide.
            ShowAll(PageIdOfIndex(lParam) == m_pageKey);
            return 0;
        case kCloseVideo:
        case kCloseFlash:
            // A result of 1 says the event was meant for another page's manager.
            if (high != m_pageKey) return 1;
            // A negative control id closes nothing, though the event still counts as handled.
            if (low >= 0) CloseOne(wParam == kCloseVideo ? MediaKind::Video : MediaKind::Flash, low);
            return 0;
        case kClosePage:
            if (lParam != m_pageKey) return 1;
            CloseAll();
            return 0;
        case kCloseInside: {
            auto* engine = Util::Kernel::ServiceAs<IKernelCenter>(SERVICE_KERNEL_CENTER);
            // Here lParam is the address of a rectangle, which must stay valid until the event
            // returns.
            const auto* area = reinterpret_cast<const RECT*>(lParam);
            if (!engine || !area || engine->GetCurPageID() != m_pageKey) return 1;
            CloseInside(*area);
            return 0;
        }
        default:
            return 0;
    }
}

CControlMgr& ManagerOf(int pageKey) {
    auto& managers = Managers();
    auto found = managers.find(pageKey);
    // The table holds pointers, so the returned reference survives later insertions and ends only
    // with ReleaseMediaManagers.
    if (found == managers.end()) found = managers.emplace(pageKey, std::make_unique<CControlMgr>(pageKey)).first;
    return *found->second;
}

// Gives null for an unknown page and makes no manager for it.
CControlMgr* FindManager(int pageKey) {
    auto& managers = Managers();
    auto found = managers.find(pageKey);
    return found == managers.end() ? nullptr : found->second.get();
}

void CloseAllMediaWindows() {
    // Reads the table directly, because Managers would make one just to find it empty.
    if (ManagerTable* managers = Table())
        for (auto& [key, manager] : *managers) manager->CloseAll();
}

void ReleaseMediaManagers() {
    CloseAllMediaWindows();
    delete Table();
    // Cleared so that a second release does nothing and a later use starts with a new table.
    Table() = nullptr;
}

}  // namespace widgetry
