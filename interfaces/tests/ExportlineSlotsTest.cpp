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
