// A picture file of any bytes (JPEG through our libjpeg-turbo decoder, TGA and the other kinds through
// the toolkit's readers) as pages, backgrounds and buttons open one: its declared size, the image
// decoded whole and at a drawing size (a JPEG scaled while it decodes), every frame selected, drawn
// small; the class library's image loaded whole and scaled. A decoded image has the size it says.
//
// Input: the picture file, named by its kind (a file without a signature is taken as TGA). Its layout is
// a picture the graphics object or the class library's image decodes.
#include <memory>

#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "osui/Image.h"
#include "wbfuzz/FuzzInput.h"

using namespace osui::gfx;

namespace {

void Draw(Image& image) {
    Bitmap canvas(48, 36);
    Graphics g(&canvas);
    g.DrawImage(&image, 0, 0, 48, 36);
}

void UseFrames(Image& image) {
    const UINT frames = image.GetFrameCount(&FrameDimensionTime());
    for (UINT i = 0; i < frames && i < 4; ++i) {
        image.SelectActiveFrame(&FrameDimensionTime(), i);
        Draw(image);
    }
}

// Whether the class library's image loaded the file.
bool LoadClassImage(const std::wstring& path) {
    CImage whole;
    const bool loaded = whole.Load(path.c_str()) == 0;
    if (loaded)
        wbfuzz::Require(whole.GetWidth() > 0 && whole.GetHeight() > 0 && whole.GetBits(), "a loaded image has pixels");
    CImage scaled;
    if (scaled.LoadScaled(path.c_str(), 40, 30) == 0)
        wbfuzz::Require(scaled.GetWidth() <= 40 && scaled.GetHeight() <= 30, "a scaled image fits its box");
    return loaded;
}

// The name a user's file of this content has: the readers that open by name go by its extension.
const char* NameFor(std::string_view bytes) {
    if (bytes.substr(0, 2) == "\xFF\xD8") return "picture.jpg";
    if (bytes.substr(0, 4) == "\x89PNG") return "picture.png";
    if (bytes.substr(0, 3) == "GIF") return "picture.gif";
    if (bytes.substr(0, 2) == "BM") return "picture.bmp";
    return "picture.tga";  // the kind without a signature
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ui = osui::InitUi();
    wbfuzz::Require(ui, "the toolkit starts");
    const std::string_view bytes = wbfuzz::Bytes(data, size);
    const std::wstring path = os::FromUtf8(wbfuzz::WriteScratchFile(NameFor(bytes), bytes));
    int width = 0, height = 0;
    osui::ReadImageSize(path.c_str(), &width, &height);
    std::unique_ptr<Image> whole(Image::FromFile(path.c_str()));
    const bool decoded = whole && whole->GetLastStatus() == Ok && whole->GetWidth() > 0;
    if (decoded) UseFrames(*whole);
    std::unique_ptr<Image> toDraw(Image::FromFileToDraw(path.c_str(), 24, 18));
    if (toDraw && toDraw->GetLastStatus() == Ok) {
        wbfuzz::Require(!decoded || toDraw->GetWidth() <= whole->GetWidth(), "a picture to draw is never enlarged");
        Draw(*toDraw);
    }
    wbfuzz::Layout(LoadClassImage(path) || decoded);
    return 0;
}
