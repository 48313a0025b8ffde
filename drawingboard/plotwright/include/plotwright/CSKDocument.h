#pragma once
// The board document: the pages (each a figure document GShapeMgr) and the board settings, written to
// and read from the "zqm" document. The writer writes version 50; the reader takes versions 1 to 50.
//
// Reading is all or nothing: the file is read into a new document, which replaces this one's pages and
// settings only when every part was read; a refused or damaged file leaves the document as it was.
// Pictures live in the application object (PlotwrightApp.h); reading adds to its lists.
#include <oscore/Export.h>
#include <oscore/WinTypes.h>

#include <cstdint>
#include <string>
#include <vector>

class GShapeMgr;

class WB_EXPORT CSKDocument {
public:
    static constexpr int32_t kVersion = 50;
    // Captions and old picture names keep at most this many bytes.
    static constexpr int kTextLimit = 1023;
    // A file naming more pages is refused: each page costs 8 bytes of file but about 1.5 KB held.
    static constexpr int32_t kMaxPages = 10000;

    CSKDocument();
    CSKDocument(const CSKDocument&) = delete;
    CSKDocument& operator=(const CSKDocument&) = delete;
    virtual ~CSKDocument();

    // Writes the whole document at the handle's position; false when a write failed.
    bool write(HANDLE file);
    // 1 when the file was read (the pages and settings replaced), 0 when it was refused. `path` names
    // the file in messages only; `pictureKind` receives the picture kind of versions 45 to 47.
    int read(HANDLE file, const char* path, int16_t& pictureKind);
    // Why the last read refused its file ("page 2 is cut short", "unknown version -3"); empty after a
    // read that took the file.
    std::string readFailure;
    // What a box says of a board the reader refused, in every window that opens boards: the file and
    // why (`readFailure`), "The drawing board "PATH" could not be read: WHY." ("it is damaged" without one).
    static std::wstring readFailureText(const std::string& path, const std::string& why);

    // Above every button identifier of every page.
    int nextButtonId() const;

    GShapeMgr* page(int index) const;
    int pageCount() const { return static_cast<int>(pages.size()); }

    int32_t version = kVersion;
    int32_t showType = 1;
    int32_t axisOnChanging = 1;
    int32_t reservedA = 1;
    int32_t autoAnimation = 0;
    int32_t autoRotateKind = 0;
    int32_t reservedB = 0;
    int32_t levelLimit = 0;
    int32_t reservedC = 0;
    int32_t reservedD = 0;
    int32_t currentPage = 0;  // not stored
    int32_t reservedE = 0;
    bool lockMove = false;
    std::vector<GShapeMgr*> pages;  // owned

private:
    bool readHeader(HANDLE file, int v, int16_t& pictureKind);
    bool readPages(HANDLE file, int v, int32_t& count);
    // Notes why a part of the file could not be read (cut short where a read met the end of the file,
    // else damaged or cut short: a length or value that does not fit).
    bool partFailed(HANDLE file, const std::string& part);
    void releasePages();
    void takeFrom(CSKDocument& other, bool newPages);
};

namespace plotwright {
// The messages the reader shows (an OK box each).
inline constexpr const wchar_t* kNotZqmMessage = L"必需是zqm文件";
inline constexpr const wchar_t* kNewerVersionMessage = L"你的版本太低，请用更高的版本打开";
}  // namespace plotwright
