#pragma once
// The picture overlays (maintype 8), drawn before every other figure: a textured rectangle with eight
// resize handles. 60 carries its own packed bitmap (40-byte header, bottom-up 24-bit BGR rows) and
// texture; 82 shows the board's pasted-picture texture, which it never frees, and is hit and drawn
// shifted by the scroll position (60 is not).
#include <figcore/GShape.h>
#include <osgl/Wgl.h>

#include <cstdint>
#include <vector>

class GImageTexture;

namespace figcore {
// A stored picture byte count past this fails the handle.
inline constexpr int kPictureByteLimit = 1 << 28;
// A bitmap side past this gets no texture.
inline constexpr int kPictureSideLimit = 16384;
// The packed bytes a whole 24-bit bitmap with this header needs (header and padded rows); 0 when the
// header is not a 40-byte one of 24 bits with sides 1..16,384.
WB_EXPORT int64_t packedBitmapSize(const unsigned char* bytes, int64_t size);
}  // namespace figcore

// What both pictures share: the corner, the shown size, the handles, moves and the selection frame.
class WB_EXPORT GSPictureFrame : public GShape {
public:
    int maintype() const override { return 8; }
    // 12 tests in order: the eight handles, the edge bands, the inside (9); else 0.
    int InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const override;
    bool IntersectRect(const RECT& rect) const override;
    void loadCursor(HICON cursor, int& code) override;
    RECT getRect() const override;
    void changeXYZ(const GVector3&) override {}
    // Moves the handle's edges, reorders; any code rewrites the corner and size from the rectangle.
    void change(const GVector2& delta, int code) override;
    void changeXZ(const GVector2& delta, int code, int) override { change(delta, code); }

    void setPoint1(const GVector2& p) { point1 = p; }
    GVector2 getPoint1() const { return point1; }
    float getWidth() const { return width; }
    float getHeight() const { return height; }

protected:
    // The rectangle drawn and hit: 82 shifts it by the scroll position.
    RECT shownRect() const;
    void drawQuad(const GVector2& corner) const;
    void drawSelectRect() const;
    void copyFrame(GSPictureFrame* to) const;

    GVector2 point1{0.0f, 0.0f};
    float width = 0.0f;
    float height = 0.0f;
    bool scrolled = false;
};

// Kind 60.
class WB_EXPORT GS2DImage : public GSPictureFrame {
public:
    GS2DImage() = default;
    ~GS2DImage() override;
    GS2DImage(const GS2DImage&) = delete;
    GS2DImage& operator=(const GS2DImage&) = delete;
    void render() const override;
    int type() const override { return 60; }
    void writeFile(void* file, int version) override;
    // Reads the bytes; the texture waits for resetTexture.
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;

    // Copies the header and the rows it names (nothing for a bad header), then resetTexture.
    void setPtrBits(const unsigned char* bitmap, int w, int h);
    // The texture from the bytes on the current context; a bad or short bitmap gets none.
    void resetTexture();
    GLuint getTextureId() const { return textureId; }
    const std::vector<unsigned char>& getDibBytes() const { return dibBytes; }

private:
    void deleteTexture();

    std::vector<unsigned char> dibBytes;
    GLuint textureId = 0;
};

// Kind 82.
class WB_EXPORT GS2DImage2 : public GSPictureFrame {
public:
    GS2DImage2() { scrolled = true; }
    void render() const override;
    int type() const override { return 82; }
    void writeFile(void* file, int version) override;
    void readFile(void* file, int version) override;
    GShape* clone() const override;
    void deepCopy(GShape* target) const override;

    void setPtrBits(GImageTexture* texture, int w, int h, int rowBytes);
    GImageTexture* getImageData() const { return imageData; }
    void setImageData(GImageTexture* texture) { imageData = texture; }
    int getImageId() const { return imageId; }
    float getImageWidth() const { return imageWidth; }
    float getImageHeight() const { return imageHeight; }
    int getDibSize() const { return dibSize; }

private:
    float imageWidth = 0.0f;
    float imageHeight = 0.0f;
    int dibSize = 0;
    GImageTexture* imageData = nullptr;
    int imageId = 0;
};
