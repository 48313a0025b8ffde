/*
 * Turns one list of command names into the dense numbering that the board's handler table is built
 * on. Each family macro hands its names to a macro given by the caller, and PLOTWRIGHT_COMMANDS
 * chains the families, so a name added to a family becomes an enumerator with no second edit.
 * BoardExtensions holds one handler slot per enumerator, sized by kBoardCommandCount. The two
 * functions at the end translate between an enumerator and its text name.
 */
#pragma once
#include <oscore/Export.h>

#include <optional>
#include <string_view>

// The board commands the facade passes on to the view, by family. The command families register a
// handler per command (BoardExtensions::setCommand); a command without a handler logs its name once
// ("plotwright: <name> is not built yet") and does nothing.
//
// PLOTWRIGHT_COMMANDS(X) calls X(name) once for each command, in family order; the names are the
// facade's method names.
#define PLOTWRIGHT_EDIT_COMMANDS(X)                                                                      \
    X(OnEditUndo) X(OnEditRedo) X(OnEditCut) X(OnEditCopy) X(OnEditPaste) X(OnEditDel)                 \
    X(OnEditSelectedall) X(OnEditSelectedparentpointall) X(OnEditSelectedparentlineall)                 \
    X(OnEditSelectedparentplaneall) X(OnEditSelectedparentlabelall)

// Values follow list position: the edit family has 11 names and takes 0 to 10, so
// OnEditAlignAxisMove is 11. A name inserted in an earlier family moves every value after it, so a
// number kept outside the program would then mean another command.
#define PLOTWRIGHT_ALIGN_COMMANDS(X)                                                                     \
    X(OnEditAlignAxisMove) X(OnEditAlignAxisRotate) X(OnEditAlignAxisPointrotate) X(OnEditAlignFreeMove) \
    X(OnEditAlignFreeRotate) X(OnEditAlignCoord) X(OnEditAlignPointpoint) X(OnEditAlignScreencenter)    \
    X(OnEditAlignGeomertycenter) X(OnCreateTransMove) X(OnCreateTransTotate)

// The spelling here is the enumerator's identifier, odd or not. Changing OnEditSetroteateaxis
// breaks code that names BoardCommand::OnEditSetroteateaxis.
#define PLOTWRIGHT_BODY_COMMANDS(X)                                                                      \
    X(OnEditRotateReset) X(OnEditSetcenterpoint) X(OnEditAxis0line) X(OnCreateGroup) X(OnCreateFire)    \
    X(OnCreateTurning) X(OnEditSetroteateaxis) X(OnEditPosIncice)

// Each line but the last must end in its backslash. Lines are joined before comments are removed,
// so a // comment inside the list would swallow the names after it.
#define PLOTWRIGHT_CONSTRUCTION_COMMANDS(X)                                                              \
    X(OnCreatePlanePoly) X(OnCreatePlaneArc) X(OnCreatePlaneArcfront) X(OnCreatePlaneArcback)           \
    X(OnCreatePlaneArcarc) X(OnCreatePlanePointarc) X(OnCreateIntersectLineline)                        \
    X(OnCreateIntersectLineplane) X(OnCreatePointfire2) X(OnCreatePointfire3) X(OnCreatePointfiren)     \
    X(OnCreateCenterpoint) X(OnCreateAddpointCenter) X(OnCreateFlagArc) X(OnCreateFlagAngle)            \
    X(OnCreateFlagDen1) X(OnCreateFlagDen2) X(OnCreateFlagDen3) X(OnCreatePprcircle)                    \
    X(OnCreateBundingcircle) X(OnCreateBundingarc) X(OnCreateThirdcircle) X(OnCreatePlumbPointline)     \
    X(OnCreatePlumbPointplane) X(OnCreateAnglefire) X(OnCreateLineParallel)

// A name may stand in one family only: a second copy, here or in another family, would declare the
// same enumerator twice and not compile.
#define PLOTWRIGHT_PROPERTY_COMMANDS(X)                                                                  \
    X(OnPropertyPointsizeLittle) X(OnPropertyPointsizeNormal) X(OnPropertyPointsizeBig)                 \
    X(OnPropertyPointsizeCustom) X(OnPropertyBordcolor) X(OnPropertyLinewideMax)                        \
    X(OnPropertyLinewideMin) X(OnPropertyLinewideFree) X(OnPropertyLinetypeVirtual)                     \
    X(OnPropertyLinetypeReal) X(OnPropertyLineAddarrow) X(OnPropertyLineStright) X(OnPropertyLineRay)   \
    X(OnPropertyLineSegment) X(OnPropertyLineSelfcolor) X(OnPropertyLinePointcolor)                     \
    X(OnPropertyPlanePlanecolor) X(OnPropertyPlaneToumingdu) X(OnPropertyPlanePointcolor)               \
    X(OnPropertyPlaneTexture) X(OnPropertyPlaneMain) X(OnPropertyPlaneGrid)                             \
    X(OnPropertyTurningPlanegrid) X(OnPropertyTurningTexture) X(OnPropertyTurningBackcolor)             \
    X(OnPropertyTurningIncise) X(OnPropertyColor) X(OnPropertyFont) X(OnPropertyTexture)

// The family is decided by the list and not by the prefix: OnEditAdddownlable belongs here among
// the OnProperty names.
#define PLOTWRIGHT_SHOW_COMMANDS(X)                                                                      \
    X(OnPropertyShowall) X(OnPropertyShowparentall) X(OnPropertyShowpoint) X(OnPropertyShowline)        \
    X(OnPropertyShowplane) X(OnPropertyShowlable) X(OnPropertyAddlable) X(OnPropertyHideselect)         \
    X(OnPropertyHidepoint) X(OnPropertyHideline) X(OnPropertyHideplane) X(OnPropertyHidelable)          \
    X(OnPropertyDellable) X(OnEditAdddownlable)

#define PLOTWRIGHT_VIEW_COMMANDS(X)                                                                      \
    X(OnPropertyPersTilted) X(OnPropertyPersLefttilted) X(OnPropertyPersDirect) X(OnPropertyPersFront)  \
    X(OnPropertyPers3d) X(OnPropertyPers3view) X(OnEditSetbackcolor) X(OnViewShowgrid2d)                \
    X(OnViewShowgrid3d) X(OnViewShowgridHide) X(OnViewShowProperty) X(OnViewShowVirtualreal)            \
    X(OnViewShowKeepout)

// Entries are separated by spaces alone. The macro passed as X supplies any comma or semicolon,
// which lets the same list form enumerators, table rows or statements.
#define PLOTWRIGHT_MEASURE_COMMANDS(X)                                                                   \
    X(OnCalLength) X(OnCalAngle) X(OnCalArea) X(OnCalLinepointval) X(OnCalExponent)

#define PLOTWRIGHT_ANIMATION_COMMANDS(X)                                                                 \
    X(OnAniRotate) X(OnAniMove) X(OnAniVisible) X(OnAniColor) X(OnAniCircleAngle) X(OnAniSpoor)         \
    X(OnAniSpoorcal) X(OnAniAuto) X(OnAniParam) X(OnParamPointValue) X(OnParamPointOne)                 \
    X(OnParamPointTwo)

#define PLOTWRIGHT_FUNCTION_COMMANDS(X)                                                                  \
    X(OnCreateFunction) X(OnCreateParamfunc) X(OnCreateConeEllipse) X(OnCreateConeCurvise)              \
    X(OnCreateConePolcurvise) X(OnCREATEIneQui)

#define PLOTWRIGHT_SETTINGS_COMMANDS(X) X(OnSetConfig) X(OnSetCanvas)

// Tool-mode commands with more to do than setting the mode: asking the side count, clearing the trace.
#define PLOTWRIGHT_TOOL_COMMANDS(X) X(OnCreatePolygonn) X(OnCreatePolygonn2) X(OnCreateClearspoor)

// A new family gets enumerators only once it is chained here. Placed last, it leaves the existing
// values as they are.
#define PLOTWRIGHT_COMMANDS(X)                                                                           \
    PLOTWRIGHT_EDIT_COMMANDS(X) PLOTWRIGHT_ALIGN_COMMANDS(X) PLOTWRIGHT_BODY_COMMANDS(X)                 \
    PLOTWRIGHT_CONSTRUCTION_COMMANDS(X) PLOTWRIGHT_PROPERTY_COMMANDS(X) PLOTWRIGHT_SHOW_COMMANDS(X)      \
    PLOTWRIGHT_VIEW_COMMANDS(X) PLOTWRIGHT_MEASURE_COMMANDS(X) PLOTWRIGHT_ANIMATION_COMMANDS(X)          \
    PLOTWRIGHT_FUNCTION_COMMANDS(X) PLOTWRIGHT_SETTINGS_COMMANDS(X) PLOTWRIGHT_TOOL_COMMANDS(X)

namespace plotwright {

// Values run from 0 without gaps, so a command cast to an integer can index an array. Count must
// stay last; it is the size and not a command.
enum class BoardCommand {
#define PLOTWRIGHT_COMMAND_ENUM(name) name,
    // X(OnEditUndo) expands to "OnEditUndo," with value 0, and the last name, OnCreateClearspoor,
    // gets Count - 1.
    PLOTWRIGHT_COMMANDS(PLOTWRIGHT_COMMAND_ENUM)
#undef PLOTWRIGHT_COMMAND_ENUM
    Count
};

// The cast is needed because a scoped enumeration does not convert to int by itself.
inline constexpr int kBoardCommandCount = static_cast<int>(BoardCommand::Count);

// The command's facade name ("OnEditUndo").
WB_EXPORT const char* boardCommandName(BoardCommand command);
// The command of a facade name; none for a name of no command.
WB_EXPORT std::optional<BoardCommand> boardCommandNamed(std::string_view name);

}  // namespace plotwright
