#include "SlotTable.h"
#include "interfaces/Exportline.h"

TEST(ExportlineSlots, IPPTImporterS) {
    ExpectSlots({
        WB_SLOT(IPPTImporterS, Init, 0),
        WB_SLOT(IPPTImporterS, Release, 1),
        WB_SLOT(IPPTImporterS, Open, 2),
        WB_SLOT(IPPTImporterS, GetSlideCount, 3),
        WB_SLOT(IPPTImporterS, SavePageGroundToPic, 4),
        WB_SLOT(IPPTImporterS, SelectSlide, 5),
        WB_SLOT(IPPTImporterS, GetShapeCount, 6),
        WB_SLOT(IPPTImporterS, SelectShape, 7),
        WB_SLOT(IPPTImporterS, GetShapeBase, 8),
        WB_SLOT(IPPTImporterS, SaveSlideToPic, 9),
        WB_SLOT(IPPTImporterS, GetShapePolygon, 10),
        WB_SLOT(IPPTImporterS, GetShapeText, 11),
        WB_SLOT(IPPTImporterS, GetShapeString, 12),
        WB_SLOT(IPPTImporterS, Reserved13, 13),
        WB_SLOT(IPPTImporterS, ExportShapeToPic, 14),
        WB_SLOT(IPPTImporterS, GetShapeLine, 15),
        WB_SLOT(IPPTImporterS, GetShapeFill, 16),
        WB_SLOT(IPPTImporterS, SaveShapeToPic, 17),
        WB_SLOT(IPPTImporterS, GetPictureFormat, 18),
        WB_SLOT(IPPTImporterS, GetShapeTextImage, 19),
        WB_SLOT(IPPTImporterS, SetOption, 20),
    });
}

TEST(ExportlineSlots, IPPTEmporterS) {
    ExpectSlots({
        WB_SLOT(IPPTEmporterS, Init, 0),
        WB_SLOT(IPPTEmporterS, Release, 1),
        WB_SLOT(IPPTEmporterS, Save, 2),
        WB_SLOT(IPPTEmporterS, SetBackgroundPicture, 3),
        WB_SLOT(IPPTEmporterS, SetBackgroundColor, 4),
        WB_SLOT(IPPTEmporterS, AddSlide, 5),
        WB_SLOT(IPPTEmporterS, Open, 6),
        WB_SLOT(IPPTEmporterS, Rotate, 7),
        WB_SLOT(IPPTEmporterS, Scale, 8),
        WB_SLOT(IPPTEmporterS, MoveBy, 9),
        WB_SLOT(IPPTEmporterS, SetLineStyle, 10),
        WB_SLOT(IPPTEmporterS, SetFillStyle, 11),
        WB_SLOT(IPPTEmporterS, AddHexagon, 12),
        WB_SLOT(IPPTEmporterS, AddPolygonA, 13),
        WB_SLOT(IPPTEmporterS, AddPolygonB, 14),
        WB_SLOT(IPPTEmporterS, AddDiamond, 15),
        WB_SLOT(IPPTEmporterS, AddPolygonC, 16),
        WB_SLOT(IPPTEmporterS, AddEllipse, 17),
        WB_SLOT(IPPTEmporterS, AddOutline, 18),
        WB_SLOT(IPPTEmporterS, AddCircle, 19),
        WB_SLOT(IPPTEmporterS, AddRectangle, 20),
        WB_SLOT(IPPTEmporterS, AddPolygonD, 21),
        WB_SLOT(IPPTEmporterS, AddStroke, 22),
        WB_SLOT(IPPTEmporterS, ReservedText, 23),
        WB_SLOT(IPPTEmporterS, AddText, 24),
        WB_SLOT(IPPTEmporterS, AddPictureFile, 25),
        WB_SLOT(IPPTEmporterS, AddMedia, 26),
        WB_SLOT(IPPTEmporterS, SetOption, 27),
    });
}
