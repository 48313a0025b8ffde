// Drawing bodies that need the graphics object.
#include "pagemodel/GraphicGroup.h"
#include "pagemodel/GraphicPageBg.h"
#include "pagemodel/GraphicResObject.h"

// These empty bodies satisfy the linker and leave the graphics untouched.
void CGraphicObject::DrawSelection(osui::gfx::Graphics*, const RECT*, int32_t) {}
void CGraphicObject::Draw(osui::gfx::Graphics*, const RECT*, int32_t) {}
void CGraphicObject::ApplyTransform(osui::gfx::Graphics*) {}
void CGraphicObject::DrawShortcutAreaIcon(osui::gfx::Graphics*) {}
void CGraphicResObject::DrawToCache(osui::gfx::Graphics*, CachedDrawContext*) {}
void CGraphicResObject::PaintContent(osui::gfx::Graphics*) {}
void CGraphicPicture::Draw(osui::gfx::Graphics*, const RECT*, int32_t) {}
void CGraphicPicture::PaintContent(osui::gfx::Graphics*) {}
void CGraphicBook::Draw(osui::gfx::Graphics*, const RECT*, int32_t) {}
// GroupDraw.cpp defines this method too, and a program may link only one definition of it. The
// same holds for the other methods here that have a body in a drawing file.
void CGraphicGroup::Draw(osui::gfx::Graphics*, const RECT*, int32_t) {}
void CGraphicPageBg::Draw(osui::gfx::Graphics*, const RECT*, int32_t) {}
