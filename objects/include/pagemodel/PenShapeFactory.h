#pragma once
// Makes the pen and shape kinds by type name ("normalpen" …, "beeline" …); null for any other name.
#include "interfaces/PageObjects.h"
#include "oscore/Export.h"

WB_EXPORT IGraphicObject* CreatePenKind(const wchar_t* type);
WB_EXPORT IGraphicObject* CreateShapeKind(const wchar_t* type);
