// The facade operations the plug-in's own flow uses, in one place. Loading and saving go through the
// board view, whose answers the plug-in needs (a failed load is never saved over; a failed save keeps
// the board open); loading runs the view's initial update again, as the facade's OnFileLoad does.
#include "Internal.h"
#include "plotwright/CSKView.h"
#include "plotwright/GPlotwright.h"

namespace sketchdock {

HWND CreateBoardWindow(GPlotwright& board, HWND parent, const RECT& rect) {
    return board.CreateSketchdockWindow(parent, rect);
}

bool LoadBoard(GPlotwright& board, const std::string& path) {
    CSKView* view = board.getView();
    if (!view) return false;
    const bool loaded = view->loadDocument(path);
    view->OnInitialUpdate();
    return loaded;
}

bool SaveBoard(GPlotwright& board, const std::string& path) {
    CSKView* view = board.getView();
    return view && view->saveDocument(path);
}

bool SaveBoardPicture(GPlotwright& board, const std::string& path) {
    CSKView* view = board.getView();
    return view && view->saveToBitmapFile(path);
}

void ImportExample(GPlotwright& board, const std::string& path) {
    board.OnFileImportExgFile(path);
}

void SetBoardColour(GPlotwright& board, uint32_t argb) {
    board.setBackColor(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                       static_cast<int>(argb & 0xFF));
}

}  // namespace sketchdock
