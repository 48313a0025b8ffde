/*
 * Ties a stored texture reference (bare name and file type) to the picture resource that holds its
 * pixels. Loading checks the name, builds the path and hands it to the loader for the type; render
 * and reload pass through to the resource and do nothing without one. The stream carries the
 * reference, not the pixels.
 */
#include "figcore/GTexture.h"

#include "figcore/FigureStream.h"
#include "figcore/GBmpResource.h"
#include "figcore/GJpgResource.h"
#include "figcore/GTgaResource.h"
#include "figcore/Planes.h"
#include "render/StoredName.h"

GTexture::GTexture() = default;
GTexture::~GTexture() { delete resource; }
GTexCoord::~GTexCoord() = default;

bool GTexture::load(const char* folder, const char* fileName, int type) {
    delete resource;
    resource = nullptr;
    name = fileName ? fileName : "";
    fileType = type;
    static const char* const kExtensions[] = {".bmp", ".tga", ".jpg"};
    // The type indexes kExtensions below, so its range is checked first: 0 to 2.
    if (type < 0 || type > 2 || !folder || !figcore::isBareName(name)) return false;
    const std::string path = figcore::resolveBareName(folder, name + kExtensions[type]);
    if (path.empty() || path.size() > kPathLimit) return false;
    if (type == 0) return LoadBmp(path.c_str());
    return type == 1 ? LoadTga(path.c_str()) : LoadJpg(path.c_str());
}

bool GTexture::adopt(GPictureResource* next, const char* path) {
    delete resource;
    // Takes ownership before loading, so a resource whose file fails still belongs to the texture
    // and is deleted with it.
    resource = next;
    return path && resource->loadFile(path);
}

bool GTexture::LoadBmp(const char* path) { return adopt(new GBmpResource, path); }
bool GTexture::LoadTga(const char* path) { return adopt(new GTgaResource, path); }
bool GTexture::LoadJpg(const char* path) { return adopt(new GJpgResource, path); }

void GTexture::render() const {
    if (resource) resource->render();
}

void GTexture::reload() {
    if (resource) resource->reload();
}

void GTexture::writeFile(void* file, int) const {
    figstream::writeName(file, name);
    figstream::writeInt(file, fileType);
}

void GTexture::readFile(void* file, int) { figcore::readTextureReference(file, name, fileType); }

// Copies the reference alone; the target's resource stays as it was.
void GTexture::deepCopy(GTexture* target) const {
    if (!target) return;
    target->name = name;
    target->fileType = fileType;
}
