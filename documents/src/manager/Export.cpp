#include "Export.h"

#include <algorithm>
#include <deque>
#include <future>
#include <memory>

#include "DocFolders.h"
#include "Events.h"
#include "Import.h"
#include "PageParts.h"
#include "groundwork/Kernel.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/PageObjects.h"
#include "oscore/Library.h"
#include "oscore/Process.h"
#include "oscore/Text.h"
#include "osui/DrawWorkers.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"

namespace docvault {

namespace {

bool HoldsObjects(IDrawPage& page) {
    return page.GetObjectCount() > 0 || page.GetPageBackground();
}

}  // namespace

void LoadPageObjects(IDrawPage& page) {
    if (HoldsObjects(page)) return;
    IKernelService* service = nullptr;
    if (Util::Kernel::GetService(SERVICE_KERNEL_CENTER, &service) != 0 || !service) return;
    static_cast<IKernelCenter*>(service)->ReadPageObjects(&page);
}

PageInHand::PageInHand(IDrawPage& page, IFileSystem& fs) : page_(page) {
    std::wstring folder;
    fs.GetDocFolder(folder);
    IPageFrontFile* file = nullptr;
    if (!HoldsObjects(page) && IsFile(ResolveInFolder(folder, PageFileName(page.GetPageID()))) &&
        fs.GetPageFile(folder.c_str(), page.GetPageID(), &file) == 0 && file)
        copy_ = NewPage(folder);
    if (copy_ && copy_->LoadFromFiles(folder.c_str(), file, 0) >= 0) {
        copy_->SetPageID(page.GetPageID());
    } else if (copy_) {
        DeletePage(copy_);
        copy_ = nullptr;
    } else if (file) {
        ReleasePageFile(file);
    }
    LoadPageObjects(this->page());
}

PageInHand::~PageInHand() {
    if (copy_) DeletePage(copy_);
}

namespace {

int32_t BeginPdfExport(ExportState& state, const std::wstring& path) {
    ProgressStep();
    state.pdf = static_cast<IPDFExporterS*>(MakeExporter(state, L"CPDFExporter"));
    if (!state.pdf) return 0;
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
    // ".ppt" too: the exporter answers it with its box, as a target it cannot write.
    if (ext == L"ppt" || ext == L"pptx") return BeginPresentationExport(state, path);
    return 0;
}

// The page as the board shows it: painted as the board paints its pages (on a premultiplied surface,
// where ink takes the painter's own fills), its colour, its background, then its objects in drawing
// order, laid on white (a PDF page is opaque). Drawn over an opaque colour the picture is opaque
// already, and laying it on white would change no pixel. Null when the page has no size.
std::unique_ptr<osui::gfx::Bitmap> DrawPage(IDrawPage& page, const SIZE& size) {
    if (size.cx < 1 || size.cy < 1) return nullptr;
    auto bitmap = std::make_unique<osui::gfx::Bitmap>(size.cx, size.cy, osui::gfx::PixelFormat32bppPARGB);
    bool opaque = true;
    {
        osui::gfx::Graphics g(bitmap.get());
        PageBgInfo record{};
        const bool coloured = page.GetBackground(&record) != 0;
        delete[] record.path;
        const uint32_t colour = coloured ? record.colour : 0xFFFFFFFFu;
        opaque = colour >> 24 == 0xFF;
        g.Clear(osui::gfx::Color(colour));
        if (IGraphicObject* background = page.GetPageBackground()) background->Draw(&g, nullptr, 1);
        GraphicObjectList objects;
        page.GetDrawOrder(&objects);
        for (IGraphicObject* object : objects)
            if (object->GetPlayerMode() == 0) object->Draw(&g, nullptr, 1);
    }
    if (opaque) return bitmap;
    auto onWhite = std::make_unique<osui::gfx::Bitmap>(size.cx, size.cy, osui::gfx::PixelFormat24bppRGB);
    {
        osui::gfx::Graphics g(onWhite.get());
        g.Clear(osui::gfx::Color(0xFFFFFFFFu));
        g.DrawImage(bitmap.get(), 0, 0);
    }
    return onWhite;
}

// The picture handed to the exporter straight from its pixels.
bool AddPicture(IPDFExporterS& pdf, osui::gfx::Bitmap& picture) {
    const osui::gfx::PixelFormat format = picture.GetPixelFormat();
    const int32_t bytesPerPixel = format == osui::gfx::PixelFormat24bppRGB ? 3 : 4;
    osui::gfx::BitmapData data;
    const osui::gfx::Rect whole{0, 0, int32_t(picture.GetWidth()), int32_t(picture.GetHeight())};
    if (picture.LockBits(&whole, osui::gfx::ImageLockModeRead, format, &data) != osui::gfx::Ok) return false;
    const bool added = pdf.AddPixels(static_cast<const uint8_t*>(data.Scan0), whole.Width, whole.Height, data.Stride,
                                     bytesPerPixel) == 0;
    picture.UnlockBits(&data);
    return added;
}

// One PDF page of a page picture already drawn; a page that could not be drawn is a failure, never an
// empty page reported as done.
bool AddPdfPage(ExportState& state, const SIZE& size, osui::gfx::Bitmap* picture) {
    return picture && state.pdf->BeginPage(size.cx, size.cy, 0) == 0 && AddPicture(*state.pdf, *picture) &&
           state.pdf->EndPage() == 0;
}

int32_t ExportPageToPdf(ExportState& state, IDrawPage* page) {
    if (!state.fs || !page) return 0;
    SIZE size{0, 0};
    page->GetSize(&size);
    ProgressStep();
    const PageInHand inHand(*page, *state.fs);
    const bool added = AddPdfPage(state, size, DrawPage(inHand.page(), size).get());
    ProgressStep();
    return added ? 1 : 0;
}

// A page picture being drawn on a worker thread, from the page in hand.
struct PagePicture {
    std::unique_ptr<PageInHand> page;
    SIZE size{0, 0};
    std::shared_ptr<std::unique_ptr<osui::gfx::Bitmap>> picture = std::make_shared<std::unique_ptr<osui::gfx::Bitmap>>();
    std::future<bool> drawn;
};

// Every page into the PDF: each page's objects are read on this thread (the board engine's) as its
// picture is begun, the pictures drawn a few pages ahead on worker threads (objects draw from several
// threads, as the engine's banded painting does), and handed to the exporter in page order as they are
// ready; a page's picture, and the objects read for it alone, go once it is in the file.
int32_t ExportPagesToPdf(ExportState& state, const DrawPageList& pages) {
    if (!state.fs) return 0;
    for (IDrawPage* page : pages)
        if (!page) return 0;
    const size_t ahead = std::clamp<size_t>(os::UsableProcessors() / 2, 1, 8);
    std::deque<PagePicture> drawing;
    size_t next = 0;
    auto start = [&] {
        PagePicture picture;
        pages[next]->GetSize(&picture.size);
        picture.page = std::make_unique<PageInHand>(*pages[next], *state.fs);
        picture.drawn = osui::gfx::DrawOnWorker([page = &picture.page->page(), size = picture.size, drawn = picture.picture] {
            *drawn = DrawPage(*page, size);
            return *drawn != nullptr;
        });
        drawing.push_back(std::move(picture));
        ++next;
    };
    bool all = true;
    while (next < pages.size() && drawing.size() < ahead) start();
    while (!drawing.empty()) {
        PagePicture picture = std::move(drawing.front());
        drawing.pop_front();
        ProgressStep();
        picture.drawn.wait();
        all = all && AddPdfPage(state, picture.size, picture.picture->get());
        picture.picture->reset();
        picture.page.reset();
        ProgressStep();
        if (all && next < pages.size()) start();  // after a failure only the pictures under way finish
    }
    return all ? 1 : 0;
}

}  // namespace

IKernelService* MakeExporter(ExportState& state, const wchar_t* className) {
    CloseExport(state);
    if (!state.fs) return nullptr;
    IKernelService* made = MakeConverter(state.module, className);
    ProgressStep();
    if (!made) CloseExport(state);
    return made;
}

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

int32_t ExportPages(ExportState& state, const DrawPageList& pages) {
    if (state.pdf) return ExportPagesToPdf(state, pages);
    for (IDrawPage* page : pages)
        if (!ExportOnePage(state, page)) return 0;
    return state.ppt ? 1 : 0;
}

int32_t ExportOnePage(ExportState& state, IDrawPage* page) {
    if (state.pdf) return ExportPageToPdf(state, page);
    if (state.ppt) return ExportPageToSlide(state, page);
    return 0;
}

bool FinishExport(ExportState& state) {
    bool complete = true;
    if (state.pdf && state.pdf->IsOpen()) complete = state.pdf->Close() == 0;
    if (state.ppt) complete = state.ppt->Save() == 0;
    CloseExport(state);
    return complete;
}

void CloseExport(ExportState& state) {
    if (state.pdf) state.pdf->Release();  // unclosed: the writer drops its unfinished file
    state.pdf = nullptr;
    if (state.ppt) state.ppt->Release();  // unsaved: the target stays as it was
    state.ppt = nullptr;
    if (state.module) os::FreeLibraryHandle(state.module);
    state.module = nullptr;
}

}  // namespace docvault
