// The engine's application object: the process's pictures, the default texture image and the last
// expressions of the commands.
#include "plotwright/PlotwrightApp.h"

#include <figbench/GWindow.h>
#include <figcore/GImageData.h>
#include <figcore/GImageTexture.h>
#include <oscore/Files.h>
#include <oscore/Library.h>
#include <oscore/Paths.h>

#include <algorithm>

#include "DocumentPictures.h"

// Owns the images and textures the boards use, together with the default image, until exitInstance
// releases them. plotwrightApp() creates and initialises the one shared object on its first call,
// and the document code then adds to its lists and searches them.
CPlotwrightApp::CPlotwrightApp() = default;

CPlotwrightApp::~CPlotwrightApp() {
    exitInstance();
}

void CPlotwrightApp::initInstance() {
    // Stays null when the file does not decode; a later call would then try again.
    if (!defaultImage) defaultImage = plotwright::loadJpegImage(programPath(plotwright::kDefaultImagePath), "");
    Global_setAniSize(1.0f);
}

void CPlotwrightApp::exitInstance() {
    // Textures go before the images they point to. The emptied lists and the null pointer let a
    // second call, such as the destructor's, release nothing twice.
    for (GImageTexture* texture : textures) GImageTexture::releaseThis(texture);
    textures.clear();
    for (GImageData* image : images) GImageData::releaseThis(image);
    images.clear();
    if (defaultImage) GImageData::releaseThis(defaultImage);
    defaultImage = nullptr;
}

std::string CPlotwrightApp::moduleFolder() const {
    std::string folder = os::ProgramFolder();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string CPlotwrightApp::programPath(const std::string& stored) const {
    return os::ResolveStoredPath(moduleFolder(), std::string_view(stored));
}

GImageData* CPlotwrightApp::findImageById(int id) const {
    auto found = std::find_if(images.begin(), images.end(), [&](GImageData* i) { return i->getId() == id; });
    return found == images.end() ? nullptr : *found;
}

GImageData* CPlotwrightApp::findImageByName(const std::string& name) const {
    auto found = std::find_if(images.begin(), images.end(), [&](GImageData* i) { return i->name == name; });
    return found == images.end() ? nullptr : *found;
}

void CPlotwrightApp::clearImageIds() {
    // The default image is held outside this list, so its number is not touched.
    for (GImageData* image : images) image->setId(0);
}

GImageTexture* CPlotwrightApp::addTexture(GImageData* image) {
    GImageTexture* texture = GImageTexture::createThis();
    // The image may be null; the list owns the texture either way.
    texture->setImageData(image);
    textures.push_back(texture);
    return texture;
}

CPlotwrightApp& plotwrightApp() {
    // initInstance must not call plotwrightApp(), as this static would still be under
    // construction.
    static CPlotwrightApp* app = [] {
        static CPlotwrightApp instance;
        instance.initInstance();
        return &instance;
    }();
    return *app;
}

HMODULE plotwrightModule() {
    return os::LibraryHandleOf(reinterpret_cast<const void*>(&plotwrightModule));
}
