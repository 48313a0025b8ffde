// The board's document camera: the shared camera object put on the current page, its photos, its
// recordings and its bar under the pointer.
#include <chrono>
#include <filesystem>
#include <thread>

#include "Board.h"
#include "osui/App.h"
#include "osui/Dialogs.h"
#include "pagemodel/GraphicVideoCapture.h"
#include "oscore/WidePath.h"

namespace {

constexpr int32_t kPhotoMade = 41409, kCameraQuit = 41427;

struct CameraNews {
    std::wstring photo;  // the last photo made
    bool quit = false;   // the bar's Quit was pressed
};

CameraNews& News() {
    static CameraNews news;
    return news;
}

intptr_t OnCameraNews(int32_t code, intptr_t, intptr_t b) {
    if (code == kPhotoMade && b) News().photo = reinterpret_cast<const wchar_t*>(b);
    if (code == kCameraQuit) News().quit = true;
    return 0;
}

CGraphicVideoCapture& Camera() {
    return CGraphicVideoCapture::Shared();
}

}  // namespace

bool Board::ShowCamera() {
    if (camera_) return true;
    IDrawPage* page = engine_ ? engine_->GetCurPage() : nullptr;
    IGraphicObject* object = objects_ && page ? objects_->Create(L"Resource", L"videocapture") : nullptr;
    void* active = nullptr;
    if (!object || object->GetInterface(L"active", &active) != 0) return false;
    auto* camera = static_cast<IGraphicActive*>(active);
    const RECT place{60, 40, 60 + 674, 40 + 597};
    camera->SetPlayRect(&place);
    camera->SetParent(viewWindow_);
    News() = {};
    if (camera->CreatePlayer(reinterpret_cast<intptr_t>(&OnCameraNews)) != 0) return false;
    page->AddObject(object, true);
    camera_ = object;
    PaintMedia();
    return true;
}

bool Board::CloseCamera() {
    if (!camera_) return false;
    if (IDrawPage* page = engine_->GetCurPage()) page->RemoveObject(camera_->GetID());
    Camera().DestroyPlayer();
    camera_ = nullptr;
    PaintMedia();
    return true;
}

bool Board::CameraPhoto(const std::wstring& copy) {
    if (!camera_) return false;
    // The camera's first picture may still be on its way just after the camera came on the page: the
    // button is pressed again until a photo is taken, for a few seconds at most.
    std::error_code failed;
    std::filesystem::path made;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
        News().photo.clear();
        Camera().DoCommand(120, nullptr, 0);
        made = os::WidePath(News().photo);
        if (!made.empty() && std::filesystem::exists(made, failed)) break;
        osui::PumpUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < until);
    if (made.empty() || !std::filesystem::exists(made, failed)) return false;
    if (!copy.empty())
        std::filesystem::copy_file(made, os::WidePath(copy), std::filesystem::copy_options::overwrite_existing,
                                   failed);
    return !failed;
}

// The recording's file is what the save dialog answers; a script names it.
bool Board::CameraRecord(const std::wstring& path, int ms) {
    if (!camera_ || ms <= 0) return false;
    osui::SetModalAnswerer([&](osui::ModalRequest& request) -> std::optional<intptr_t> {
        if (request.kind != osui::ModalKind::FileDialog) return 0;
        request.path = path;
        return 1;
    });
    Camera().DoCommand(121, nullptr, 0);
    osui::SetModalAnswerer({});
    if (Camera().BarMode() != 2) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        osui::PumpUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Camera().DoCommand(129, nullptr, 0);
    return std::filesystem::exists(os::WidePath(path));
}

bool Board::PressCamera(POINT point) {
    if (!camera_ || !Camera().PressAt(point)) return false;
    if (News().quit) CloseCamera();
    PaintMedia();
    return true;
}
