#pragma once
// The engine's application object: one per process, made when the library is first used. It owns the
// pictures every board of the process shares (images and the textures showing them, kept for the
// process's life), the default texture image "image\earth.JPG" of surfaces of revolution, the last
// expressions typed into the function, curve and inequality commands, and objects the families keep
// for the process (ownedObjects, e.g. the board's own copy list).
#include <oscore/Export.h>
#include <oscore/WinTypes.h>

#include <string>
#include <vector>

#include "plotwright/BoardExtensions.h"

class GImageData;
class GImageTexture;

class WB_EXPORT CPlotwrightApp {
public:
    CPlotwrightApp();
    CPlotwrightApp(const CPlotwrightApp&) = delete;
    CPlotwrightApp& operator=(const CPlotwrightApp&) = delete;
    ~CPlotwrightApp();

    // Decodes the default image from the program folder; done once by instance().
    void initInstance();
    // Releases every texture and image and the default image.
    void exitInstance();

    // The program folder (the host's executable's), with a trailing "/".
    std::string moduleFolder() const;
    // A stored path ("image\earth.JPG") as a real path under the program folder.
    std::string programPath(const std::string& stored) const;

    GImageData* findImageById(int id) const;
    GImageData* findImageByName(const std::string& name) const;
    void clearImageIds();
    // Appends a texture showing the image (may be null) to the texture list and answers it.
    GImageTexture* addTexture(GImageData* image);

    std::vector<GImageTexture*> textures;  // owned
    std::vector<GImageData*> images;       // owned
    GImageData* defaultImage = nullptr;    // owned; null when the file was missing
    int reservedInt = 0;
    plotwright::OwnedObjects ownedObjects;
    bool reservedFlag = false;
    std::string inequalityText = "-3<x<2,x>4";
    std::string functionText = "y=2*sin(x), 0<x<2*pi";
    std::string curveX = "2*sin(t)";
    std::string curveY = "cos(t)";
    std::string curveZ = "0";
    std::string curveFrom = "0";
    std::string curveTo = "2*pi";
};

// The process's application object (made and initialised on first use).
WB_EXPORT CPlotwrightApp& plotwrightApp();
// The engine's own module: its dialogs' resources (osui::ResourceModuleScope around every dialog made).
WB_EXPORT HMODULE plotwrightModule();

namespace plotwright {
inline constexpr const char* kDefaultImagePath = "image\\earth.JPG";
}
