#pragma once
// The board clipboard: clones of copied objects kept in the engine, with a picture of them and a marker
// of the board's own format on the system clipboard.
#include "interfaces/KernelCenter.h"

class CClipboardMgr final : public IClipboardMgr {
public:
    explicit CClipboardMgr(UINT format) : format_(format) {}
    ~CClipboardMgr() { Clear(); }
    CClipboardMgr(const CClipboardMgr&) = delete;
    CClipboardMgr& operator=(const CClipboardMgr&) = delete;

    LONG Init() override { return 0; }
    void Release() override {}
    UINT GetFormat() override { return format_; }
    int32_t CloneObjects(GraphicObjectList* out) override;
    int32_t SetObjects(const GraphicObjectList* objects) override;
    void Clear() override;
    RECT GetBoundRect(RECT* out) override;
    bool CanPaste() override;
    bool IsSingleText() override;
    bool IsEmpty() override { return objects_.empty(); }

    int32_t NextPasteCount() { return ++pasteCount_; }

private:
    void FillSystemClipboard();

    GraphicObjectList objects_;
    UINT format_;
    int32_t pasteCount_ = 0;
};
