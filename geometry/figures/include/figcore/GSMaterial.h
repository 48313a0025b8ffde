#pragma once
// The material of a loaded model: four colours (the third, the diffuse one, draws the model), up to three
// textures it does not own, two stored scalars, its name and the model file's texture file name.
#include <cstdint>
#include <string>

#include <numerant/Vector.h>
#include <oscore/Export.h>

class GTexture;

class WB_EXPORT GSMaterial {
public:
    GSMaterial();
    GSMaterial(const GSMaterial&) = default;
    GSMaterial& operator=(const GSMaterial&) = default;
    virtual ~GSMaterial();
    // Kept for the kit's interface: they store nothing.
    virtual void setAmbient(const GVector3& colour);
    virtual void setSpecular(const GVector3& colour);
    virtual void setDiffuse(const GVector3& colour);
    virtual void setEmissive(const GVector3& colour);
    virtual void setShininess(float value);
    virtual void setBlendMode(int mode);
    virtual void setTexture1(GTexture* texture);
    virtual void setTexture2(GTexture* texture);
    virtual void setTexture3(GTexture* texture);
    virtual GVector3 getDiffuseColor() const;
    virtual void setName(const char* text);

    void render() const;  // binds texture 1 when set
    GSMaterial* clone() const;

    // The model loader fills the colours and scalars in file order.
    GVector3& colour(int index) { return colours[index]; }
    const GVector3& colour(int index) const { return colours[index]; }
    uint32_t scalar1 = 0;
    uint32_t scalar2 = 0;
    GTexture* getTexture1() const { return texture1; }
    GTexture* getTexture2() const { return texture2; }
    GTexture* getTexture3() const { return texture3; }
    const std::string& getName() const { return name; }
    const std::string& getTextureFileName() const { return textureFileName; }
    void setTextureFileName(const std::string& text) { textureFileName = text; }

private:
    GVector3 colours[4];
    GTexture* texture1 = nullptr;
    GTexture* texture2 = nullptr;
    GTexture* texture3 = nullptr;
    std::string name;
    std::string textureFileName;
};
