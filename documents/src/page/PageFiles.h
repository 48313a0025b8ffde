#pragma once
// The page file ("page%d.svg") and the record file ("page%d.rec") of one page, and the element
// accessor of the page file. The document file system makes them with the full path; the page (and the
// import of presentations) uses them.
#include <cstdint>

#include "interfaces/IXml.h"
#include "oscore/Export.h"
#include "osui/GfxTypes.h"
#include "osui/Types.h"

// Grid of the page background ("grid" element).
struct PageGridInfo {
    int32_t spacingX;
    int32_t spacingY;
    uint32_t colour;  // ARGB
    float width;
    int32_t dashStyle;
};

// One element of a page file; released by the receiver.
class IGraphicData : public IKernelService {
public:
    virtual IGraphicData* AddChild(const wchar_t* name) = 0;                             // 2
    virtual int32_t GetAttribute(const wchar_t* name, wchar_t* buffer) = 0;              // 3
    virtual int32_t GetAttributeFloat(const wchar_t* name, float* out) = 0;              // 4
    virtual int32_t GetAttributeInt(const wchar_t* name, int32_t* out) = 0;              // 5
    virtual int32_t GetAttributeLong(const wchar_t* name, LONG* out) = 0;                // 6
    virtual int32_t SetAttribute(const wchar_t* name, const wchar_t* value) = 0;         // 7
    virtual int32_t SetAttributeFloat(const wchar_t* name, float value) = 0;             // 8
    virtual int32_t SetAttributeInt(const wchar_t* name, int32_t value) = 0;             // 9
    virtual int32_t SetAttributeLong(const wchar_t* name, LONG value) = 0;               // 10

protected:
    ~IGraphicData() = default;
};

class IPageFrontFile : public IKernelService {
public:
    virtual void Save() = 0;                                                        // 2
    virtual void Close(int32_t save) = 0;                                           // 3
    virtual IXmlStream* CreateStream() = 0;                                         // 4
    virtual int32_t Open(const wchar_t* path) = 0;                                  // 5
    virtual int32_t GetForegroundMode() = 0;                                        // 6
    virtual int32_t SetForegroundMode(int32_t mode) = 0;                            // 7
    virtual int32_t GetFormat(wchar_t* buffer) = 0;                                 // 8
    virtual int32_t SetFormat(const wchar_t* text) = 0;                             // 9
    virtual int32_t GetSize(SIZE* out) = 0;                                         // 10
    virtual int32_t SetSize(int32_t width, int32_t height) = 0;                     // 11
    virtual int32_t GetTitle(wchar_t* buffer) = 0;                                  // 12
    virtual int32_t SetTitle(const wchar_t* text) = 0;                              // 13
    virtual int32_t GetBackgroundColor(osui::gfx::Color* out) = 0;                  // 14
    virtual int32_t SetBackgroundColor(uint32_t argb) = 0;                          // 15
    virtual int32_t GetBackgroundImage(wchar_t* path, SIZE* size) = 0;              // 16
    virtual int32_t SetBackgroundImage(const wchar_t* path, int32_t ignored) = 0;   // 17
    virtual int32_t GetGrid(PageGridInfo* out) = 0;                                 // 18
    virtual int32_t SetGrid(const PageGridInfo* grid) = 0;                          // 19
    virtual IGraphicData* GetFirstObject() = 0;                                     // 20
    virtual IGraphicData* GetNextObject() = 0;                                      // 21
    virtual IGraphicData* AddObject(const wchar_t* name) = 0;                       // 22
    virtual IGraphicData* AppendObject(IXmlStream* source) = 0;                     // 23
    virtual int32_t RemoveAllObjects() = 0;                                         // 24
    virtual int32_t GetAttribute(const wchar_t* name, wchar_t* buffer) = 0;         // 25
    virtual int32_t GetAttributeFloat(const wchar_t* name, float* out) = 0;         // 26
    virtual int32_t GetAttributeLong(const wchar_t* name, LONG* out) = 0;           // 27
    virtual int32_t SetAttribute(const wchar_t* name, const wchar_t* value) = 0;    // 28
    virtual int32_t SetAttributeFloat(const wchar_t* name, float value) = 0;        // 29
    virtual int32_t SetAttributeLong(const wchar_t* name, LONG value) = 0;          // 30
    virtual IXmlFile* GetXmlFile() = 0;                                             // 31

protected:
    ~IPageFrontFile() = default;
};

class IPageRecordFile : public IKernelService {
public:
    virtual void Save() = 0;                                         // 2
    virtual void Close(int32_t save) = 0;                            // 3
    virtual int32_t Open(const wchar_t* path) = 0;                   // 4
    virtual int32_t Create(const wchar_t* path) = 0;                 // 5
    virtual IXmlStream* CreateStream() = 0;                          // 6
    virtual void* GetFirstRecord() = 0;                              // 7: reserved, null
    virtual void* GetNextRecord() = 0;                               // 8: reserved, null
    virtual int32_t RemoveRecords() = 0;                             // 9: reserved, 0
    virtual int32_t SetRecordText(const wchar_t*, const wchar_t*) = 0;  // 10: reserved, 0
    virtual int32_t SetRecordFloat(const wchar_t*, float) = 0;          // 11: reserved, 0
    virtual int32_t SetRecordLong(const wchar_t*, LONG) = 0;            // 12: reserved, 0
    virtual int32_t SetItemText(const wchar_t*, const wchar_t*) = 0;    // 13: reserved, 0
    virtual int32_t SetItemFloat(const wchar_t*, float) = 0;            // 14: reserved, 0
    virtual int32_t SetItemLong(const wchar_t*, LONG) = 0;              // 15: reserved, 0

protected:
    ~IPageRecordFile() = default;
};

namespace docvault {

// Opens the file, or creates it when it does not exist. A file that exists but does not read is left
// as it is: the object then has no document and its operations answer 0 or null.
WB_EXPORT IPageFrontFile* CreatePageFrontFile(const wchar_t* path);
WB_EXPORT IPageRecordFile* CreatePageRecordFile(const wchar_t* path);

}  // namespace docvault
