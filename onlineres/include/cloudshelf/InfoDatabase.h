#pragma once
// The local cache of the online resources: known users and upload progress, in "Locale/info.db" beside
// the program. No exception leaves an operation; failures give 0 and are logged, never shown.
#include <string>

#include "cloudshelf/CloudTypes.h"
#include "cloudshelf/CppSQLite3.h"
#include "oscore/Export.h"

enum InfoDbOperation : int {
    DB_INSERT_REGISTERED_USER = 0,
    DB_INSERT_LOGIN_USER = 1,
    DB_INSERT_UPLOAD = 2,
    DB_SELECT_USER = 3,
    DB_SELECT_USER_NAMES = 4,
    DB_SELECT_UPLOAD = 5,
    DB_UPDATE_UPLOAD_OFFSET = 6,
    DB_UPDATE_USER_CHANGE = 7,
    DB_UPDATE_LOGIN_USER = 8,
};

// Converts code page 936 text to UTF-8 into a 512-byte buffer, stopping at 511 bytes; always terminated.
WB_EXPORT const char* GbkToUtf8(const char* text, char* out);

class WB_EXPORT CInfoDatabase {
public:
    // The cache file beside the running program.
    static std::wstring DefaultPath();

    explicit CInfoDatabase(const std::wstring& path = DefaultPath());
    CInfoDatabase(const CInfoDatabase&) = delete;
    CInfoDatabase& operator=(const CInfoDatabase&) = delete;

    int Open();
    int CreateTables();
    bool IsOpen() const { return m_db.isOpen(); }

    int Insert(const void* record, int operation);
    int Update(const void* record, int operation);
    int Delete(const tagUploadRecord* record);
    // `argument`: the user name (const wchar_t*) for 3, nothing for 4, a tagUploadRecord for 5.
    int Select(CppSQLite3Query& query, int operation, const void* argument);

private:
    template <typename Step>
    int Guarded(const char* what, Step step);

    std::wstring m_strPath;
    CppSQLite3DB m_db;
};
