#include "Export.h"

#include "DocFolders.h"
#include "Events.h"
#include "Import.h"
#include "groundwork/Kernel.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/PageObjects.h"
#include "oscore/Files.h"
#include "oscore/Library.h"
#include "oscore/Text.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"

namespace docvault {

void LoadPageObjects(IDrawPage& page) {
    GraphicObjectList objects;
    page.GetAllObjects(&objects, false);
    if (!objects.empty() || page.GetPageBackground()) return;
    IKernelService* service = nullptr;
    if (Util::Kernel::GetService(SERVICE_KERNEL_CENTER, &service) != 0 || !service) return;
    SIZE size{0, 0};
    page.GetSize(&size);
    const RECT view{0, 0, size.cx, size.cy};
    const int32_t prepared = page.IsPrepared();
    page.SetPrepared(1);  // the engine reads a prepared page again
    static_cast<IKernelCenter*>(service)->PreparePage(&page, &view, 0);
    page.SetPrepared(prepared);
}

namespace {

int32_t BeginPdfExport(ExportState& state, const std::wstring& path) {
    ProgressStep();
    CloseExport(state);
    if (!state.fs) return 0;
    IKernelService* made = MakeConverter(state.module, L"CPDFExporter");
    ProgressStep();
    if (!made) {
        CloseExport(state);
        return 0;
    }
    state.pdf = static_cast<IPDFExporterS*>(made);
    ProgressStep();
    const int32_t opened = state.pdf->Open(path.c_str());
    ProgressStep();
    return opened == 0 ? 1 : 0;
}

int32_t BeginExport(ExportState& state, const std::wstring& path) {
    // Any case: the import takes "PDF" as well.
    const std::wstring ext = LowerExtension(path);
    if (ext.empty()) return 0;
    ProgressStep();
    if (ext == L"pdf") return BeginPdfExport(state, path);
    return 0;  // presentations: no exporter in this build
}

// The page as the board shows it: its colour, its background, then its objects in drawing order.
bool DrawPage(IDrawPage& page, const SIZE& size, const std::wstring& picture) {
    LoadPageObjects(page);
    osui::gfx::Bitmap bitmap(size.cx, size.cy);
    {
        osui::gfx::Graphics g(&bitmap);
        PageBgInfo record{};
        const bool coloured = page.GetBackground(&record) != 0;
        delete[] record.path;
        g.Clear(osui::gfx::Color(coloured ? record.colour : 0xFFFFFFFFu));
        if (IGraphicObject* background = page.GetPageBackground()) background->Draw(&g, nullptr, 1);
        GraphicObjectList objects;
        page.GetDrawOrder(&objects);
        for (IGraphicObject* object : objects)
            if (object->GetPlayerMode() == 0) object->Draw(&g, nullptr, 1);
    }
    return bitmap.Save(picture.c_str(), &osui::gfx::EncoderPng()) == osui::gfx::Ok;
}

int32_t ExportPageToPdf(ExportState& state, IDrawPage* page) {
    if (!state.fs || !page) return 0;
    SIZE size{0, 0};
    page->GetSize(&size);
    if (size.cx < 1 || size.cy < 1) return 0;
    std::wstring folder;
    state.fs->GetDocFolder(folder);
    const std::wstring png = WithSeparator(folder) + L"~!TempPage.png";
    ProgressStep();
    int32_t result = 0;
    // A page that cannot be drawn is a failure, never an empty page reported as done.
    if (DrawPage(*page, size, png) && state.pdf->BeginPage(size.cx, size.cy, 0) == 0) {
        result = state.pdf->AddImage(png.c_str()) == 0 && state.pdf->EndPage() == 0 ? 1 : 0;
    }
    os::DeleteFileAt(os::ToUtf8(png));
    ProgressStep();
    return result;
}

}  // namespace

int32_t StartExport(ConvertContext& context, const std::wstring& path) {
    if (!context.exporting) context.exporting = std::make_unique<ExportState>();
    ExportState& state = *context.exporting;
    state.width = context.width;
    state.height = context.height;
    state.fs = context.fs;
    state.option = context.option;
    ProgressStep(0);
    return BeginExport(state, path);
}

int32_t ExportOnePage(ExportState& state, IDrawPage* page) {
    if (state.pdf) return ExportPageToPdf(state, page);
    return 0;
}

bool FinishExport(ExportState& state) {
    bool complete = true;
    if (state.pdf && state.pdf->IsOpen()) complete = state.pdf->Close() == 0;
    CloseExport(state);
    return complete;
}

void CloseExport(ExportState& state) {
    if (state.pdf) state.pdf->Release();  // unclosed: the writer drops its unfinished file
    state.pdf = nullptr;
    if (state.module) os::FreeLibraryHandle(state.module);
    state.module = nullptr;
}

}  // namespace docvault
