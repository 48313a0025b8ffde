#pragma once
// The object factory service (service 3): makes every page object by a category and a type name.
#include "interfaces/PageObjects.h"
#include "oscore/Export.h"

class WB_EXPORT CGraphicFactory final : public IGraphicFactory {
public:
    CGraphicFactory() = default;

    LONG Init() override;
    void Release() override;
    IGraphicObject* Create(const wchar_t* category, const wchar_t* type) override;
    IGraphicObject* CreatePen(const wchar_t* type) override;
    IGraphicObject* CreateShape(const wchar_t* type) override;

    // The resource kinds ("image", "book", "Flood" …); null for a type outside them.
    IGraphicObject* CreateResource(const wchar_t* type);

private:
    ~CGraphicFactory() = default;
};
