#pragma once
// Copies resource files into the sub-folders of the document folder (images, sounds, media, ...).
#include <map>
#include <string>

#include "DocFolders.h"

#include "docvault/ResFileMgr.h"

namespace docvault {

// The kind of a file by its extension (0 when the path ends with ".").
int32_t ResourceKindOf(const std::wstring& path);

class CResFilesMgr final : public IResFileMgr {
public:
    LONG Init() override { return 0; }
    void Release() override { delete this; }
    int32_t AddSound(const wchar_t* source, std::wstring& target, int32_t reuse) override;
    int32_t AddMedia(const wchar_t* source, std::wstring& target, int32_t reuse) override;
    int32_t AddFlash(const wchar_t* source, std::wstring& target, int32_t reuse) override;
    int32_t AddDrawObject(const wchar_t* source, std::wstring& target, int32_t reuse) override;
    int32_t AddAttachment(const wchar_t* source, std::wstring& target, int32_t reuse) override;
    void SetFolder(const wchar_t* folder) override;
    int32_t AddImage(const wchar_t* source, std::wstring& target, int32_t reuse) override;
    int32_t AddBoard(const wchar_t* source, std::wstring& target, int32_t reuse) override;
    int32_t AddResource(const wchar_t* source, std::wstring& target, int32_t kind, int32_t reuse) override;

    // AddImage for a picture made for the document (the importer's): the file is moved in under the name
    // AddImage would give its copy, so that it is neither copied nor deleted (freeing a file's blocks can
    // wait for the disk).
    int32_t MoveImage(const wchar_t* source, std::wstring& target);

    const std::wstring& Folder() const { return folder_; }

private:
    ~CResFilesMgr() = default;
    // Names the copy (reusing an identical file when asked) and copies, or moves the file there; see
    // IResFileMgr.
    int32_t CopyInto(const wchar_t* subFolder, const wchar_t* source, std::wstring& target, int32_t reuse,
                     bool relativeRetry, bool move = false);

    std::wstring folder_;
    // Per stored name, the number its next copy is tried with: copies of one name (the importer's
    // "Shape1.png" of every slide) do not test every taken number again.
    std::map<std::wstring, int> nextNumber_;
    // The names of each sub-folder, kept with the files copied in, so that naming a copy does not list
    // the folder again for every new name (an import's thousands of page pictures).
    FolderNames& NamesOf(const std::wstring& folder);
    std::map<std::wstring, FolderNames> names_;
};

}  // namespace docvault
