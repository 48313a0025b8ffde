#pragma once
// The base classes of every command: the command interface's common part, the draw commands (with
// ICommandDraw) and the edit commands.
#include "interfaces/Commands.h"

namespace actionmint {

class CCommandObject : public ICommandObject {
public:
    explicit CCommandObject(int32_t type) : type_(type) {}
    CCommandObject(const CCommandObject&) = delete;
    CCommandObject& operator=(const CCommandObject&) = delete;

    LONG Init() override { return 0; }
    void Release() override { delete this; }
    int32_t IsUndoable() override { return 1; }
    int32_t GetType() override { return type_; }
    int32_t IsType(int32_t type) override { return type == GetType() ? 1 : 0; }
    int32_t SaveToXml(SvgIoContext* context) override;
    int32_t LoadFromXml(SvgIoContext*) override { return 1; }
    void Replay(CachedDrawContext*, const IdList*) override {}
    uint8_t SetData(CommandData*) override { return 0; }
    int32_t GetData(CommandData*) override { return 0; }
    void SetZoom(float zoom) override { zoom_ = zoom; }

protected:
    virtual ~CCommandObject() = default;
    // Adds the "record" element with "class" under the context's element; null when it cannot be made.
    XmlNode AddRecord(SvgIoContext* context);
    float zoom() const { return zoom_; }

private:
    int32_t type_;
    float zoom_ = 0;
};

class CCommandDraw : public CCommandObject, public ICommandDraw {
public:
    using CCommandObject::CCommandObject;
    int32_t QueryCommand(int32_t kind, void** out) override;
    void Reserved(int32_t) override {}
    int32_t Validate() override { return 1; }

protected:
    // A further query kind answered with the ICommandDraw (draw-new 3, transform 5); -1 for none.
    virtual int32_t DrawQueryCode() const { return -1; }
};

class CCommandEdit : public CCommandObject {
public:
    using CCommandObject::CCommandObject;
    int32_t QueryCommand(int32_t kind, void** out) override;

protected:
    // A further query kind answered with the command itself (paste 15); -1 for none.
    virtual int32_t SelfQueryCode() const { return -1; }
};

// Releases every object of the list and empties it.
void ReleaseObjects(GraphicObjectList& objects);
// Clones of the objects, leaving out those that give no clone.
GraphicObjectList CloneObjects(const GraphicObjectList& objects);
// Takes over `incoming`, releasing what the list held and the new list does not.
void ReplaceObjects(GraphicObjectList& held, const GraphicObjectList& incoming);

}  // namespace actionmint
