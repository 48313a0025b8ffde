#pragma once
// Folders and file names of a document. Folders are real paths (wide, "/" separated, with a trailing
// separator); names a document stores ("Images\a.png", any case) become real paths only through
// ResolveInFolder, so "Images\" and "images\" name one folder.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace docvault {

// The sub-folders of a document folder, in the order they are created.
inline constexpr const wchar_t* kDocSubFolders[] = {L"Attachments", L"Flash",      L"Images",
                                                    L"DrawObjects", L"Sounds",     L"mediaboxMedia",
                                                    L"Temp",        L"sketchdock", L"PreviewImage"};

std::string Utf8(std::wstring_view text);
std::wstring Wide(std::string_view text);

std::wstring WithSeparator(std::wstring folder);     // ends with "/"
std::wstring WithoutSeparator(std::wstring folder);  // no trailing "/" (the root stays "/")

// A stored relative path below `folder` as a real path; empty when it is absolute or would leave the
// folder. Existing entries are matched case-insensitively.
std::wstring ResolveInFolder(const std::wstring& folder, std::wstring_view stored);

// The names of one folder listed once, for many plain names resolved in one pass (the pages of a
// manifest, the pages an import makes) over a folder that the pass itself fills only with names asked
// for once each: each resolves as ResolveInFolder would, without the folder listed again for every name
// not there yet (which grew with the names made before it).
class FolderNames {
public:
    explicit FolderNames(const std::wstring& folder);
    std::wstring Resolve(const std::wstring& name) const;
    // Still the folder's names: nothing was made or removed in it since they were listed but what
    // Added was told of.
    bool Current() const;
    void Added(const std::wstring& path);  // a file just made in the folder by the memo's owner

private:
    std::filesystem::file_time_type ChangedAt() const;
    std::wstring folder_;
    std::filesystem::file_time_type changed_;
    std::string base_;                                 // the folder without its separator
    std::map<std::string, std::string> byLowerCase_;  // a plain ASCII name in lower case → the first entry so named
};

// True when `path` names something below `folder` (both made absolute, "." and ".." and links resolved).
bool IsInsideFolder(const std::wstring& folder, const std::wstring& path);
bool PathExists(const std::wstring& path);
bool IsFile(const std::wstring& path);
bool IsFolder(const std::wstring& path);
bool RemoveFolder(const std::wstring& folder);  // the folder with everything in it
// Moves everything below `from` into `to`, replacing files of the same name (names matched
// case-insensitively, so "Images\" joins "images\"); false when anything could not be moved.
bool MoveFolderContents(const std::wstring& from, const std::wstring& to);

// Creates a new folder (an existing one counts as a failure) and, when asked, its sub-folders.
bool CreateDocumentFolder(const std::wstring& folder, bool withSubFolders);

// Creates the sub-folders that do not exist in any letter case (an unpacked document keeps its own).
void EnsureSubFolders(const std::wstring& folder);

// parent + name, or parent + name + "~n" (n = 0, 1, ...) when that exists; with a trailing separator.
std::wstring UniqueFolder(const std::wstring& parent, const std::wstring& name);

// The application's temporary folder below its data folder ("Temp\" and "temp\" are the same folder),
// created when missing, with a trailing separator; empty when there is no data folder.
std::wstring AppTempFolder();

// This program's own folder below the temporary folder ("work-N/"), where its documents are unpacked
// and staged: held by a lock for the program's life, so that no other program running at the same time
// touches it; a work area whose program ended without cleaning up is removed by a later program once no
// one holds it. Created when missing, with a trailing separator; empty when there is none.
std::wstring ProcessWorkFolder();
// Removes this program's work area with everything in it and lets its lock go (the data manager ends);
// a later ProcessWorkFolder takes one anew.
void RemoveProcessWorkFolder();

// File name without folder and extension, safe as a folder name ("document" when nothing is left).
std::wstring DocumentName(const std::wstring& path);
// Extension in lower case, without ".".
std::wstring LowerExtension(const std::wstring& path);

std::wstring PageFileName(int32_t pageId);    // "page%d.svg"
std::wstring RecordFileName(int32_t pageId);  // "page%d.rec"
// The page id of a page file name of the form "page<digits>.svg"; nothing for any other name.
std::optional<int32_t> PageIdFromName(std::wstring_view name);

}  // namespace docvault
