#pragma once
// Zip folders: a folder tree packed into a zip file and back, with sub-folders, empty folders, times and
// attributes. Extraction never writes outside the target folder.
#include <cstdint>

#include "oscore/Export.h"

// Packs everything below `folder` (the folder itself is not stored) into a new `zipPath`, deflated at
// the highest level. Entry names are relative, "/"-separated, folders end with "/". With `utf8Names`
// names are UTF-8 and carry flag 0x800, else code page 936 without it. Symbolic links are not followed
// and the zip file itself is never packed. 1 on success, 0 on failure (entries written so far stay).
WB_EXPORT int KxZipCompress(const wchar_t* folder, const wchar_t* zipPath, bool utf8Names);

// Unpacks `zipPath` into `targetFolder` (created when missing, one level) and gives every file its
// stored modification time. The whole archive is checked first and refused (0, nothing written) when an
// entry name is absolute, has a drive letter, a ".." part or a NUL byte, when two entries name one path
// (compared case-insensitively, "\" and "/" alike), when an entry is a link, when the sizes it declares
// pass the extraction limit, or when an entry's data does not match its headers (method, compressed
// size, size, CRC). Nothing is written through an existing link.
WB_EXPORT int KxZipExtract(const wchar_t* zipPath, const wchar_t* targetFolder);

// The most bytes one extraction writes; 4 GiB unless set. Returns the previous limit.
WB_EXPORT uint64_t KxZipSetExtractLimit(uint64_t maxBytes);
