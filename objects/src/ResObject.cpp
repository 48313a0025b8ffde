/*
 * Keeps the file path, name and rectangle of the resource objects and adds cloning and hit testing
 * for picture and book. The name does more than label: it selects the subfolder in which
 * CollectAttachments expects the file, so SetName can change what is listed.
 */
#include "DocPaths.h"
#include "pagemodel/GraphicResObject.h"

#include "oscore/Files.h"
#include "oscore/Text.h"

// A null name is stored as empty text, since a wstring must not be built from a null pointer.
CGraphicResObject::CGraphicResObject(const wchar_t* name) : name_(name ? name : L"") {}

int32_t CGraphicResObject::GetInterface(const wchar_t* name, void** out) {
    if (name && std::wstring(name) == L"Resource") {
        // The cast comes before the pointer turns into void*, so the caller must read it back as
        // exactly this interface type.
        if (out) *out = static_cast<IGraphicResObject*>(this);
        return 0;
    }
    return CGraphicObject::GetInterface(name, out);
}

const wchar_t* CGraphicResObject::SubFolderOf(const std::wstring& name) {
    if (name == L"video" || name == L"audio") return L"mediaboxmedia\\";
    if (name == L"flash") return L"flash\\";
    if (name == L"sketchdock") return L"sketchdock\\";
    if (name == L"image" || name == L"book" || name == L"graphicpagebg") return L"images\\";
    if (name == L"Flood") return L"drawobjects\\";
    // An empty folder tells CollectAttachments that this kind has no file to list.
    return L"";
}

// The object's own file comes after the file of its link, which it needs as much.
int32_t CGraphicResObject::CollectAttachments(StringList& list) {
    CGraphicObject::CollectAttachments(list);
    std::wstring shortPath;
    const std::wstring folder = SubFolderOf(name_);
    // An object without a path, of an unknown kind or with a file outside its folder adds nothing
    // of its own; the entries of the base class stay in the list and the result is still 1.
    if (resPath_.empty() || folder.empty() || !pagemodel::ShortPathUnder(resPath_, folder, shortPath) ||
        shortPath.empty())
        return 1;
    list.push_back(shortPath);
    // A drawing board's preview lies beside it ("board.bmp" for "board.zqm") and travels with it.
    if (name_ == L"sketchdock") {
        const auto preview = [](const std::wstring& path) {
            const size_t dot = path.rfind(L'.');
            // A name without a dot just gets the ending added: "board" becomes "board.bmp".
            return (dot == std::wstring::npos ? path : path.substr(0, dot)) + L".bmp";
        };
        // The disk is asked with the full path while the list takes the short one; the same rule
        // builds both, so they name the same preview.
        if (os::IsFile(os::ToUtf8(preview(resPath_)))) list.push_back(preview(shortPath));
    }
    return 1;
}

int32_t CGraphicResObject::SetResPath(const wchar_t* path) {
    resPath_ = path ? path : L"";
    return 0;
}

int32_t CGraphicResObject::GetResPath(std::wstring& out) {
    out = resPath_;
    return 0;
}

int32_t CGraphicResObject::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    bound_ = {left, top, right, bottom};
    return 0;
}

int32_t CGraphicResObject::GetRect(RECT* out) {
    if (out) *out = bound_;
    return 0;
}

int32_t CGraphicResObject::SetName(const wchar_t* name) {
    name_ = name ? name : L"";
    return 0;
}

int32_t CGraphicResObject::GetName(std::wstring& out) {
    out = name_;
    return 0;
}

int32_t CGraphicResObject::LoadTestXml(const wchar_t*) {
    return 1;
}
// The page lists are ignored here: the setters store nothing and the getters leave the caller's
// list as it was.
void CGraphicResObject::SetContentPages(const IdList&) {}
void CGraphicResObject::SetAnswerPages(const IdList&) {}
void CGraphicResObject::AddContentPage(int32_t) {}
void CGraphicResObject::AddAnswerPage(int32_t) {}
void CGraphicResObject::GetContentPages(IdList&) {}
void CGraphicResObject::GetAnswerPages(IdList&) {}
// Only a question object has a test record; the resource kinds here are none.
int32_t CGraphicResObject::GetTestInfo(QuestionTestInfo&) {
    return 0;
}
int32_t CGraphicResObject::SetTestId(const wchar_t*) {
    return 0;
}

// ---- picture and book ----

CGraphicPicture::CGraphicPicture() : CGraphicResObject(L"image") {}

IGraphicObject* CGraphicPicture::Clone() {
    auto* clone = new CGraphicPicture;
    CopyBaseTo(clone);
    clone->resPath_ = resPath_;
    return clone;
}

int32_t CGraphicPicture::HitTest(int32_t x, int32_t y, int32_t flag) {
    // A hit that the base class reports wins over the body, so the rectangle is tested only when
    // it finds none.
    if (int32_t code = CGraphicObject::HitTest(x, y, flag)) return code;
    const POINT p = ScreenToLocal(x, y);
    // bound_ is in the object's own coordinates, hence the converted point.
    return PointInRect(bound_, p.x, p.y) ? HIT_BODY : 0;
}

CGraphicBook::CGraphicBook() : CGraphicPicture(L"book") {}

IGraphicObject* CGraphicBook::Clone() {
    auto* clone = new CGraphicBook;
    CopyBaseTo(clone);
    clone->resPath_ = resPath_;
    // The constructor sets the name to "book"; copying it keeps a name given later through
    // SetName.
    clone->name_ = name_;
    return clone;
}

// Unlike the picture, the book does not ask the base class, so the answer is the book's body or
// nothing.
int32_t CGraphicBook::HitTest(int32_t x, int32_t y, int32_t) {
    const POINT p = ScreenToLocal(x, y);
    return PointInRect(bound_, p.x, p.y) ? HIT_BOOK_BODY : 0;
}
