/*
 * Records an edit of one shape's points and, for the variants with a link, a change of its sound
 * link and shortcut. SetData is called several times: the old points must arrive before or
 * together with the first move, because AddStep starts the list of steps from them. SaveToXml and
 * LoadFromXml carry the same fields through a record, with one child element for each step. Replay
 * finds the shape on the page and then either runs through the steps or exchanges the sound,
 * depending on the mode.
 */
#include "DrawCommands.h"
#include "RecordIo.h"
#include "ReplayIo.h"

namespace actionmint {

namespace {

// Whether the move differs from the last step at some point both lists hold.
bool DiffersOnCommonPoints(const PointFList& a, const PointFList& b) {
    // Points that only the longer list holds are ignored: (0,0),(5,5) against (0,0),(5,5),(9,9)
    // counts as no difference.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i].X != b[i].X || a[i].Y != b[i].Y) return true;
    return false;
}

void WriteLink(SvgIoContext* context, XmlNode record, const wchar_t* pathName, const wchar_t* jumpName,
               const ShapeLinkRecord& link) {
    SetText(context, record, pathName, LinkPathText(link));
    // A zero flag is not written; ReadLink starts from 0 and so gets the same value back.
    if (LinkJumpFlag(link)) SetInt(context, record, jumpName, LinkJumpFlag(link));
}

void ReadLink(SvgIoContext* context, XmlNode record, const wchar_t* pathName, const wchar_t* jumpName,
              ShapeLinkRecord& link) {
    std::wstring text;
    // Without the path attribute the link keeps its present content, and the flag is not looked
    // at.
    if (!GetText(context, record, pathName, text)) return;
    int32_t jump = 0;
    GetInt(context, record, jumpName, jump);
    LinkFromText(text, jump, link);
}

}  // namespace

CShapeEditCommand::CShapeEditCommand(int32_t type, bool withLink, int32_t mode)
    : CCommandDraw(type), withLink_(withLink), mode_(mode) {}

// The first call puts the old points in as step one, even if the move itself is then dropped. From
// an old point (0,0), a move to (0,0) leaves one step, and a following move to (3,0) makes two. If
// the old points are empty, so is that first step, and no move is ever added after it.
void CShapeEditCommand::AddStep(const PointFList& points) {
    if (steps_.empty()) steps_.push_back(oldPoints_);
    const PointFList& last = steps_.back();
    if (!points.empty() && !last.empty() && DiffersOnCommonPoints(points, last)) steps_.push_back(points);
}

// Null members of the edit leave the matching fields alone, so a call may bring just one part,
// such as the next move.
uint8_t CShapeEditCommand::SetData(CommandData* data) {
    if (!data || !data->shapeEdit) return 0;
    const ShapeEditData& edit = *data->shapeEdit;
    shapeId_ = data->id;
    if (edit.oldPoints) oldPoints_ = *edit.oldPoints;
    if (edit.newPoints) newPoints_ = *edit.newPoints;
    if (withLink_ && edit.oldLink) CopyLink(*edit.oldLink, oldLink_);
    if (withLink_ && edit.newLink) CopyLink(*edit.newLink, newLink_);
    // Shortcuts are kept only as a pair, since an undo and a redo need one each.
    if (withLink_ && edit.oldShortcut && edit.newShortcut) {
        shortcutsKept_ = true;
        oldShortcut_ = *edit.oldShortcut;
        newShortcut_ = *edit.newShortcut;
    }
    // Comes after the old points are stored, so that one call can bring both them and the first
    // move.
    if (edit.movePoints) AddStep(*edit.movePoints);
    return 1;
}

// Hands out pointers to the command's own fields, not copies: they are valid only while the
// command lives and show its later changes. The steps are not handed out.
int32_t CShapeEditCommand::GetData(CommandData* data) {
    if (!data || !data->shapeEdit) return 0;
    ShapeEditData& edit = *data->shapeEdit;
    data->id = shapeId_;
    edit.oldPoints = &oldPoints_;
    edit.newPoints = &newPoints_;
    if (withLink_) {
        // A link without a path is reported as null, even if its flag is set.
        edit.oldLink = LinkHasPath(oldLink_) ? &oldLink_ : nullptr;
        edit.newLink = LinkHasPath(newLink_) ? &newLink_ : nullptr;
        edit.mode = mode_;
        edit.oldShortcut = shortcutsKept_ ? &oldShortcut_ : nullptr;
        edit.newShortcut = shortcutsKept_ ? &newShortcut_ : nullptr;
    }
    return 1;
}

// The constructor arguments carry type, link use and mode; the rest is copied one by one, so a new
// field has to be added here as well.
ICommandObject* CShapeEditCommand::Clone() {
    auto* copy = new CShapeEditCommand(GetType(), withLink_, mode_);
    copy->shapeId_ = shapeId_;
    copy->oldPoints_ = oldPoints_;
    copy->newPoints_ = newPoints_;
    copy->steps_ = steps_;
    copy->oldLink_ = oldLink_;
    copy->newLink_ = newLink_;
    copy->shortcutsKept_ = shortcutsKept_;
    copy->oldShortcut_ = oldShortcut_;
    copy->newShortcut_ = newShortcut_;
    return copy;
}

int32_t CShapeEditCommand::SaveToXml(SvgIoContext* context) {
    XmlNode record = AddRecord(context);
    if (!record) return 0;
    SetInt(context, record, L"gid", shapeId_);
    if (withLink_) {
        WriteLink(context, record, L"OLDPATH", L"OLDJUMP", oldLink_);
        WriteLink(context, record, L"NEWPATH", L"NEWJUMP", newLink_);
        SetInt(context, record, L"SHAPETYPE", mode_);
        if (shortcutsKept_) {
            WriteShortcut(context, record, L"OLDSHORTCUT", oldShortcut_);
            WriteShortcut(context, record, L"NEWSHORTCUT", newShortcut_);
        }
    }
    SetText(context, record, L"NumOldPoint", PointsToText(oldPoints_));
    SetText(context, record, L"NumNewPoint", PointsToText(newPoints_));
    for (const PointFList& step : steps_)
        if (XmlNode line = AddChild(context, record, L"polyline"))
            SetText(context, line, L"NumMovePoint", PointsToText(step));
    return 1;
}

// Expects the context's element to be the record itself and requires only the id. Points and steps
// are appended, so the command should be a new one.
int32_t CShapeEditCommand::LoadFromXml(SvgIoContext* context) {
    if (!context || !context->stream || !context->element) return 0;
    const XmlNode record = context->element;
    if (!GetInt(context, record, L"gid", shapeId_)) return 0;
    if (withLink_) {
        ReadLink(context, record, L"OLDPATH", L"OLDJUMP", oldLink_);
        ReadLink(context, record, L"NEWPATH", L"NEWJUMP", newLink_);
        GetInt(context, record, L"SHAPETYPE", mode_);
        // Records written before shortcuts were kept have neither: their undo leaves the shortcut alone.
        shortcutsKept_ = ReadShortcut(context, record, L"OLDSHORTCUT", oldShortcut_) &&
                         ReadShortcut(context, record, L"NEWSHORTCUT", newShortcut_);
    }
    std::wstring text;
    if (GetText(context, record, L"NumOldPoint", text)) TextToPoints(text, oldPoints_);
    if (GetText(context, record, L"NumNewPoint", text)) TextToPoints(text, newPoints_);
    // Scaling follows reading, once for each list; a second pass would apply the zoom twice.
    ScalePoints(oldPoints_, zoom());
    ScalePoints(newPoints_, zoom());
    for (XmlNode child = FirstChild(context, record); child; child = NextSibling(context, child)) {
        PointFList step;
        // Steps are recognised by their attribute, not by the element name, so shortcut children
        // are passed over here.
        if (!GetText(context, child, L"NumMovePoint", text) || !TextToPoints(text, step)) continue;
        ScalePoints(step, zoom());
        // Added directly and not through AddStep, because the saved list already begins with the
        // old points.
        steps_.push_back(std::move(step));
    }
    return 1;
}

void CShapeEditCommand::ReplaySteps(CachedDrawContext* context, IGraphicObject* shape, IGraphicShape* points) {
    for (const PointFList& step : steps_) {
        // Taken before the points change, so the repaint also covers the place the shape is
        // leaving.
        RECT area = RotatedBound(shape);
        points->SetPoints(&step, L"");
        Unite(area, RotatedBound(shape));
        Redraw(context, area);
        Wait(context, context->speed);
    }
}

void CShapeEditCommand::ReplayLink(CachedDrawContext* context, IGraphicObject* shape) {
    shape->StopSound();
    // Mode 1 shows the new link and any other mode that gets here the old one; mode 0 goes to
    // ReplaySteps.
    shape->SetSound(mode_ == 1 ? &newLink_ : &oldLink_);
    Redraw(context, RotatedBound(shape));
    // Holds the result for thirty times the pause of a step: a speed of 20 waits 600.
    Wait(context, context->speed * 30);
}

void CShapeEditCommand::Replay(CachedDrawContext* context, const IdList* filter) {
    if (!context || Stopped(context)) return;
    if (!withLink_ && steps_.empty()) return;
    if (!Passes(filter, shapeId_)) return;
    IGraphicObject* shape = FindOnPage(context, shapeId_);
    void* points = nullptr;
    // GetInterface answers 0 on success. The shape interface is required even when only the link
    // is replayed.
    if (!shape || shape->GetInterface(L"shape", &points) != 0 || !points) return;
    if (withLink_ && mode_ != 0)
        ReplayLink(context, shape);
    else
        ReplaySteps(context, shape, static_cast<IGraphicShape*>(points));
}

}  // namespace actionmint
