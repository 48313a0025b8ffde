/*
 * Records the moving, scaling and turning of a set of objects and replays it step by step. A
 * SetData call with ids sets the objects and the overall change; calls without ids add the states
 * passed through on the way. Each step holds a full state, not a difference, so the replay works
 * out what changed between neighbouring steps and applies that to every object it finds on the
 * page. The centre for scaling and turning comes from the overall change throughout.
 */
#include <cmath>
#include <string>

#include "DrawCommands.h"
#include "RecordIo.h"
#include "ReplayIo.h"

namespace actionmint {

namespace {

// The centre is left out, so a state that differs only there is not recorded as a new step.
bool SameState(const TransformState& a, const TransformState& b) {
    return a.angle == b.angle && a.offsetX == b.offsetX && a.offsetY == b.offsetY && a.scaleX == b.scaleX &&
           a.scaleY == b.scaleY;
}

bool IsVideo(IGraphicObject* object) {
    std::wstring type;
    object->GetType(type);
    return type == L"video";
}

}  // namespace

uint8_t CCmdDrawTransform::SetData(CommandData* data) {
    if (!data || !data->transform) return 0;
    if (data->ids) {
        ids_ = *data->ids;
        change_ = *data->transform;
        return 1;
    }
    // The first step is the change as it stands now, so the call with ids has to come before the
    // moves.
    if (steps_.empty()) steps_.push_back(change_);
    // A repeated state is refused with 0, which keeps pauses without movement out of the replay.
    if (SameState(*data->transform, steps_.back())) return 0;
    steps_.push_back(*data->transform);
    return 1;
}

int32_t CCmdDrawTransform::GetData(CommandData* data) {
    if (!data || ids_.empty()) return 0;
    data->ids = &ids_;
    data->transform = &change_;
    return 1;
}

ICommandObject* CCmdDrawTransform::Clone() {
    auto* copy = new CCmdDrawTransform;
    copy->ids_ = ids_;
    copy->change_ = change_;
    copy->steps_ = steps_;
    return copy;
}

int32_t CCmdDrawTransform::SaveToXml(SvgIoContext* context) {
    XmlNode record = AddRecord(context);
    if (!record) return 0;
    XmlNode group = AddChild(context, record, L"g");
    if (!group) return 0;
    SetText(context, group, L"gid", IdsToText(ids_));
    // An identity is left out, and loading then leaves the change at its initial value.
    if (!IsIdentity(change_)) SetText(context, group, L"transform", TransformToText(change_));
    for (const TransformState& step : steps_)
        if (XmlNode line = AddChild(context, group, L"polyline"))
            SetText(context, line, L"transform", TransformToText(step));
    return 1;
}

int32_t CCmdDrawTransform::LoadFromXml(SvgIoContext* context) {
    if (!context || !context->stream) return 0;
    XmlNode group = FindChild(context, context->element, L"g");
    std::wstring text;
    if (!group || !GetText(context, group, L"gid", text) || !TextToIds(text, ids_)) return 0;
    // The inner read fails only for an empty text, which stands for the identity; the centre is
    // carried over because that text says nothing about it.
    if (GetText(context, group, L"transform", text) && !TextToTransform(text, change_)) {
        const int32_t cx = change_.centreX, cy = change_.centreY;
        change_ = IdentityTransform();
        change_.centreX = cx;
        change_.centreY = cy;
    }
    for (XmlNode child = FirstChild(context, group); child; child = NextSibling(context, child)) {
        // Parts the text does not name stay neutral and are not taken from the step before.
        TransformState step = IdentityTransform();
        if (GetText(context, child, L"transform", text) && TextToTransform(text, step)) steps_.push_back(step);
    }
    return 1;
}

// Turns two full states into one relative change: offset 10 to 15 moves by 5, scale 2 to 3
// multiplies by 1.5, angle 30 to 45 turns by 15. `area` is never reset between steps, so each
// repaint covers all places visited so far.
void CCmdDrawTransform::ReplayStep(CachedDrawContext* context, const TransformState& from,
                                   const TransformState& to, float& fx, float& fy, RECT& area) {
    const float turn = to.angle - from.angle;
    const float dx = to.offsetX - from.offsetX;
    const float dy = to.offsetY - from.offsetY;
    // A scale of 0 cannot be divided by; the factor of the previous step then stays in force,
    // which is why the caller keeps fx and fy.
    if (from.scaleX != 0) fx = to.scaleX / from.scaleX;
    if (from.scaleY != 0) fy = to.scaleY / from.scaleY;
    const float cx = static_cast<float>(change_.centreX), cy = static_cast<float>(change_.centreY);
    for (int32_t id : ids_) {
        IGraphicObject* object = FindOnPage(context, id);
        if (!object) continue;
        Unite(area, RotatedBound(object));
        if (IsVideo(object)) {
            if (area.right - area.left >= 1024) {
                object->Rotate(-object->GetAngle());
                object->SetRotateEnable(0);
            } else {
                object->SetRotateEnable(1);
            }
        }
        // The centre does not move along with the objects, so moving after scaling or turning
        // would put them elsewhere.
        object->MoveBy(dx, dy);
        object->ScaleAbout(cx, cy, fx, fy);
        // Differences this close to zero are rounding noise and cause no turn.
        if (turn < -0.000001f || turn > 0.00001f) object->RotateAbout(cx, cy, turn);
        Unite(area, RotatedBound(object));
    }
    // One repaint and one pause after the loop make the objects move together.
    Redraw(context, area);
    Wait(context, context->speed);
}

void CCmdDrawTransform::Replay(CachedDrawContext* context, const IdList*) {
    // Objects the filter kept off the replay page are simply not found.
    if (!context || ids_.empty() || steps_.empty() || Stopped(context)) return;
    RECT area = EmptyRect();
    float fx = 0, fy = 0;
    // The first step is compared with itself, so it moves nothing and, unless a scale is 0, sets
    // both factors to 1.
    const TransformState* previous = &steps_.front();
    for (const TransformState& step : steps_) {
        ReplayStep(context, *previous, step, fx, fy, area);
        previous = &step;
    }
    Wait(context, context->speed * 30);
}

}  // namespace actionmint
