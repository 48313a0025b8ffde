// Recording commands on the page's stacks, undo, redo and reading a page's stored records.
#include <algorithm>

#include "CommandApply.h"
#include "KernelCenter.h"
#include "Rects.h"
#include "Selection.h"
#include "groundwork/Kernel.h"
#include "tracebook/Tracebook.h"

namespace {

constexpr int32_t kEditRepaintMargin = 16;

}  // namespace

ICommandFactory* CKernelCenter::Commands() {
    if (!commandFactory_) {
        IKernelService* service = nullptr;
        if (Util::Kernel::GetService(SERVICE_COMMAND_FACTORY, &service) == 0)
            commandFactory_ = static_cast<ICommandFactory*>(service);
    }
    return commandFactory_;
}

ICommandObject* CKernelCenter::NewCommand(int32_t type) {
    ICommandFactory* factory = Commands();
    ICommandObject* command = factory ? factory->Create(type) : nullptr;
    if (command && command->Init() != 0) {
        command->Release();
        return nullptr;
    }
    return command;
}

int32_t CKernelCenter::PushCommand(ICommandObject* command, bool clearRedo) {
    if (!command || !page_) return -1;
    if (page_->PushRecord(command, clearRedo ? 1 : 0, false) == 0) return -1;
    page_->SetModified(1);
    CallHost(HOST_CALLBACK_EDIT_STATE, 0, 0);
    canUndo_ = 1;
    if (clearRedo) canRedo_ = 0;
    RaiseEditState();
    return 0;
}

// Only the changed area is painted again, over the picture of everything else; a new shape's bound may
// not hold all it paints (as on release), so a new shape repaints the page. Edits repaint the union of
// what they touched before and after.
void CKernelCenter::RepaintChanged(ICommandObject* command, const RECT& dirty) {
    if (hubcore::IsEmptyRect(dirty)) return;
    CommandData data{};
    LinkChange link{};
    data.shapeEdit = &link;
    const bool known = command->GetData(&data) != 0;
    const bool newObject = command->GetType() == CMD_DRAW_NEW;
    const bool whole = !known || (newObject && (!data.object || data.object->IsCategory(L"shape")));
    // An edited object is repainted with room for what its kind draws beyond its box (arrow heads, marks).
    const int32_t margin = newObject ? 0 : kEditRepaintMargin;
    const RECT grown{dirty.left - margin, dirty.top - margin, dirty.right + margin, dirty.bottom + margin};
    const RECT* area = whole ? nullptr : &grown;
    RenderPage(area);
    Redraw(area);
    std::lock_guard lock(bufferLock_);
    CopyBuffer(viewBuffer_.get(), snapshotBuffer_.get(), area);
}

void CKernelCenter::Undo() {
    if (!page_) return;
    EndHand();
    ClearFocus(1);  // dissolves the temporary groups; no selection may keep an object the undo removes
    bool more = false;
    ICommandObject* command = page_->Undo(&more, true);
    if (!more && canUndo_) {
        canUndo_ = 0;
        RaiseEditState();
    } else if (!more) {
        canUndo_ = 0;
    }
    if (!command) return;
    if (!canRedo_) {
        canRedo_ = 1;
        RaiseEditState();
    }
    RECT dirty{0, 0, 0, 0};
    if (hubcore::UndoCommand(page_, command, hubcore::ObjectFactory(hubcore::Context()), &dirty) == -1) return;
    RepaintChanged(command, dirty);
    page_->SetModified(1);
    RaisePageChanged();
}

// A selection stays through a redo (its temporary group too) unless the redo changes what it holds.
bool CKernelCenter::RedoReachesSelection(ICommandObject* command) {
    if (focusList_.empty()) return false;
    IdList held;
    for (auto& focus : focusList_) {
        GraphicObjectList objects;
        focus->GetFocusList(&objects);
        for (IGraphicObject* object : objects) {
            held.push_back(object->GetID());
            const IdList leaves = hubcore::LeafIds(object);
            held.insert(held.end(), leaves.begin(), leaves.end());
        }
    }
    const IdList touched = hubcore::CommandIds(command);
    return std::any_of(touched.begin(), touched.end(), [&held](int32_t id) {
        return std::find(held.begin(), held.end(), id) != held.end();
    });
}

void CKernelCenter::Redo() {
    if (!page_) return;
    bool more = false;
    ICommandObject* command = page_->Redo(&more);
    if (!more) {
        const bool changed = canRedo_ != 0;
        canRedo_ = 0;
        if (changed || command) RaiseEditState();
    }
    if (!command) return;
    if (RedoReachesSelection(command)) ClearFocus(1);
    RECT dirty{0, 0, 0, 0};
    if (hubcore::RedoCommand(page_, command, hubcore::ObjectFactory(hubcore::Context()), &dirty) == -1) {
        KeepFailedRedo(command);
        return;
    }
    RepaintChanged(command, dirty);
    DrawFocusFrames();
    if (page_->PushRecord(command, 0, false) != 0) {
        page_->SetModified(1);
        CallHost(HOST_CALLBACK_EDIT_STATE, 0, 0);
        canUndo_ = 1;
        RaiseEditState();
    } else {
        command->Release();  // a page without record stacks keeps no commands
    }
    page_->SetModified(1);
    RaisePageChanged();
}

// A redo that cannot be applied (its objects are not on the page) stays the next redo, and says so.
void CKernelCenter::KeepFailedRedo(ICommandObject* command) {
    LogUser("hubcore", "Recording.cpp", __LINE__, "redo of a record of type %d failed; it is kept",
            int(command->GetType()));
    if (page_->PushRecord(command, 0, true) == 0) {
        command->Release();
        return;
    }
    if (!canRedo_) {
        canRedo_ = 1;
        RaiseEditState();
    }
}

namespace {

// Reads the record elements under one stack element; false when a command could not be started.
bool LoadRecordStack(IDrawPage* page, ICommandFactory* factory, SvgIoContext& context, const XmlNode& stack,
                     float zoom, bool toRedo) {
    IXmlStream* xml = context.stream;
    for (XmlNode node = stack ? xml->GetFirstChild(stack) : XmlNode(); node; node = xml->GetNextSibling(node)) {
        if (xml->IsTextNode(node) || !xml->HasAttribute(node, L"class")) continue;
        LONG type = 0;
        xml->GetAttributeLong(node, L"class", type, 0);
        ICommandObject* command = factory->Create(type);
        if (!command) continue;
        if (command->Init() != 0) {
            command->Release();
            return false;
        }
        command->SetZoom(zoom);
        SvgIoContext element = context;
        element.element = node;
        command->LoadFromXml(&element);
        if (page->PushRecord(command, 0, toRedo) == 0) command->Release();
    }
    return true;
}

}  // namespace

int32_t CKernelCenter::LoadPageRecords(float zoom) {
    if (!page_ || page_->AreRecordsLoaded()) return 1;
    SvgIoContext* records = page_->GetRecordContext();
    if (!records || !records->stream) return 1;
    XmlNode root = records->element ? records->element : records->stream->GetRoot();
    if (!root) return 1;
    records->factory = hubcore::ObjectFactory(hubcore::Context());
    ICommandFactory* factory = Commands();
    if (!factory) return 1;
    page_->ClearRecords();
    IXmlStream* xml = records->stream;
    SvgIoContext context = *records;
    if (!LoadRecordStack(page_, factory, context, xml->SelectNode(root, L"DEFAULT_RECORD"), zoom, false)) return 0;
    if (!LoadRecordStack(page_, factory, context, xml->SelectNode(root, L"UNDO_RECORD"), zoom, true)) return 0;
    page_->SetRecordsLoaded(1);
    return 0;
}
