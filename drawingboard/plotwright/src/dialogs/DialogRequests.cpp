/*
 * Runs a modal dialog picked by number on maps of keyed values. Each bind overload lists a
 * dialog's key and member pairs once, and a Binder walks that list either into the dialog or back
 * out, so the two directions cannot drift apart. run fills the dialog, shows it and, only on IDOK,
 * writes its members back. The table ties each id to its own instance of run.
 */
#include "dialogs/DialogRequests.h"

#include "dialogs/GameDialogs.h"
#include "dialogs/LocusDialogs.h"
#include "dialogs/PropertyDialogs.h"
#include "panels/PointPanels.h"

namespace plotwright {
namespace {

// One field moved between the request and a dialog member, both ways.
class Binder {
public:
    // The direction is fixed for the life of a Binder: true copies from the fields into the
    // dialog, false copies back. It keeps a reference, so the fields must outlive it.
    Binder(DialogFields& fields, bool in) : fields_(fields), in_(in) {}
    bool filling() const { return in_; }
    void number(const char* key, bool& member) {
        // Any number other than zero is taken as true, so a stored 2 checks the box and is written
        // back as 1.
        if (in_) member = value(key, member ? 1.0f : 0.0f) != 0.0f;
        else fields_.numbers[key] = member ? 1.0f : 0.0f;
    }
    void number(const char* key, int& member) {
        // The cast drops the fraction, so 2.7 arrives as 2. Whole numbers pass through float
        // exactly up to 16777216.
        if (in_) member = static_cast<int>(value(key, static_cast<float>(member)));
        else fields_.numbers[key] = static_cast<float>(member);
    }
    void number(const char* key, float& member) {
        if (in_) member = value(key, member);
        else fields_.numbers[key] = member;
    }
    void text(const char* key, std::string& member) { move(fields_.texts, key, member); }
    void colour(const char* key, GVector3& member) { move(fields_.colours, key, member); }
    void font(const char* key, LOGFONTA& member) { move(fields_.fonts, key, member); }

private:
    // A missing key yields the member's current value, so the dialog keeps its own default. Using
    // find instead of [] avoids adding keys while filling, which leaves the fields unchanged if
    // the dialog is cancelled.
    float value(const char* key, float otherwise) const {
        const auto it = fields_.numbers.find(key);
        return it == fields_.numbers.end() ? otherwise : it->second;
    }
    template <class Map, class T>
    void move(Map& map, const char* key, T& member) {
        if (!in_) {
            // Writing back adds the key if the caller did not supply it.
            map[key] = member;
            return;
        }
        // Same rule as for numbers: without the key, the member stays as the dialog set it.
        const auto it = map.find(key);
        if (it != map.end()) member = it->second;
    }
    DialogFields& fields_;
    bool in_;
};

void bind(Binder& b, CDlgNameProperty& d) {
    b.text("name", d.m_name);
    if (!b.filling()) b.number("showName", d.m_showName);  // opens checked whatever the label shows
    b.number("decimals", d.m_decimals);
}
void bind(Binder& b, CDlgExpNameProperty& d) {
    // The cast selects the base overload; without it this function would call itself without end.
    bind(b, static_cast<CDlgNameProperty&>(d));
    b.text("expression", d.m_expression);
}
// The keys are the contract with the callers and need not match the member names: "text" goes to
// m_name here. Members can be renamed freely, keys cannot.
void bind(Binder& b, CDlgCommandText& d) {
    b.text("text", d.m_name);
    b.number("kind", d.m_commandType);
    b.number("value", d.m_transformValue);
    b.number("display", d.m_flag);
}
void bind(Binder& b, CDlgAngleMark& d) {
    b.text("name", d.m_name);
    b.number("textMark", d.m_textMark);
    b.number("showPlane", d.m_showFace);
    b.number("planeType", d.m_gradient);
    b.number("size", d.m_size);
    b.colour("colour1", d.m_colour1);
    b.colour("colour2", d.m_colour2);
}
void bind(Binder& b, CDlgFuncPointProperty& d) {
    b.number("showPalX", d.m_verticalX);
    b.number("showPalY", d.m_verticalY);
    b.number("showCoord", d.m_coordinates);
    b.colour("colour", d.m_colour);
    b.font("font", d.m_font);
}
void bind(Binder& b, CDlgInequalityLine& d) {
    b.number("showPlane", d.m_face);
    b.number("showText", d.m_showValues);
    b.number("decimals", d.m_decimals);
    b.colour("plane1", d.m_colour1);
    b.colour("plane2", d.m_colour2);
    // This "text" key lives in the colour map, so it cannot clash with a "text" key among the
    // texts.
    b.colour("text", d.m_colour);
    b.font("font", d.m_font);
}
// The table opens this dialog unfilled, so this binding is only used to write the result back.
void bind(Binder& b, CDlgCircleRange& d) { b.number("range", d.m_range); }
void bind(Binder& b, CDlgLocusProperty& d) {
    b.number("bind", d.m_bound);
    b.number("gradient", d.m_gradient);
    b.number("direction", d.m_direction);
    b.colour("colour", d.m_colour1);
    b.colour("colour2", d.m_colour2);
}
// The member's type picks the number overload, so changing a member between int and float also
// changes whether its fraction survives the trip.
void bind(Binder& b, CDlgNumberAxis& d) {
    b.number("scale", d.m_scale);
    b.number("positive", d.m_side);
    b.number("direction", d.m_direction);
    b.number("length", d.m_lineLength);
    b.number("labelDistance", d.m_labelDistance);
    b.number("start", d.m_startValue);
    b.number("hideShort", d.m_hideShortAxis);
    b.number("trigonometric", d.m_trigonometric);
    b.number("fivePoint", d.m_fivePoint);
    b.number("interval", d.m_valueInterval);
    b.number("displayInterval", d.m_displayInterval);
    b.number("showStart", d.m_showStartText);
    b.number("showScale", d.m_showTicks);
    b.number("decimals", d.m_decimals);
    b.colour("colour", d.m_colour);
    b.font("font", d.m_font);
}
void bind(Binder& b, CDlgChessNewGame& d) { b.number("newGame", d.m_newGame); }
void bind(Binder& b, CDlgChessWZSetting& d) {
    b.number("mode", d.m_mode);
    b.number("addArray", d.m_addArray);
    b.number("clear", d.m_clear);
}
void bind(Binder& b, CDlgXQChessProperty& d) {
    b.text("name", d.m_name);
    b.colour("colour1", d.m_colour1);
    b.colour("colour2", d.m_colour2);
}
void bind(Binder& b, CDlgGridCells& d) {
    b.number("rows", d.m_rows);
    b.number("columns", d.m_columns);
    b.number("container", d.m_textContainer);
}

// Two Binders are needed because each works one way. With fill false the dialog's own values are
// shown, but IDOK still writes them all to the fields.
template <class Dialog>
bool run(CWnd* owner, DialogFields& fields, bool fill = true) {
    Dialog dialog;
    dialog.m_pParentWnd = owner;
    Binder in(fields, true);
    if (fill) bind(in, dialog);
    if (dialog.DoModal() != IDOK) return false;
    Binder out(fields, false);
    bind(out, dialog);
    return true;
}

// The dialogs a request can name, by id; `fill` false opens the dialog on its own values.
struct BoardDialog {
    int id;
    // A function pointer carries no default arguments, so callers through the table must pass fill
    // themselves.
    bool (*run)(CWnd* owner, DialogFields& fields, bool fill);
    bool fill = true;
};
// Entries without a third value take fill = true from the struct.
const BoardDialog kBoardDialogs[] = {
    {138, run<CDlgNameProperty>},
    {5003, run<CDlgExpNameProperty>},
    {183, run<CDlgCommandText>},
    {180, run<CDlgAngleMark>},
    {166, run<CDlgFuncPointProperty>},
    {181, run<CDlgInequalityLine>},
    {192, run<CDlgCircleRange>, false},  // always opens on "圆"
    {153, run<CDlgLocusProperty>},
    {162, run<CDlgCalLocusProperty>},
    {188, run<CDlgChessNewGame>},
    {187, run<CDlgChessWZSetting>},
    {189, run<CDlgXQChessProperty>},
    {186, run<CDlgGridCells>},
    {163, run<CDlgNumberAxis>},
};

// The first match wins, so an id may appear only once in the table.
const BoardDialog* boardDialog(int id) {
    for (const BoardDialog& d : kBoardDialogs)
        if (d.id == id) return &d;
    return nullptr;
}

}  // namespace

bool runBoardDialog(CWnd* owner, int id, DialogFields& fields) {
    const BoardDialog* dialog = boardDialog(id);
    // An unknown id gives false without opening anything, the same answer as a cancel;
    // isBoardDialog tells the two apart.
    return dialog && dialog->run(owner, fields, dialog->fill);
}

bool isBoardDialog(int id) { return boardDialog(id) != nullptr; }

}  // namespace plotwright
