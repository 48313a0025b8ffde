/*
 * Drives one document through the drawing engine: pointer input, drawing settings, pages, files
 * and media. Turning a page, adding one and loading a document end in Show, which selects the
 * page, hands it to the engine with its neighbours, draws its media and tells the title. Loading
 * or starting a document first takes the page from the engine with LeavePage, and a failure shows
 * it again. Tool, colour and widths are kept in the shared draw settings rather than in the board,
 * while events from the document channel are collected as texts for the caller to fetch.
 */
#include "Board.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <utility>

#include "groundwork/Kernel.h"
#include "interfaces/DrawConfig.h"
#include "interfaces/EventChannels.h"
#include "interfaces/MediaInsert.h"

#include "groundwork/Property.h"
#include "groundwork/ViewMemDC.h"
#include "docvault/ResFileMgr.h"
#include "hubcore/Hubcore.h"
#include "osui/App.h"
#include "osui/GfxImage.h"
#include "osui/Input.h"
#include "osui/Pdf.h"
#include "widgetry/RichEditText.h"
#include "oscore/Text.h"
#include "osui/Graphics.h"
#include "pagemodel/GraphicMedia.h"
#include "oscore/WidePath.h"

namespace {

constexpr int32_t kMouseInput = 0;  // the mouse's input id; touch would bring one per finger
constexpr int32_t kButtonDown = 1;
constexpr int32_t kArrowCap = 20;  // the graphics arrow anchor
constexpr size_t kMaxTextRtf = 10240;  // a longer text does not end its edit
constexpr int32_t kVideoStop = 118;  // the video's command: stop, end the decoder

// The video object's command callback, handed over when its decoder is made (its stop ends playback when
// the host goes).
VideoCommandFn gVideoCommand = nullptr;

// One callback is kept, so a later registration replaces the earlier one, and the destructor's
// stop goes to the last player that registered.
void RegisterVideo(int32_t, int32_t, int32_t, int32_t, void*, VideoCommandFn command) {
    gVideoCommand = command;
}


}  // namespace

Board::Board(IKernelCenter* engine, IDocvault* documents, IGraphicFactory* objects, tagDrawConfig* settings,
             RECT view)
    : engine_(engine),
      documents_(documents),
      objects_(objects),
      settings_(settings),
      view_(view),
      pageObjects_(std::make_unique<PageObjects>(engine, objects, [this] { Show(page_); })) {
    // The line ends found at the start are remembered so that SetKind can put them back after an
    // arrow was drawn.
    if (settings_) {
        startCap_ = settings_->shape.startCap;
        endCap_ = settings_->shape.endCap;
    }
    // Listening starts before the first document is made, so events raised meanwhile are heard. It
    // also starts when the board is not ready, which is why the destructor stops listening without
    // a check.
    Util::Event::ListenEvent(EVENT_DOCUMENT, this);
    if (!Ready()) return;
    engine_->SetDrawProperty(settings_);
    SetEraserWidth(kDefaultEraserWidth);
    ConnectEngine();
    NewDocument();
}

Board::~Board() {
    // A replay still running ends here, while the message queue it may wait on is alive (the engine
    // itself goes only when the program ends).
    if (Ready()) engine_->ReplayRelease();
    // A video played through the engine (the video player's) is stopped through the engine's notices.
    if (gVideoCommand)
        gVideoCommand(kVideoStop, nullptr);
    else if (Ready())
        engine_->Notify(kVideoStop, 0);
    DisconnectEngine();
    Util::Event::UnlistenEvent(EVENT_DOCUMENT, this);
}

// The meaning of value depends on the code: a zero-based page index for an unreadable page, so 0
// is told as "Page 1", or a pointer to text for a missing file. The text is copied into a string
// at once, so the pointer need not outlive the call.
intptr_t Board::OnEventNotify(uintptr_t code, intptr_t value) {
    if (code == PAGE_EVENT_UNREADABLE)
        notices_.push_back(L"Page " + std::to_wstring(value + 1) +
                           L" could not be read. It is shown blank, and saving keeps it as it was.");
    if (code == PAGE_EVENT_FILE_MISSING && value)
        saveProblems_.push_back(reinterpret_cast<const wchar_t*>(value));
    return 0;
}

std::vector<std::wstring> Board::TakeNotices() {
    // The exchange leaves the member empty, so a notice is handed out once.
    return std::exchange(notices_, {});
}

void Board::PointerDown(int x, int y) {
    if (!Ready()) return;
    down_ = true;
    last_ = {x, y};
    engine_->OnPointerDown(kMouseInput, x, y, 0);
}

void Board::PointerMove(int x, int y) {
    // Moves without a press stop here, so hovering does not reach the engine.
    if (!Ready() || !down_) return;
    last_ = {x, y};
    engine_->OnPointerMove(kMouseInput, x, y, kButtonDown);
}

void Board::PointerUp(int x, int y) {
    if (!Ready() || !down_) return;
    // A pointer reaches the point it is released at before the release, as the window layer delivers
    // it; objects end where the last move left them.
    if (x != last_.x || y != last_.y) PointerMove(x, y);
    // Cleared after the closing move, because PointerMove ignores everything once down_ is false.
    down_ = false;
    engine_->OnPointerUp(kMouseInput, x, y, 0);
    FollowTurn();
}

bool Board::SelectMode() {
    if (!engine_) return false;
    Util::Property::SetCurrentDrawType(L"gesture", L"");
    return true;
}

namespace {

// The drawing tools by their word, as the settings name what the engine draws with.
constexpr struct {
    const char* word;
    const wchar_t* type;
    // Empty where the tool has no finer kind. UsesTool compares it exactly, so it must equal what
    // the settings report back.
    const wchar_t* subType;
} kTools[] = {{"eraser", L"erase", L"erase-point"},
              {"rect-eraser", L"erase", L"erase-rect"},
              {"smartpen", L"pen", L"smart-pen"},
              {"hand", L"hand", L""},
              {"fill", L"Flood", L""},
              {"linkshape", L"shapehypelinks", L""}};

}  // namespace

bool Board::UseTool(const std::string& tool) {
    if (!engine_) return false;
    for (const auto& t : kTools)
        if (tool == t.word) return Util::Property::SetCurrentDrawType(t.type, t.subType), true;
    return false;
}

bool Board::UsesTool(const std::string& tool) const {
    for (const auto& t : kTools)
        if (tool == t.word) return IsKind(t.type, t.subType, false);
    return false;
}

bool Board::SetKind(const std::wstring& type, const std::wstring& subType, bool arrow) {
    if (!objects_) return false;
    // Asking the factory first keeps an unknown kind from reaching the settings and the engine.
    IGraphicObject* probe = objects_->Create(type.c_str(), subType.c_str());
    if (!probe) return false;
    // The object was made just to see whether the factory knows the kind, so it is given back at
    // once.
    probe->Release();
    Util::Property::SetCurrentDrawType(type, subType);
    if (settings_) {
        settings_->shape.startCap = startCap_;
        // An arrow is an ordinary shape with a special end cap. Any other kind puts the remembered
        // cap back, so the arrow head does not stay on the lines drawn next.
        settings_->shape.endCap = arrow ? kArrowCap : endCap_;
    }
    return true;
}

bool Board::IsKind(const std::wstring& type, const std::wstring& subType, bool arrow) const {
    std::wstring currentType, currentSubType;
    Util::Property::GetCurrentDrawType(currentType, currentSubType);
    const bool arrowEnd = settings_ && settings_->shape.endCap == kArrowCap;
    // Arrow and plain line share type and subtype, so for shapes the end cap has to decide. For
    // other types the cap may be left over from an earlier shape and is ignored.
    return currentType == type && currentSubType == subType && (type != L"shape" || arrowEnd == arrow);
}

// The top byte holds the opacity that SetColour adds and is masked off: 0xFF3366CC is returned as
// 0x3366CC.
uint32_t Board::Colour() const { return settings_ ? settings_->pen.colour & 0xFFFFFFu : 0; }

float Board::Width() const { return settings_ ? settings_->pen.width : 0; }

void Board::SetColour(uint32_t rgb) {
    const Util::Property::Color colour{0xFF000000u | rgb};
    // Pen and shapes get the same colour, so switching between them keeps it; SetWidth does
    // likewise.
    Util::Property::SetDrawProp(L"pen", colour, 0);
    Util::Property::SetDrawProp(L"shape", colour, 0);
}

void Board::SetEraserWidth(int width) { Util::Property::SetDrawProp(L"erase", float(width)); }

int Board::EraserWidth() const {
    int width = 0;
    Util::Property::GetEraserSize(width);
    return width;
}

void Board::SetWidth(float width) {
    Util::Property::SetDrawProp(L"pen", width);
    Util::Property::SetDrawProp(L"shape", width);
}

// Types the text through the shared rich edit control, one character at a time, and turns the
// control's SVG into a text object on the current page. The editor is closed again before the
// object is made, so a failure from there on leaves no editor open.
bool Board::TypeText(int x, int y, const std::wstring& text) {
    CWnd* window = CWnd::FromHandle(osui::GetHostWindow());
    if (!Ready() || !objects_ || !window || text.empty()) return false;
    // The editor as the engine lays it over the page (the host's page lies at the window's origin).
    CRichEditText* editor = CRichEditText::GetRichEditInst();
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_WANTRETURN;
    editor->CreateRichEditEx(style, RECT{x, y, x + 300, y + 60}, window);
    const uint32_t rgb = Colour();
    editor->StartInColour(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    editor->OnUpdate();
    editor->SetFocus();
    editor->SetGraphicID(-1);
    editor->Show(1);
    osui::PumpUntilIdle();
    // The message queue is emptied after each character so that the editor has dealt with it
    // before the next one arrives.
    for (wchar_t c : text) {
        osui::DeliverChar(c);
        osui::PumpUntilIdle();
    }
    // Read before Clear empties the editor. Too long a text gives an empty string here, which
    // takes the failure path below once the editor has been closed.
    const std::wstring svg = editor->GetRTF().size() <= kMaxTextRtf ? editor->GetSVG() : L"";
    RECT place{};
    editor->GetEditRect(place);
    editor->Clear();
    editor->Show(0);
    editor->Release();

    IGraphicObject* object = svg.empty() ? nullptr : objects_->Create(L"text", L"");
    void* part = nullptr;
    // The conditions run in order, so the interface is asked of an existing object and part is
    // used after it was filled. Whichever step fails, the object is still ours and is released.
    if (!object || object->GetInterface(L"text", &part) != 0 ||
        static_cast<IGraphicText*>(part)->SetXml(svg.c_str()) != 0) {
        if (object) object->Release();
        return false;
    }
    RECT bound{};
    object->GetBound(&bound, 1);
    // Shifts the object by the gap between the corners: an editor at left 110 and a bound starting
    // at 10 give a move of 100.
    object->MoveBy(float(place.left - bound.left), float(place.top - bound.top));
    IDrawPage* page = engine_->GetCurPage();
    // The page keeps the object when it accepts it; after a refusal it has to be released here.
    if (!page || !page->AddObject(object, true)) {
        object->Release();
        return false;
    }
    Show(page_);  // the page drawn again with its new object
    return true;
}

void Board::Undo() {
    if (Ready() && engine_->CanUndo()) engine_->Undo();
}

void Board::Redo() {
    if (Ready() && engine_->CanRedo()) engine_->Redo();
}

bool Board::NewPage() {
    if (!Ready()) return false;
    engine_->PaintPage();  // the page left keeps its picture for page turning
    // The new page goes right behind the current one, and Show comes after that because it needs
    // the page to exist at that index.
    if (!documents_->InsertPage(page_ + 1, 0xFFFFFFFFu)) return false;
    documents_->SetModified(1);
    Show(page_ + 1);
    return true;
}

void Board::FollowCurrentPage() {
    if (!Ready()) return;
    const int index = documents_->GetPageIndexByID(engine_->GetCurPageID());
    // A negative index means the document does not know the engine's page, and the old number
    // stays. Show is not needed, since the engine already has this page.
    if (index >= 0) page_ = index;
    TellTitle();
}

bool Board::TurnPage(int step) {
    if (!Ready()) return false;
    const int target = page_ + step;
    // The step may have either sign. From the first page -1 gives -1, and from the last page +1
    // gives the page count; both are refused and the page stays.
    if (target < 0 || target >= documents_->GetPageCount()) return false;
    engine_->PaintPage();  // the page left keeps its picture for page turning
    Show(target);
    return true;
}

bool Board::NewDocument() {
    if (!Ready()) return false;
    // The engine lets go of its page before the document is replaced, so that it does not hold on
    // to a page of the old one.
    LeavePage();
    if (!documents_->NewDocument()) {
        // LeavePage left the engine without a page, so the current one is given back. Name and
        // path are still unchanged at this point.
        Show(page_);
        return false;
    }
    name_.clear();
    path_.clear();
    Show(0);
    return true;
}

bool Board::Open(const std::wstring& path) {
    // Emptied before loading, so that the notices found afterwards belong to this file.
    notices_.clear();
    if (!Ready()) return false;
    LeavePage();
    // A file that loads but has no pages counts as a failure too, since there would be nothing to
    // show.
    if (documents_->LoadFile(path.c_str()) != 1 || documents_->GetPageCount() < 1) {
        Show(page_);
        return false;
    }
    name_ = os::PathText(os::WidePath(path).filename());
    path_ = path;
    Show(0);
    return true;
}

bool Board::Changed() const {
    IDrawPage* current = Ready() ? documents_->GetPage(page_) : nullptr;
    // Document and current page each have a flag of their own; asking both catches a change that
    // has been marked on the page but not on the document.
    return Ready() && (documents_->IsModified() || (current && current->IsModified()));
}

bool Board::Save(const std::wstring& path) {
    // OnEventNotify fills this list while the file is written, so it is emptied first and
    // WhyNotSaved then tells of the latest attempt.
    saveProblems_.clear();
    if (!Ready() || documents_->SaveFile(path.c_str(), SAVE_KIND_DOC, nullptr, nullptr) != 1) return false;
    name_ = os::PathText(os::WidePath(path).filename());
    path_ = path;
    TellTitle();
    return true;
}

std::wstring Board::WhyNotSaved() const {
    std::wstring why = L"The document could not be saved.";
    for (const std::wstring& problem : saveProblems_) why += L"\n" + problem;
    return why;
}

void Board::SetTitleListener(std::function<void(const std::wstring&)> listener) {
    titleListener_ = std::move(listener);
    // The listener is called at once, so its window does not wait for the next page change to get
    // a title.
    TellTitle();
}

void Board::TellTitle() const {
    if (titleListener_) titleListener_(Title());
}

std::wstring Board::Title() const {
    const int pages = Ready() ? documents_->GetPageCount() : 0;
    // An unnamed document with no pages reads "Whiteboard - Untitled - page 1 / 1": the index
    // counts from zero and the total is raised to at least 1.
    return L"Whiteboard - " + (name_.empty() ? std::wstring(L"Untitled") : name_) + L" - page " +
           std::to_wstring(page_ + 1) + L" / " + std::to_wstring(std::max(pages, 1));
}

std::wstring Board::WhyNotOpened(const std::wstring& path) {
    const std::filesystem::path file(os::ToUtf8(path));
    const std::wstring name = os::PathText(file.filename());
    std::error_code error;
    // The form with an error code does not throw; a path that cannot be examined is reported as
    // not existing.
    if (!std::filesystem::is_regular_file(file, error)) return name + L" does not exist";
    std::wstring extension = os::PathText(file.extension());
    for (wchar_t& c : extension) c = wchar_t(std::towlower(c));
    if (extension == L".pptx" || extension == L".ppt") return name + L" is not a presentation the board can import";
    if (extension == L".pdf") {
        // The PDF is opened here once more just to tell a file with too many pages from one that
        // cannot be read.
        if (osui::PdfReader().Open(path) == osui::PdfOpenResult::TooManyPages)
            return name + L" has too many pages: the board reads a PDF of at most " + std::to_wstring(osui::kMaxPdfPages) + L" pages";
        return name + L" is not a PDF the board can read";
    }
    return name + L" is not a whiteboard document, a presentation or a PDF";
}

bool Board::Export(const std::wstring& path) {
    // Unlike Save, this leaves name, path and title alone, so the document still belongs to its
    // own file.
    return Ready() && documents_->SaveFile(path.c_str(), SAVE_KIND_EXPORT, nullptr, nullptr) == 1;
}

bool Board::Screenshot(const std::wstring& path) const {
    CViewMemDC* picture = Ready() ? hubcore::GetViewBuffer(engine_) : nullptr;
    if (!picture) return false;
    const SIZE size = picture->GetDcSize();
    // The third argument is the length of a row in bytes, 4 for each pixel: a picture 800 wide has
    // rows of 3200. The bitmap is laid over the view buffer's own pixels.
    osui::gfx::Bitmap bitmap(size.cx, size.cy, size.cx * 4, osui::gfx::PixelFormat32bppARGB,
                             static_cast<BYTE*>(picture->GetBits()));
    return bitmap.Save(path.c_str(), &osui::gfx::EncoderPng()) == osui::gfx::Ok;
}

HDC Board::PictureDc() const {
    CViewMemDC* picture = Ready() ? hubcore::GetViewBuffer(engine_) : nullptr;
    return picture ? picture->GetSafeHdc() : nullptr;
}

SIZE Board::PictureSize() const {
    CViewMemDC* picture = Ready() ? hubcore::GetViewBuffer(engine_) : nullptr;
    return picture ? picture->GetDcSize() : SIZE{0, 0};
}

POINT Board::PictureOrigin() const {
    POINT origin{0, 0};
    // With no current page the origin stays 0, 0, and PagePoint then returns its point unchanged.
    if (Ready() && engine_->GetCurPage()) engine_->GetScrollOffset(&origin);
    return origin;
}

POINT Board::PagePoint(POINT window) const {
    const POINT origin = PictureOrigin();
    // A window x of 150 with the picture starting at 20 is 130 on the page.
    return POINT{window.x - origin.x, window.y - origin.y};
}

void Board::SetView(const RECT& view) {
    // An unchanged rectangle stops here, because Show would set the page and repaint it for
    // nothing.
    if (view.left == view_.left && view.top == view_.top && view.right == view_.right && view.bottom == view_.bottom)
        return;
    view_ = view;
    // Without a current page the rectangle is just remembered; the next Show passes it to the
    // engine.
    if (Ready() && engine_->GetCurPage()) Show(page_);
}

void Board::SetViewWindow(HWND view) {
    viewWindow_ = view;
    if (Ready()) engine_->SetView(view);
}

namespace {

// The factory kind of a media file, and the document sub-folder it is copied into.
std::wstring MediaKindOf(const std::wstring& path) {
    const std::wstring extension = os::FoldCase(os::PathText(os::WidePath(path).extension()));
    if (extension == L".swf") return L"flash";
    for (const wchar_t* sound :
         {L".wav", L".mp3", L".wma", L".ogg", L".m4a", L".aac", L".flac", L".mid", L".midi"})
        if (extension == sound) return L"audio";
    // Whatever is not listed counts as video, even an extension nobody knows. WhyNoMedia refuses
    // such a file afterwards if it cannot be played.
    return L"video";
}

IGraphicActive* ActiveOf(IGraphicObject* object) {
    IGraphicActive* active = nullptr;
    return object && object->GetInterface(L"active", reinterpret_cast<void**>(&active)) == 0 ? active : nullptr;
}

}  // namespace

std::wstring Board::WhyNoMedia(const std::wstring& path) {
    const std::wstring name = os::PathText(os::WidePath(path).filename());
    std::error_code error;
    if (!std::filesystem::is_regular_file(os::WidePath(path), error)) return name + L" does not exist";
    if (!CGraphicActive::CanPlay(MediaKindOf(path), path))
        return name + L" is not a film, sound or flash movie the board can play";
    return {};
}

bool Board::InsertMedia(const std::wstring& path, HWND player) {
    // A file that plays nothing is not copied into the document nor put on the page.
    if (!Ready() || !objects_ || !WhyNoMedia(path).empty()) return false;
    IResFileMgr* files = nullptr;
    if (documents_->GetResFilesMgr(&files) != 0 || !files) return false;
    const std::wstring kind = MediaKindOf(path);
    std::wstring copy;
    // The document takes a copy of its own and fills in the copy's path. The object is given that
    // path and not the source's, so it does not depend on the file the user picked.
    const int32_t copied =
        kind == L"flash" ? files->AddFlash(path.c_str(), copy, 0) : files->AddMedia(path.c_str(), copy, 0);
    if (copied && player && kind == L"video") return InsertVideoInto(player, copy);
    IDrawPage* page = engine_->GetCurPage();
    IGraphicObject* object = copied ? objects_->Create(L"Resource", kind.c_str()) : nullptr;
    IGraphicActive* active = ActiveOf(object);
    // ActiveOf returns null for a null object, so this one test covers a failed copy, a failed
    // creation and an object that plays nothing.
    if (!page || !active) {
        if (object) object->Release();
        return false;
    }
    const RECT place{100, 100, 420, 340};
    active->SetMediaPath(copy.c_str());
    active->SetPlayRect(&place);
    active->SetParent(viewWindow_);
    page->AddObject(object, true);
    PaintMedia();
    return true;
}

// The engine makes the video object of the current draw kind: a resource while it inserts.
bool Board::InsertVideoInto(HWND window, const std::wstring& path) {
    IDrawPage* page = engine_->GetCurPage();
    if (!page) return false;
    GraphicObjectList before;
    page->GetMediaObjects(&before);
    std::wstring drawType, subType;
    // The user's tool is saved and put back after the insertion, so inserting a video does not
    // change what the pointer draws with.
    Util::Property::GetCurrentDrawType(drawType, subType);
    Util::Property::SetCurrentDrawType(L"Resource", L"video");
    MediaInsertInfo info{path, 0, 0, L"video", 0, window};
    engine_->InsertMedia(&info);
    Util::Property::SetCurrentDrawType(drawType.c_str(), subType.c_str());
    GraphicObjectList after;
    page->GetMediaObjects(&after);
    // Success is read from the page itself: its list of media must have grown.
    return after.size() > before.size();
}

void Board::PaintMedia() {
    IDrawPage* page = Ready() ? engine_->GetCurPage() : nullptr;
    CViewMemDC* picture = page ? hubcore::GetViewBuffer(engine_) : nullptr;
    if (!picture) return;
    // The page has to be painted first, since the media are drawn over it in the same buffer.
    engine_->PaintPage();
    GraphicObjectList media;
    page->GetMediaObjects(&media);
    osui::gfx::Graphics g(picture->GetSafeHdc());
    for (IGraphicObject* object : media) {
        if (object->GetPlayerMode() != 0) continue;
        // A video shows its frames over the view once it has them; before its first frame it is drawn
        // as the other media are, its bar where it lies on the page.
        IGraphicActive* active = ActiveOf(object);
        // DrawContent returning 0 means the video had no frame to draw, and Draw takes over. Media
        // other than videos go straight to Draw.
        if (!active || !object->IsType(L"video") || active->DrawContent(&g) == 0)
            object->Draw(&g, nullptr, 1);
    }
}

bool Board::PlayMedia() {
    IDrawPage* page = Ready() ? engine_->GetCurPage() : nullptr;
    GraphicObjectList media;
    if (!page) return false;
    page->GetMediaObjects(&media);
    bool played = false;
    for (IGraphicObject* object : media) {
        IGraphicActive* active = ActiveOf(object);
        if (!active) continue;
        // Set as soon as a playable object is found, so the result says whether the page has media
        // and not whether a command succeeded.
        played = true;
        if (object->IsType(L"video")) {
            // The video's decoder is made on first play; 109 then plays, pauses or starts again.
            if (!active->IsVideoOpen()) active->CreatePlayer(reinterpret_cast<intptr_t>(&RegisterVideo));
            active->OnHostCommand(109, nullptr, nullptr);
        } else {
            // The same call toggles: a sound that is playing is paused, a silent one starts.
            object->DoCommand(active->IsPlaying() ? GCMD_MEDIA_PAUSE : GCMD_MEDIA_PLAY, nullptr, 0);
        }
    }
    return played;
}

// The notice may be null; the page is then painted all the same and the last known progress is
// returned.
float Board::VideoFrame(const VideoFrameInfo* notice) {
    PaintMedia();
    if (notice) videoProgress_ = notice->progress;
    return videoProgress_;
}

void Board::LeavePage() {
    // Focus is cleared while the engine still has its page. The callers have checked Ready, as
    // neither this method nor Show does.
    engine_->ClearFocus(0);
    engine_->SetCurPage(nullptr, &view_, nullptr, nullptr);
}

void Board::Show(int index) {
    // A press begun on the old page ends here: its later moves and release are ignored until the
    // next press.
    down_ = false;
    IDrawPage* page = documents_->SelectPage(index, true);
    if (!page) return;
    // Changed once the page is known to exist, so a failed selection leaves page_ on the page
    // shown before.
    page_ = index;
    engine_->SetCurPage(page, &view_, Neighbour(index - 1), Neighbour(index + 1));
    // The engine paints the page without its media: an opened or turned-to page shows them too.
    GraphicObjectList media;
    page->GetMediaObjects(&media);
    // PaintMedia paints the whole page again, which a page without media can do without.
    if (!media.empty()) PaintMedia();
    TellTitle();
}
