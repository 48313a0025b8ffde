#pragma once
// What the import targets share: the platform started as the host starts it (the data manager, the
// object and command factories loaded by name), every box the importer raises answered OK, and a file
// of any bytes opened by the data manager as a new document, as the host's import does; then each
// page it made opened and its objects walked.
#include <cstdlib>
#include <string>
#include <string_view>

#include "groundwork/Kernel.h"
#include "interfaces/Docvault.h"
#include "interfaces/PageObjects.h"
#include "interfaces/ServiceIds.h"
#include "oscore/Library.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Dialogs.h"
#include "wbfuzz/FuzzInput.h"

namespace importfuzz {

inline IDocvault* DataManager() {
    static IDocvault* const manager = [] {
        wbfuzz::Scratch();
        wbfuzz::Require(osui::InitUi() && Util::Kernel::InitPlatform() == 1, "the platform starts");
        std::atexit([] { Util::Kernel::ExitPlatform(); });  // the services end before the leak check
        // Each import loads the converters and frees them after; held here, they stay mapped, as the
        // fuzzer keeps reading the coverage counters of every library it has seen.
        wbfuzz::Require(os::LoadLibraryByName(L"exportline.dll") != nullptr, "the converters load");
        osui::SetModalAnswerer([](osui::ModalRequest&) -> std::optional<intptr_t> { return IDOK; });
        IKernelService* service = nullptr;
        wbfuzz::Require(Util::Kernel::GetService(SERVICE_DATA_MGR, &service) == 0 && service,
                        "the data manager is a service");
        return static_cast<IDocvault*>(service);
    }();
    return manager;
}

inline constexpr int32_t kPagesWalked = 6;

// The bytes opened as `name` (its extension picks the importer); the layout check is whether the data
// manager read the file into pages.
inline void Import(const char* name, std::string_view bytes) {
    IDocvault* manager = DataManager();
    wbfuzz::Require(manager->NewDocument() != nullptr, "a new document starts");
    const std::wstring path = os::FromUtf8(wbfuzz::WriteScratchFile(name, bytes));
    const bool read = manager->LoadFile(path.c_str()) == 1;
    wbfuzz::Layout(read);
    if (!read) return;
    wbfuzz::Require(manager->GetPageCount() >= 1, "a read file gives pages");
    for (int32_t index = 0; index < manager->GetPageCount() && index < kPagesWalked; ++index) {
        IDrawPage* page = manager->SelectPage(index, true);
        wbfuzz::Require(page != nullptr, "every page made opens");
        GraphicObjectList objects;
        page->GetForegroundObjects(&objects);
        for (IGraphicObject* object : objects) {
            std::wstring type;
            object->GetType(type);
            wbfuzz::Require(!type.empty(), "an object has a kind");
        }
    }
}

}  // namespace importfuzz
