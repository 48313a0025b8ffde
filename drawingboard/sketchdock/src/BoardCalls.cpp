// The facade operations the plug-in's own flow uses, in one place.
#include "Internal.h"
#include "plotwright/GPlotwright.h"

namespace sketchdock {

HWND CreateBoardWindow(GPlotwright& board, HWND parent, const RECT& rect) {
    return board.CreateSketchdockWindow(parent, rect);
}
bool LoadBoard(GPlotwright& board, const std::string& path) { return board.OnFileLoad(path); }
bool SaveBoard(GPlotwright& board, const std::string& path) { return board.OnFileSave(path); }
bool SaveBoardPicture(GPlotwright& board, const std::string& path) { return board.saveToBitmapFile(path); }
void ImportExample(GPlotwright& board, const std::string& path) { board.OnFileImportExgFile(path); }

void SetBoardColour(GPlotwright& board, uint32_t argb) {
    board.setBackColor(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                       static_cast<int>(argb & 0xFF));
}

}  // namespace sketchdock
