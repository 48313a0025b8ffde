// Drawing and persistence bodies that need the graphics object and the XML objects.
#include "pagemodel/GraphicGroup.h"
#include "pagemodel/GraphicPageBg.h"
#include "pagemodel/GraphicResObject.h"

void CGraphicObject::DrawSelection(osui::gfx::Graphics*, const RECT*, int32_t) {}
void CGraphicObject::Draw(osui::gfx::Graphics*, const RECT*, int32_t) {}
void CGraphicObject::ApplyTransform(osui::gfx::Graphics*) {}
void CGraphicObject::DrawShortcutAreaIcon(osui::gfx::Graphics*) {}
int32_t CGraphicObject::WriteSvg(SvgIoContext*) {
    return 0;
}
int32_t CGraphicObject::ReadSvg(SvgIoContext*) {
    return 0;
}
int32_t CGraphicObject::CollectAttachments(StringList&) {
    return 1;
}
void CGraphicResObject::DrawToCache(osui::gfx::Graphics*, CachedDrawContext*) {}
void CGraphicResObject::PaintContent(osui::gfx::Graphics*) {}
void CGraphicPicture::Draw(osui::gfx::Graphics*, const RECT*, int32_t) {}
void CGraphicPicture::PaintContent(osui::gfx::Graphics*) {}
int32_t CGraphicPicture::WriteSvg(SvgIoContext*) {
    return 0;
}
int32_t CGraphicPicture::ReadSvg(SvgIoContext*) {
    return 0;
}
void CGraphicBook::Draw(osui::gfx::Graphics*, const RECT*, int32_t) {}
int32_t CGraphicBook::WriteSvg(SvgIoContext*) {
    return 0;
}
void CGraphicGroup::Draw(osui::gfx::Graphics*, const RECT*, int32_t) {}
int32_t CGraphicGroup::WriteSvg(SvgIoContext*) {
    return 0;
}
int32_t CGraphicGroup::ReadSvg(SvgIoContext*) {
    return 0;
}
void CGraphicPageBg::Draw(osui::gfx::Graphics*, const RECT*, int32_t) {}
int32_t CGraphicPageBg::WriteSvg(SvgIoContext*) {
    return 0;
}
int32_t CGraphicPageBg::ReadSvg(SvgIoContext*) {
    return 0;
}
