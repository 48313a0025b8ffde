// The command factory service and the library's module factory.
#include <new>
#include <string_view>

#include "DrawCommands.h"
#include "EditCommands.h"
#include "actionmint/CommandFactory.h"
#include "oscore/Library.h"

namespace actionmint {

class CCommandFactory final : public ICommandFactory {
public:
    LONG Init() override { return 0; }
    void Release() override { delete this; }

    ICommandObject* Create(int32_t type) override {
        if (ICommandObject* command = CreateDraw(type)) return command;
        return CreateEdit(type);
    }

    ICommandObject* CreateDraw(int32_t type) override {
        switch (type) {
            case CMD_DRAW_NEW: return new (std::nothrow) CCmdDrawNew;
            case CMD_DRAW_TRANSFORM: return new (std::nothrow) CCmdDrawTransform;
            case CMD_DRAW_ERASE: return new (std::nothrow) CCmdDrawErase;
            case CMD_SHAPE_LINK_NEW: return new (std::nothrow) CmdShapeHypeLink(0);
            case CMD_SHAPE_LINK_SET: return new (std::nothrow) CmdShapeHypeLink(1);
            case CMD_SHAPE_LINK_CLEAR: return new (std::nothrow) CmdShapeHypeLink(2);
            case CMD_SHAPE_TRIANGLE: return new (std::nothrow) CmdShapeTriangle;
            default: return nullptr;
        }
    }

    ICommandObject* CreateEdit(int32_t type) override {
        switch (type) {
            case CMD_EDIT_LOCKED: return new (std::nothrow) CCmdEditLocked;
            case CMD_EDIT_DELETE: return new (std::nothrow) CCmdEditDelete;
            case CMD_EDIT_GROUP:
            case CMD_EDIT_GROUP_ALT: return new (std::nothrow) CCmdEditGroup(type);
            case CMD_EDIT_UNGROUP: return new (std::nothrow) CCmdEditUngroup;
            case CMD_EDIT_TOP_ORDER: return new (std::nothrow) CCmdEditTopOrder;
            case CMD_EDIT_BOTTOM_ORDER: return new (std::nothrow) CCmdEditBottomOrder;
            case CMD_EDIT_PASTE: return new (std::nothrow) CCmdEditPaste;
            default: return nullptr;
        }
    }

private:
    ~CCommandFactory() = default;
};

}  // namespace actionmint

extern "C" WB_EXPORT IKernelService* CreateClassInstance(const wchar_t* className) {
    if (!className || std::wstring_view(className) != L"CCommandFactory") return nullptr;
    return new (std::nothrow) actionmint::CCommandFactory;
}

WB_ORDINAL_TABLE({1, reinterpret_cast<void*>(&CreateClassInstance)});
