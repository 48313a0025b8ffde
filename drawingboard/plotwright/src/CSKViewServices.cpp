// The view services: document load, save and import, button windows, textures, models and surfaces
// of revolution, grouping into surfaces, point labels and texts, the page animation.
#include <figbench/GWindow.h>
#include <figcore/Annotations.h>
#include <figcore/Circles.h>
#include <figcore/GImageTexture.h>
#include <figcore/GS3DMesh.h>
#include <figcore/GSAxis.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Meshes.h>
#include <figcore/Pictures.h>
#include <figcore/Points.h>
#include <figcore/Turning.h>
#include <oscore/FileHandle.h>
#include <oscore/Files.h>
#include <oscore/Text.h>
#include <osui/Controls.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "DocumentPictures.h"
#include "plotwright/CSKView.h"
#include "plotwright/PlotwrightApp.h"

namespace {

// Loads, saves and compares the document, and rebuilds what its figures need besides their stored
// data: button windows, textures, surfaces and models. Figures are sorted out by type number and
// then checked with a cast, so one of an unexpected class is passed over. Work on textures and
// turning surfaces runs with the scene's context current. loadDocument leaves button windows and
// turning surfaces to OnInitialUpdate, which therefore has to follow it. Changes are found by
// comparing the document's written bytes with those kept from the last load or save.
constexpr int kButtonMainType = 7;
constexpr int kTurningType = 41;
constexpr int kModelType = 40;
constexpr int kCircleType = 19;
constexpr int kPlaneMainType = 3;
constexpr int kOverlayPictureType = 60;
constexpr int kBodyMainType = 4;

// Runs `work` with the scene's rendering context current.
template <class Work>
void inContext(const GTiltedScene& scene, Work work) {
    // Calls must not be nested: the inner release would leave the rest of the outer work without a
    // context.
    scene.makeCurrent();
    work();
    scene.releaseCurrent();
}

// Overlay pictures reset their texture themselves; for the rest figureTexture finds it, or gives
// null for a figure without one. The context must be current.
void rebuildTexture(GShape* figure) {
    if (figure->type() == kOverlayPictureType) {
        if (auto* overlay = dynamic_cast<GS2DImage*>(figure)) overlay->resetTexture();
        return;
    }
    if (GImageTexture* texture = plotwright::figureTexture(figure)) texture->resetTexture();
}

}  // namespace

bool CSKView::loadDocument(const std::string& path) {
    const std::optional<std::string> bytes = os::ReadFileBytes(path);
    if (!bytes) {
        document.readFailure = "it cannot be opened";
        return false;
    }
    HANDLE file = os::CreateMemoryFile(*bytes);
    int16_t pictureKind = 0;
    scene.makeCurrent();
    const int read = document.read(file, path.c_str(), pictureKind);
    scene.releaseCurrent();
    CloseHandle(file);
    // A failed read returns before the view's own state is touched: its baseline, tool pointers
    // and settings stay.
    if (!read) return false;
    document.currentPage = 0;
    takeDocumentSettings();
    for (GShapeMgr* page : document.pages) page->setHDC(scene.hdc);
    // The old windows belonged to buttons of the former pages, so OnInitialUpdate has to make new
    // ones.
    buttonWindowsMade_ = false;
    curPage = document.page(0);  // the pages it pointed to are gone
    scene.setShapeManager(curPage);
    // No figure is named, so every held pointer is dropped; they all pointed into the old pages.
    forgetFigures();
    rebuildTextures();
    // Taken at the end, so that a freshly loaded document compares as unmodified.
    unmodifiedBytes_ = documentBytes();
    return true;
}

// Writes the document to memory. An empty string means the write failed, and saveDocument refuses
// to put that on disk.
std::string CSKView::documentBytes() {
    HANDLE file = os::CreateMemoryFile();
    const bool written = document.write(file) && !os::FileFailed(file);
    std::string bytes = written ? os::MemoryFileBytes(file) : std::string();
    CloseHandle(file);
    return bytes;
}

// Compares whole contents, so an edit that is taken back counts as unmodified again. Each call
// writes out the full document, so it is not for frequent use.
bool CSKView::isModified() { return documentBytes() != unmodifiedBytes_.value_or(std::string()); }

bool CSKView::saveDocument(const std::string& path) {
    std::string bytes = documentBytes();
    if (bytes.empty() || !os::WriteFileAtomic(path, bytes)) return false;
    // The baseline moves only after the file is written; a failed save leaves the document marked
    // as modified.
    unmodifiedBytes_ = std::move(bytes);
    return true;
}

void CSKView::importExgFile(const std::string& path) {
    const std::optional<std::string> bytes = os::ReadFileBytes(path);
    if (!bytes || !curPage) return;
    HANDLE file = os::CreateMemoryFile(*bytes);
    // The figures are read into the current page. unmodifiedBytes_ is left alone, so an import
    // counts as an unsaved change.
    inContext(scene, [&] { curPage->readMeshFromFile(file, document.version); });
    CloseHandle(file);
    // Surfaces are reloaded first and textures reset after, so that the textures are applied to
    // the finished surfaces.
    reloadPageTurningMeshes();
    refreshPageTextures();
    redraw();
}

// Button number 3 gets the id kFirstButtonId + 3, from which OnCommand works out 3 again for
// runButton. The caption is stored in code page 936 and converted for the wide-character call.
void CSKView::makeButtonWindow(GSButton& button, int number) {
    button.destroyWindow();
    const RECT r = button.windowRect();
    HWND window = CreateWindowExW(0, L"BUTTON", os::FromCp936(button.getCaption()).c_str(), WS_CHILD | WS_VISIBLE,
                                  int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top), m_hWnd,
                                  UINT(kFirstButtonId + number), nullptr);
    button.setPtr(window, number);
}

void CSKView::createButtonWindows(bool currentPageOnly) {
    int index = 0;
    auto make = [&](GShapeMgr* page) {
        for (GShape* figure : page->getShapeList()) {
            auto* button = dynamic_cast<GSButton*>(figure);
            if (!button || figure->maintype() != kButtonMainType) continue;
            // A button made again, or hidden since, must not leave its old window behind.
            button->destroyWindow();
            if (figure->getShow()) makeButtonWindow(*button, index);
            // Hidden buttons use up a number too. If the second of three is hidden, the others
            // still get 0 and 2, so numbers do not depend on what is shown.
            ++index;
        }
    };
    if (currentPageOnly) {
        if (curPage) make(curPage);
    } else {
        for (GShapeMgr* page : document.pages) make(page);
    }
}

void CSKView::showPageButtons(int index) {
    // Goes through all pages, so that the buttons of the page just left are hidden as well. An
    // index that matches no page hides them all.
    for (int p = 0; p < document.pageCount(); ++p) document.pages[size_t(p)]->setShowButton(p == index ? SW_SHOW : SW_HIDE);
}

// Covers all pages, as needed after a load; reloadPageTurningMeshes does the same for the current
// page after an import.
void CSKView::reloadTurningMeshes() {
    inContext(scene, [&] {
        for (GShapeMgr* page : document.pages)
            for (GShape* figure : page->getShapeList())
                if (figure->type() == kTurningType)
                    if (auto* turning = dynamic_cast<GSTurningMesh*>(figure)) turning->reLoad();
    });
}

void CSKView::reloadPageTurningMeshes() {
    if (!curPage) return;
    inContext(scene, [&] {
        for (GShape* figure : curPage->getShapeList())
            if (figure->type() == kTurningType)
                if (auto* turning = dynamic_cast<GSTurningMesh*>(figure)) turning->reLoad();
    });
}

void CSKView::refreshPageTextures() {
    if (!curPage) return;
    inContext(scene, [&] {
        for (GShape* figure : curPage->getShapeList())
            if (figure->maintype() == kPlaneMainType || figure->type() == kTurningType)
                if (GImageTexture* texture = plotwright::figureTexture(figure)) texture->resetTexture();
    });
}

// Models are read again from the file name they hold, and circles work out their points anew. No
// context is made current here.
void CSKView::reloadPageModels() {
    if (!curPage) return;
    for (GShape* figure : curPage->getShapeList()) {
        if (figure->type() == kModelType) {
            if (auto* model = dynamic_cast<GS3DMesh*>(figure)) model->loadFile(model->getFileName());
        } else if (figure->type() == kCircleType) {
            if (auto* circle = dynamic_cast<GSCircle*>(figure)) circle->calGPoints();
        }
    }
}

// One context switch for the whole document: made current for each figure, a 20,000-figure board spent a
// quarter of its open there.
void CSKView::rebuildTextures() {
    inContext(scene, [&] { rebuildTexturesHere(); });
}

// Expects the context to be current already; rebuildTextures is the entry that sees to that.
void CSKView::rebuildTexturesHere() {
    for (GShapeMgr* page : document.pages)
        for (GShape* figure : page->getShapeList()) rebuildTexture(figure);
}

// Joins the selected figures to one surface of revolution. Other bodies hosting them are deleted,
// the surfaces found are merged into the first, and figures without a host are attached to it.
// Returns how many surfaces were found.
int CSKView::attachToTurningMesh() {
    if (!curPage) return 0;
    // The selection is copied, because deleteShape below changes the page's own list.
    std::list<GShape*> selected;
    for (GShape* figure : curPage->getShapeList())
        if (figure->getSelected()) selected.push_back(figure);
    std::vector<GShape*> bodies;
    for (GShape* figure : selected) {
        GShape* host = figure->getHost();
        if (host && host->maintype() == kBodyMainType && host->type() != kTurningType &&
            std::find(bodies.begin(), bodies.end(), host) == bodies.end())
            bodies.push_back(host);
    }
    for (GShape* body : bodies) {
        // A deleted body must leave the selection too, or the later loops would use a dead
        // pointer.
        selected.remove(body);
        for (GShape* figure : selected)
            if (figure->getHost() == body) figure->setHost(nullptr);
        curPage->deleteShape(body);
        forgetFigures(body);
    }
    std::vector<GShape*> freeFigures;
    std::vector<GSTurningMesh*> surfaces;
    for (GShape* figure : selected) {
        GShape* host = figure->getHost();
        if (!host) {
            freeFigures.push_back(figure);
        } else if (host->type() == kTurningType) {
            auto* surface = dynamic_cast<GSTurningMesh*>(host);
            if (surface && std::find(surfaces.begin(), surfaces.end(), surface) == surfaces.end())
                surfaces.push_back(surface);
        }
    }
    // A result of 0 does not mean an unchanged page: bodies removed above stay removed.
    if (surfaces.empty()) return 0;
    GSTurningMesh* first = surfaces.front();
    if (surfaces.size() > 1) {
        first->setTurningCount(2);
        for (size_t i = 1; i < surfaces.size(); ++i) {
            // The children move to the first surface before their own is deleted, or their host
            // would point at nothing. With surfaces A, B and C, those of B and C end up on A, and
            // the result is 3.
            surfaces[i]->setChildHost(first);
            curPage->deleteShape(surfaces[i]);
            forgetFigures(surfaces[i]);
        }
    }
    for (GShape* figure : freeFigures) {
        // The link is made both ways: the figure knows its host, and the surface lists the figure.
        figure->setHost(first);
        first->addRelatingShape(figure);
    }
    return int(surfaces.size());
}

GSText* CSKView::addPointLabel(GSPoint* point, const std::string& text) {
    if (!point || !curPage) return nullptr;
    // A point has one label at most. An existing one is returned as it is, and the text passed in
    // is not applied.
    if (GSText* label = point->getLabel()) return label;
    auto* label = new GSText;
    point->setLabel(label);
    curPage->addShape(label, false);
    LOGFONTA font = GSText::defaultFont();
    // A negative height asks for characters 32 units high, not for a line cell of that height.
    font.lfHeight = -32;
    font.lfWidth = 0;
    font.lfEscapement = 0;
    font.lfOrientation = 0;
    font.lfWeight = 700;
    font.lfItalic = 255;
    font.lfUnderline = 0;
    font.lfStrikeOut = 0;
    font.lfCharSet = 0;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    font.lfPitchAndFamily = 18;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", "Times New Roman");
    label->setText(text.c_str());
    label->setFont(font);
    // Read after text and font are set, since the size depends on both.
    const RECT measured = label->getRect();
    const GVector2 at = point->getCoord2();
    const int x = int(at.x), y = int(at.y);
    // The label's top left corner sits on the point: at (100.7, 50.2) with a measured 40 by 32, it
    // becomes 100, 50, 140, 82.
    const RECT r{x, y, x + (measured.right - measured.left), y + (measured.bottom - measured.top)};
    label->setRect(r);
    label->setRect1(r);
    // Has no width: it runs down the right edge from the middle to the bottom, in the example
    // above from (140, 66) to (140, 82).
    label->setRect2(RECT{r.right, (r.top + r.bottom) / 2, r.right, r.bottom});
    label->setColor(GVector3(0, 0, 0));
    return label;
}

// Here x is the left edge but y the vertical middle of the text, unlike addPointLabel, which takes
// the top left corner.
GSText* CSKView::addTextAt(const std::string& text, float x, float y) {
    if (!curPage) return nullptr;
    auto* figure = new GSText;
    curPage->addShape(figure, false);
    figure->setText(text.c_str());
    figure->setFont(figure->getFont());
    RECT r = figure->getRect();
    const int w = r.right - r.left, h = r.bottom - r.top;
    r.left = int(x);
    // Halved as a float and cut only at the end: for y = 100 and a height of 25, 87.5 becomes 87.
    r.top = int(std::trunc(y - h / 2.0f));
    r.right = r.left + w;
    r.bottom = r.top + h;
    figure->setRect(r);
    return figure;
}

// Affects the current page and the perspective window; the other pages keep their rates.
void CSKView::setPageAnimationRate(float rate) {
    if (curPage) curPage->setAnimationRate(rate);
    if (persWindow) persWindow->setAnimationRate(rate);
}

void CSKView::setAutoAnimation(bool on, const GVector3& centre, const GVector3& axis, float rate) {
    autoAnimation = on;
    // Turning it off only clears the flag. The timer is stopped by pointer presses.
    if (!on || !curPage) return;
    curPage->SetAniAuto(centre, axis, rate);
    if (curPage->getAxis()) curPage->getAxis()->setShow(false);
    // Other kinds get their settings here but no timer.
    if (autoRotateKind == 0) SetTimer(kAutoRotateTimer, kTimerPeriodMs);
}

void CSKView::resetOwnRotations() {
    // Kind 0 does not use the mesh animation in OnTimer, so there are no rotations of single
    // bodies to undo.
    if (autoRotateKind == 0 || !curPage) return;
    for (GShape* figure : curPage->getShapeList())
        if (figure->maintype() == kBodyMainType)
            if (auto* solid = dynamic_cast<GSMesh*>(figure)) solid->makeIdentity();
    redraw();
}
