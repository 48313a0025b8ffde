#pragma once
// The command factory service (SERVICE_COMMAND_FACTORY), its undoable commands and their records.
#include <cstdint>

#include "interfaces/DrawContext.h"
#include "interfaces/IKernelService.h"
#include "interfaces/ObjectLists.h"
#include "interfaces/PageObjects.h"
#include "interfaces/PenShape.h"

enum eCommandType : int32_t {
    CMD_DRAW_NEW = 3,
    CMD_DRAW_TRANSFORM = 5,
    CMD_EDIT_LOCKED = 6,
    CMD_EDIT_DELETE = 7,
    CMD_EDIT_GROUP = 8,
    CMD_EDIT_GROUP_ALT = 9,
    CMD_EDIT_UNGROUP = 10,
    CMD_EDIT_TOP_ORDER = 11,
    CMD_EDIT_BOTTOM_ORDER = 12,
    CMD_DRAW_ERASE = 13,
    CMD_EDIT_PASTE = 15,
    CMD_SHAPE_LINK_NEW = 16,
    CMD_SHAPE_LINK_SET = 17,
    CMD_SHAPE_LINK_CLEAR = 18,
    CMD_SHAPE_TRIANGLE = 19,
};

// Kinds of ICommandObject::QueryCommand.
enum CommandQueryKind : int32_t {
    QUERY_SELF = 0,
    QUERY_DRAW = 1,
    QUERY_EDIT = 2,
};

// One transform state, or the change between two. Identity: 0, 0, 1, 1, 0, any centre.
struct TransformState {
    float offsetX, offsetY;
    float scaleX, scaleY;
    float angle;  // degrees
    int32_t centreX, centreY;
};
static_assert(sizeof(TransformState) == 28);
using TransformValues = TransformState;

struct ShapeEditData {
    PointFList* oldPoints;
    PointFList* newPoints;
    PointFList* movePoints;
    ShapeLinkRecord* oldLink;  // null for none
    ShapeLinkRecord* newLink;
    int32_t mode;  // 0 points changed, 1 link set, 2 link cleared
    // The object's shortcut before and after a link change made through it (kind 0: none); null when
    // the change left the shortcut alone.
    ShortcutInfo* oldShortcut;
    ShortcutInfo* newShortcut;
};
using LinkChange = ShapeEditData;

// Passed to SetData and filled by GetData; the caller clears it first.
struct CommandData {
    IdList* orders;  // page positions
    GraphicObjectList* objects;
    GraphicObjectList* newObjects;  // erase: the pieces
    IdList* ids;
    int32_t id;      // the group or the shape
    int32_t locked;  // lock state set by the change
    int32_t index;   // page position of a new object
    IGraphicObject* object;
    TransformState* transform;
    ShapeEditData* shapeEdit;
};

class ICommandObject : public IKernelService {
public:
    // slots 0, 1: Init, Release (releases the objects the command owns)
    virtual int32_t QueryCommand(int32_t kind, void** out) = 0;                 // 2: 0 found, 1 not
    virtual int32_t IsUndoable() = 0;                                           // 3
    virtual int32_t GetType() = 0;                                              // 4: eCommandType
    virtual int32_t IsType(int32_t type) = 0;                                   // 5
    virtual ICommandObject* Clone() = 0;                                        // 6
    virtual int32_t SaveToXml(SvgIoContext* context) = 0;                       // 7
    virtual int32_t LoadFromXml(SvgIoContext* context) = 0;                     // 8
    virtual void Replay(CachedDrawContext* context, const IdList* filter) = 0;  // 9
    virtual uint8_t SetData(CommandData* data) = 0;                             // 10
    virtual int32_t GetData(CommandData* data) = 0;                             // 11
    virtual void SetZoom(float zoom) = 0;                                       // 12

protected:
    ~ICommandObject() = default;
};

// Draw commands only (QueryCommand kind 1).
class ICommandDraw {
public:
    virtual void Reserved(int32_t ignored) = 0;  // 0
    virtual int32_t Validate() = 0;              // 1: nonzero when the change is worth keeping

protected:
    ~ICommandDraw() = default;
};

class ICommandFactory : public IKernelService {
public:
    virtual ICommandObject* Create(int32_t type) = 0;      // 2
    virtual ICommandObject* CreateDraw(int32_t type) = 0;  // 3
    virtual ICommandObject* CreateEdit(int32_t type) = 0;  // 4

protected:
    ~ICommandFactory() = default;
};
