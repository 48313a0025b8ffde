#pragma once
// What a person does with the board, one method each: the window's mouse and menu, the keys and the
// script runner all come here, so every way of driving the host takes the same path to the engine.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/Docvault.h"
#include "interfaces/IEventListener.h"
#include "interfaces/KernelCenter.h"
#include "PageObjects.h"
#include "interfaces/PageObjects.h"
#include "osui/Types.h"

struct tagDrawConfig;

// The eraser's square until the teacher chooses another size: wide enough to clear a handwritten word
// in one pass.
inline constexpr int kDefaultEraserWidth = 60;

class Board : private IEventListener {
public:
    // Null members when the platform did not give the services; Ready() says whether it did.
    Board(IKernelCenter* engine, IDocvault* documents, IGraphicFactory* objects, tagDrawConfig* settings,
          RECT view);
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;
    bool Ready() const { return engine_ && documents_; }

    void PointerDown(int x, int y);
    void PointerMove(int x, int y);
    void PointerUp(int x, int y);
    // The pointer over the board with no button down: the engine's cursor (the page-turn spots).
    void Hover(int x, int y);

    // "pen"/"normalpen", "shape"/"beeline" …: false (settings unchanged) when the factory makes no such
    // object. With `arrow` shapes end in an arrow; without, they take the settings' own line ends.
    // Gesture mode: presses select, drags move, scale and turn the selection, a band selects.
    bool SelectMode();
    // The drawing tools: "eraser", "rect-eraser", "smartpen", "hand", "fill" (a tap fills the closed area
    // under it), "linkshape" (on book pages).
    bool UseTool(const std::string& tool);
    // Whether that drawing tool is the one in use (the menu checks it).
    bool UsesTool(const std::string& tool) const;
    // The colour the fill tool fills with (0xRRGGBB).
    void SetFillColour(uint32_t rgb);
    // A person's swipe along the page's lower edge toward the page `step` away; false when no page turned.
    bool Swipe(int step);
    bool SetKind(const std::wstring& type, const std::wstring& subType, bool arrow = false);
    void SetColour(uint32_t rgb);
    void SetWidth(float width);
    // What the settings draw with now (the menus check these): the kind, the pen's colour (0xRRGGBB)
    // and width.
    bool IsKind(const std::wstring& type, const std::wstring& subType, bool arrow) const;
    uint32_t Colour() const;
    float Width() const;
    // The side of the eraser's square, in page pixels; the pointer over the page shows it while erasing.
    void SetEraserWidth(int width);
    int EraserWidth() const;

    // Types `text` into a new text object at the board point, as a person types into the editor laid
    // over the board, and puts the object on the page; false when nothing could be made.
    bool TypeText(int x, int y, const std::wstring& text);

    void Undo();
    void Redo();
    bool NewPage();
    bool TurnPage(int step);  // +1 next, -1 previous; false at either end
    // The page shown is the one the engine shows now (after a component showed another page).
    void FollowCurrentPage();
    bool NewDocument();
    bool Open(const std::wstring& path);
    // What the last open has to tell the user (pages that could not be read), once.
    std::vector<std::wstring> TakeNotices();
    bool Save(const std::wstring& path);
    // Why the last save failed, for the person: "The document could not be saved." and what the
    // document manager named (an object whose file is missing, with its page).
    std::wstring WhyNotSaved() const;
    // Where the document was opened from or saved to; empty for a new one.
    const std::wstring& DocumentPath() const { return path_; }
    // The document was changed since it was made, opened or saved.
    bool Changed() const;
    // "Whiteboard - lesson.wbd - page 2 / 5" ("Untitled" before the document was opened or saved).
    std::wstring Title() const;
    // Told the title each time it may have changed (a page shown, the document opened or saved).
    void SetTitleListener(std::function<void(const std::wstring&)> listener);
    // Why Open refused the file, for the person: "lesson.pptx is not a presentation".
    static std::wstring WhyNotOpened(const std::wstring& path);
    // Why the file cannot go on the page as a media object; empty when it can.
    static std::wstring WhyNoMedia(const std::wstring& path);
    // The document as another kind of file, by the path's extension (".pdf").
    bool Export(const std::wstring& path);
    bool Screenshot(const std::wstring& path) const;

    // The window media players and videos show in (the board's own window).
    void SetViewWindow(HWND view);
    // Puts a media file on the current page: ".swf" a flash object, ".wav", ".mp3", ".wma", ".ogg" a
    // sound, anything else a video; the file is copied into the document. False when it cannot be.
    // Given the video player's window, a video goes into it through the engine, whose notices then
    // carry the player's controls to the video.
    bool InsertMedia(const std::wstring& path, HWND player = nullptr);
    // Plays (or pauses, when playing) every media object of the current page; false when there is none.
    bool PlayMedia();
    // A video frame was announced (WM_VIDEO_FRAME): the view is painted again with it. The notice's
    // progress, 0 to 1.
    float VideoFrame(const VideoFrameInfo* notice);
    // The progress of the last video frame announced (-1 before the first).
    float VideoProgress() const { return videoProgress_; }

    // The document camera (the shared "videocapture" object) on the current page, over the view; false
    // when there is no camera. Its photo: the file made, copied to `copy` when given. A recording of
    // `ms` milliseconds into `path`. A press on the camera's bar runs its button; false off the bar.
    bool ShowCamera();
    bool CloseCamera();
    bool CameraShown() const { return camera_ != nullptr; }
    bool CameraPhoto(const std::wstring& copy);
    bool CameraRecord(const std::wstring& path, int ms);
    bool PressCamera(POINT point);

    int PageIndex() const { return page_; }
    IKernelCenter* Engine() const { return engine_; }
    IDocvault* Documents() const { return documents_; }
    // Icons, callouts and the object menu of the page's objects.
    PageObjects& Objects() { return *pageObjects_; }
    // The picture to show: the engine's view buffer (null before the first page).
    HDC PictureDc() const;
    SIZE PictureSize() const;
    // Where the picture lies in the window: the engine centres a page fitted into a view of another shape.
    POINT PictureOrigin() const;
    // The page point under a point of the window.
    POINT PagePoint(POINT window) const;
    // The window's client area changed: the page shown is fitted into the new view.
    void SetView(const RECT& view);

private:
    void Show(int index);
    // The engine lets go of the page shown, its selection among it, before the document replaces its
    // pages; a document kept after all is shown again.
    void LeavePage();
    // The engine's callbacks (DrawingTools.cpp): files inserted on a page are kept in the document, a
    // page turned by a swipe is shown after the release.
    static int32_t StoreInDocument(const wchar_t* path, std::wstring& stored, int32_t kind, int32_t flag);
    static intptr_t OnEngineCallback(int32_t code, intptr_t a, intptr_t b);
    bool InDocument(const std::wstring& path) const;  // inside the document's working folder
    void ConnectEngine();
    void DisconnectEngine();
    IDrawPage* Neighbour(int index) const;
    void FollowTurn();
    // The page's picture again with its media objects (the video's frame) over it.
    void PaintMedia();
    bool InsertVideoInto(HWND window, const std::wstring& path);
    intptr_t OnEventNotify(uintptr_t code, intptr_t value) override;

    IKernelCenter* engine_;
    IDocvault* documents_;
    IGraphicFactory* objects_;
    tagDrawConfig* settings_;
    RECT view_;
    int page_ = 0;
    bool down_ = false;
    POINT last_{0, 0};                   // where the pointer last was while down
    int32_t startCap_ = 2, endCap_ = 2;  // the settings' own line ends
    std::vector<std::wstring> notices_;
    std::vector<std::wstring> saveProblems_;  // what the last save could not find
    std::wstring name_;  // the file name the document was opened from or saved as
    std::wstring path_;  // and its whole path
    std::function<void(const std::wstring&)> titleListener_;
    void TellTitle() const;
    std::unique_ptr<PageObjects> pageObjects_;
    HWND viewWindow_ = nullptr;
    float videoProgress_ = -1;
    IGraphicObject* camera_ = nullptr;
    std::optional<int32_t> turnTo_;  // the page id a swipe turned to, until it is shown
};
