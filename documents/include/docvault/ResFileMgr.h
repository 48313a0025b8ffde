#pragma once
// The resource-files manager of an open document: copies the files page objects refer to into the
// document's resource folders and chooses each copy's name. Handed out by IDocvault::GetResFilesMgr.
#include <cstdint>
#include <string>

#include "interfaces/IKernelService.h"

// Resource kinds; 0 means "take the kind from the file's extension".
enum ResourceKind : int32_t {
    RES_KIND_NONE = 0,
    RES_KIND_IMAGE = 1,
    RES_KIND_SOUND = 3,
    RES_KIND_VIDEO = 4,
    RES_KIND_AUDIO = 5,
    RES_KIND_FLASH = 6,
    RES_KIND_DRAW_OBJECT = 7,
    RES_KIND_ATTACHMENT = 8,
    RES_KIND_BOARD = 12,
    RES_KIND_RESOURCE_DOC = 99,  // whiteboard resource document: never copied
};

// The copying operations take (source path, out target path, reuse) and return 1 when the file is now
// in place, else 0. With reuse, an identical file already there (same size and modification time) is
// the result: nothing is copied, 0 is returned and the out path names it. The out path is a real path.
class IResFileMgr : public IKernelService {
public:
    // slots 0, 1: Init (0), Release (ends the manager)
    virtual int32_t AddSound(const wchar_t* source, std::wstring& target, int32_t reuse) = 0;       // 2
    virtual int32_t AddMedia(const wchar_t* source, std::wstring& target, int32_t reuse) = 0;       // 3
    virtual int32_t AddFlash(const wchar_t* source, std::wstring& target, int32_t reuse) = 0;       // 4
    virtual int32_t AddDrawObject(const wchar_t* source, std::wstring& target, int32_t reuse) = 0;  // 5
    virtual int32_t AddAttachment(const wchar_t* source, std::wstring& target, int32_t reuse) = 0;  // 6
    virtual void SetFolder(const wchar_t* folder) = 0;                                              // 7
    virtual int32_t AddImage(const wchar_t* source, std::wstring& target, int32_t reuse) = 0;       // 8
    virtual int32_t AddBoard(const wchar_t* source, std::wstring& target, int32_t reuse) = 0;       // 9
    // Routes by kind (0: from the extension) and returns the kind, not the copy's result.
    virtual int32_t AddResource(const wchar_t* source, std::wstring& target, int32_t kind,
                                int32_t reuse) = 0;  // 10

protected:
    ~IResFileMgr() = default;
};
