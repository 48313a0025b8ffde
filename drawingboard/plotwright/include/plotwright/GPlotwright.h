#pragma once
// The drawing board's facade: the one class its users (the plug-in sketchdock, the reference host) drive
// the board through. It makes the board window once and passes every operation to the board view.
// Copies share one board window; destroying any of them closes it. Paths are UTF-8.
//
// Every operation but the constructors and CreateSketchdockWindow needs the window; before it they do
// nothing.
#include <oscore/Export.h>
#include <osui/Types.h>

#include <string>

#include "plotwright/BoardCommands.h"

class CSKView;

class WB_EXPORT GPlotwright {
public:
    GPlotwright();
    GPlotwright(const GPlotwright& other);
    GPlotwright& operator=(const GPlotwright& other);
    virtual ~GPlotwright();

    // The board window as a child of `parent` in `rect` (parent client coordinates); a second call
    // answers the same window.
    HWND CreateSketchdockWindow(HWND parent, const RECT& rect);
    CSKView* getView() const { return live(); }

    // Files and pages.
    void OnFileLoad(const std::string& path);
    void OnFileSave(const std::string& path);
    void OnFileImportExgFile(const std::string& path);
    void OnFilePrewPage();
    void OnFileNextPage();
    void OnFileNew();
    void OnResize();
    void setBackColor(int r, int g, int b);
    void saveToBitmapFile(const std::string& path);
    void copyScene(HDC dc, int x, int y, int width, int height);

    // View toggles.
    void OnViewShowaxis();
    void OnViewSnapgrid();
    void OnViewShowaxisOnchanging();
    void OnEditLockMove();
    void OnEditAutoCreateplane();
    void OnAniAutoanimation();

    // Tool modes.
    void OnToolSelect();
    void OnEditCopytobackbord();
    void OnCreatePoint();
    void OnCreateLine();
    void OnCreateRay();
    void OnCreateStright();
    void OnCreateText();
    void OnCreateCubes();
    void OnCreatePolygon3();
    void OnCreatePolygon4();
    void OnCreatePolygon5();
    void OnCreatePolygon6();
    void OnCreateCircle();
    void OnCreateArc();
    void OnCreateBottonAnimation();
    void OnCreatePolyhedron4();
    void OnCreatePolyhedron6();
    void OnCreatePolyhedron8();
    void OnCreatePolyhedron12();
    void OnCreatePolyhedron20();
    void OnCreateBottonVisible();
    void OnCreateRttriangle30();
    void OnCreateRttriangle45();
    void OnCreateBottonGroupvisible();
    void OnCreateBottonHttp();
    void OnCreateMousespoor();
    void OnCreateAxisline();
    void OnCreateEarsepoor();
    void OnCreate2dcircle();
    void OnCreateBottonEventtext();

    // The board commands carried out by the view's command families (BoardCommands.h): OnEditUndo,
    // OnEditRedo, ... OnSetConfig, OnSetCanvas, OnCreatePolygonn, OnCreatePolygonn2, OnCreateClearspoor.
#define PLOTWRIGHT_FACADE_COMMAND(name) void name();
    PLOTWRIGHT_COMMANDS(PLOTWRIGHT_FACADE_COMMAND)
#undef PLOTWRIGHT_FACADE_COMMAND

private:
    void setMode(int mode);
    // The view while its window lives (the window's destruction deletes the view), else null.
    CSKView* live() const;
    CSKView* view = nullptr;
    HWND window = nullptr;
};
