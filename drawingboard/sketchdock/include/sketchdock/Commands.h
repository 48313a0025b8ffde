#pragma once
// The plug-in's command ids, the static button tables of every menu in display order, the example
// tables, and the one routing table from a command id to the board operation it runs.
#include <cstdint>
#include <span>

#include "oscore/Export.h"

class GPlotwright;

namespace sketchdock {

using SketchdockCommandId = int;

// Main-menu ids: the four tools, the eleven panels, the exit. A panel's commands lie just above its id.
enum : SketchdockCommandId {
    kCmdPen = 9,
    kCmdText = 901,
    kCmdEraser = 2000,
    kCmdSelect = 4001,
    kPanelEdit = 4000,
    kPanelShape = 6000,
    kPanelCreate = 10000,
    kPanelMake = 15000,
    kPanelTranslate = 20000,
    kPanelAnimation = 24000,
    kPanelMeasure = 26000,
    kPanelFunction = 28000,
    kPanelView = 30000,
    kPanelResource = 33000,
    kPanelSet = 37000,
    kCmdExit = 41000,
};

// Set-panel ids the panel itself acts on.
enum : SketchdockCommandId {
    kSetBasicTab = 37001,
    kSetShapeTab = 37101,
    kSetBodyTab = 37500,
    kSetColor = 37800,
    kSetFont = 37900,
    kSetLockMove = 37002,
    kSetCreatePlane = 37003,
    kSetAutoAnimate = 37004,
    kSetShowAxes = 37005,
    kSetHelp = 37006,
};

// One row of a button table: the key (drawing-board text set) names the label and tooltip; the
// picture id n stands for n normal, n + 1 pressed or checked, n + 2 hovered, n + 3 disabled.
struct SketchdockButtonRow {
    int32_t id;
    const wchar_t* key;
    int32_t picture;
};
using ButtonRows = std::span<const SketchdockButtonRow>;

WB_EXPORT ButtonRows MainMenuRows();
WB_EXPORT ButtonRows FloatBarRows();
// The rows of a panel by its main-menu id (the Set panel's tabs first, then its three pages); empty for
// another id.
WB_EXPORT ButtonRows PanelRows(SketchdockCommandId panel);
WB_EXPORT std::span<const SketchdockCommandId> PanelIds();
WB_EXPORT bool IsPanelId(SketchdockCommandId id);

// Set-panel rows by page: the five tabs, page 0 (basic), 1 (shapes), 2 (bodies and projection).
WB_EXPORT ButtonRows SetTabRows();
WB_EXPORT ButtonRows SetPageRows(int page);

// One example of the browser: its key, thumbnail picture and file (UTF-8) in its category's folder.
struct ExampleRow {
    const wchar_t* key;
    int32_t thumbnail;
    const char* file;
};
inline constexpr int kExampleCategories = 5;
WB_EXPORT std::span<const ExampleRow> ExampleRows(int category);
// The category's folder below the program folder, stored form ("exp\triangle\").
WB_EXPORT const char* ExampleFolder(int category);

// A board operation of the facade, named as the facade names it.
using BoardOperation = void (GPlotwright::*)();
struct CommandRoute {
    SketchdockCommandId id;
    const char* name;
    BoardOperation run;
};
// Every command that runs a facade operation, in id order; the same id on two menus runs one row.
WB_EXPORT std::span<const CommandRoute> CommandRoutes();
// The route of an id; null for an id that runs no board operation.
WB_EXPORT const CommandRoute* RouteOf(SketchdockCommandId id);
// Runs the id's operation on the board; false when the id has none.
WB_EXPORT bool RunBoardOperation(GPlotwright& board, SketchdockCommandId id);
// Tests see each operation run, with its id, before it runs.
using OperationObserver = void (*)(SketchdockCommandId id, const char* operation);
WB_EXPORT void SetOperationObserverForTests(OperationObserver observer);

}  // namespace sketchdock
