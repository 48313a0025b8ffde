// The board document's writer (version 50) and reader (versions 1 to 50). The reader fills a new
// document and swaps it in only when every section was read: a short read, a count the bytes left
// cannot hold, a figure stream or an image record the figure kit refuses all refuse the file.
#include "plotwright/CSKDocument.h"

#include <figcore/FigureStream.h>
#include <figcore/GImageData.h>
#include <figcore/GShapeMgr.h>
#include <oscore/FileHandle.h>
#include <oscore/Text.h>
#include <osui/Dialogs.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "DocumentPictures.h"

namespace {

using namespace figstream;

constexpr char kMagic[3] = {'z', 'q', 'm'};

// Fields 5 to 11 of the header at version v, each written or read through `io` (an int32 reference).
// The lock is written above 43 and read above 42, as documents of version 43 hold it.
template <class Io>
bool settingFields(CSKDocument& d, int v, int lockAbove, int32_t& level, int32_t& lock, Io io) {
    const struct {
        bool on;
        int32_t* value;
    } fields[] = {{v > 14, &level},          {v > 10, &d.reservedE},         {v > 9, &d.reservedB},
                  {v > lockAbove, &lock},    {v > 0, &d.showType},           {v > 0, &d.axisOnChanging},
                  {v > 2, &d.autoAnimation}, {v > 2, &d.autoRotateKind},     {v > 33, &d.reservedA}};
    for (const auto& field : fields)
        if (field.on && !io(*field.value)) return false;
    return true;
}

void refusalBox(const wchar_t* text) {
    MessageBoxW(nullptr, text, L"", MB_OK);
}

}  // namespace

CSKDocument::CSKDocument() {
    pages.push_back(GShapeMgr::createShapeMgr());
}

CSKDocument::~CSKDocument() {
    releasePages();
}

void CSKDocument::releasePages() {
    for (GShapeMgr* page : pages) GShapeMgr::releaseShapeMgr(page);
    pages.clear();
}

GShapeMgr* CSKDocument::page(int index) const {
    return index >= 0 && index < pageCount() ? pages[size_t(index)] : nullptr;
}

int CSKDocument::nextButtonId() const {
    int next = 0;
    for (GShapeMgr* page : pages) {
        page->getButtonMax(next);
        ++next;
    }
    return next;
}

bool CSKDocument::write(HANDLE file) {
    const int v = kVersion;
    int32_t level = 0;
    int32_t lock = lockMove ? 1 : 0;
    auto put = [&](int32_t& value) { return writeInt(file, value); };
    bool ok = writeInt(file, v) && writeBytes(file, kMagic, 3) && put(reservedC) && put(reservedD) &&
              settingFields(*this, v, 43, level, lock, put);
    ok = ok && writeInt(file, pageCount());
    for (GShapeMgr* page : pages) {
        const std::string caption = page->getCaptionText();
        ok = ok && writeInt(file, page->getCaptionChanged()) && writeInt(file, int32_t(caption.size())) &&
             writeBytes(file, caption.data(), uint32_t(caption.size()));
    }
    const std::vector<GImageData*> images = plotwright::numberImages(pages);
    ok = ok && writeInt(file, pageCount());
    for (GShapeMgr* page : pages) page->writeFile(file, v);
    ok = ok && writeInt(file, int32_t(images.size()));
    for (GImageData* image : images) image->writeFile(file, v);
    plotwright::clearImageNumbers();
    return ok && !failed(file);
}

std::wstring CSKDocument::readFailureText(const std::string& path, const std::string& why) {
    return L"The drawing board \"" + os::FromUtf8(path) + L"\" could not be read: " +
           os::FromUtf8(why.empty() ? "it is damaged" : why) + L".";
}

bool CSKDocument::partFailed(HANDLE file, const std::string& part) {
    // A read that met the end was cut short; a length or value that does not fit the file may be either.
    readFailure = part + (bytesLeft(file) <= 0 ? " is cut short" : " is damaged or cut short");
    return false;
}

int CSKDocument::read(HANDLE file, const char*, int16_t& pictureKind) {
    CSKDocument next;
    next.levelLimit = levelLimit;
    readFailure.clear();
    int32_t v = 0;
    if (!readInt(file, v)) return partFailed(file, "the header");
    if (v < 0) {
        readFailure = "unknown version " + std::to_string(v);
        return 0;
    }
    if (v > 36) {
        char magic[3] = {};
        if (!readBytes(file, magic, 3)) return partFailed(file, "the header");
        if (std::memcmp(magic, kMagic, 3) != 0) {
            readFailure = "it is no drawing board (no \"zqm\" mark)";
            refusalBox(plotwright::kNotZqmMessage);
            return 0;
        }
    }
    if (v > kVersion) {
        readFailure = "unknown version " + std::to_string(v) + " (this board reads 1 to " + std::to_string(kVersion) + ")";
        refusalBox(plotwright::kNewerVersionMessage);
        return 0;
    }
    int32_t count = 0;
    if (!next.readHeader(file, v, pictureKind)) return partFailed(file, "the header");
    if (!next.readPages(file, v, count)) {
        readFailure = next.readFailure;
        return 0;
    }
    plotwright::PictureReader pictures;
    if (!pictures.read(file, v)) return partFailed(file, "the picture list");
    // Without pages in the file the pages there are stay as they were, pictures and all.
    pictures.commit(count > 0 ? next.pages : std::vector<GShapeMgr*>{}, v);
    takeFrom(next, count > 0);
    return 1;
}

bool CSKDocument::readHeader(HANDLE file, int v, int16_t& pictureKind) {
    if (v > 48) {
        int32_t skipped[2];
        if (!readInt(file, skipped[0]) || !readInt(file, skipped[1])) return false;
    }
    if (v >= 45 && v <= 47) {
        if (!readBytes(file, &pictureKind, 2) || pictureKind == 0) return false;
        char skipped[26];
        if ((pictureKind == 3 || pictureKind == 4) && !readBytes(file, skipped, sizeof skipped)) return false;
    }
    int32_t level = 0;
    int32_t lock = 0;
    if (!settingFields(*this, v, 42, level, lock, [&](int32_t& value) { return readInt(file, value); }))
        return false;
    if (v > 14 && level > levelLimit) return false;
    lockMove = lock != 0;
    return true;
}

bool CSKDocument::readPages(HANDLE file, int v, int32_t& count) {
    if (!readCount(file, count, 8) || count > kMaxPages) return partFailed(file, "the page list");
    if (count > 0) releasePages();
    for (int32_t i = 0; i < count; ++i) {
        GShapeMgr* page = GShapeMgr::createShapeMgr();
        pages.push_back(page);
        int32_t changed = 0;
        std::string caption;
        if (!readInt(file, changed) || !readName(file, caption)) return partFailed(file, "the page list");
        page->setCaptionChanged(changed);
        page->setCaptionText(caption.c_str());
    }
    int32_t streams = 0;
    if (!readInt(file, streams)) return partFailed(file, "the page list");
    streams = std::min(streams, count);  // a larger second count stops at the pages made
    for (int32_t i = 0; i < streams; ++i)
        if (!pages[size_t(i)]->readFile(file, v) || failed(file))
            return partFailed(file, "page " + std::to_string(i + 1));
    return !failed(file) || partFailed(file, "the page list");
}

void CSKDocument::takeFrom(CSKDocument& other, bool newPages) {
    showType = other.showType;
    axisOnChanging = other.axisOnChanging;
    reservedA = other.reservedA;
    autoAnimation = other.autoAnimation;
    autoRotateKind = other.autoRotateKind;
    reservedB = other.reservedB;
    reservedE = other.reservedE;
    lockMove = other.lockMove;
    if (newPages) std::swap(pages, other.pages);
}
