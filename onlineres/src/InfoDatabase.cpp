#include "cloudshelf/InfoDatabase.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>

#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "tracebook/Tracebook.h"

namespace {

constexpr const char* kModule = "CLOUDSHELF";

std::string Utf8(const std::wstring& text) { return os::ToUtf8(text); }

std::string FieldUtf8(const char* text, size_t capacity) {
    return os::ToUtf8(os::FromCp936(std::string_view(text, strnlen(text, capacity))));
}

// The first bytes of the probe: can the file be opened and read as a database at all?
bool Probe(const std::string& path) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        ok = sqlite3_exec(db, "select count(*) from sqlite_master where type='table'", nullptr, nullptr, nullptr) ==
             SQLITE_OK;
    }
    sqlite3_close(db);
    return ok;
}

}  // namespace

const char* GbkToUtf8(const char* text, char* out) {
    out[0] = 0;
    if (!text) return out;
    const std::wstring wide = os::FromCp936(text);
    os::CopyToUtf8Buffer(wide, out, 512);
    return out;
}

std::wstring CInfoDatabase::DefaultPath() {
    return os::FromUtf8((std::filesystem::path(os::ProgramFolder()) / "Locale" / "info.db").string());
}

CInfoDatabase::CInfoDatabase(const std::wstring& path) : m_strPath(path) { Open(); }

template <typename Step>
int CInfoDatabase::Guarded(const char* what, Step step) {
    try {
        return step();
    } catch (const CppSQLite3Exception& e) {
        LogError(kModule, __FILE__, __LINE__, "%s: %s", what, e.errorMessage());
        return 0;
    }
}

int CInfoDatabase::Open() {
    const std::string path = Utf8(m_strPath);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (!Probe(path)) {
        LogError(kModule, __FILE__, __LINE__, "cache probe failed, running without cache");
        return 0;
    }
    // The cache holds names and e-mail addresses: the owner's only.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, error);
    return Guarded("open", [&] {
        m_db.open(path);
        CreateTables();
        return 1;
    });
}

int CInfoDatabase::CreateTables() {
    return Guarded("create tables", [&] {
        {
            CppSQLite3Query query = m_db.execQuery("PRAGMA foreign_keys;");
            const bool off = !query.eof() && query.getIntField(0, 0) == 0;
            query.finalize();
            if (off) m_db.execDML("PRAGMA foreign_keys=ON;");
        }
        const char* const exists = "select count(*) from sqlite_master where type='table' and name=?";
        if (m_db.execScalar(exists, {"TUserInfo"}) <= 0)
            m_db.execDML("create table TUserInfo(FId INTEGER PRIMARY KEY, FName VARCHAR(60), FPassword VARCHAR(33), "
                         "FEmail VARCHAR(50), FMobile VARCHAR(20))");
        if (m_db.execScalar(exists, {"TUploadInfo"}) <= 0)
            m_db.execDML("create table TUploadInfo(FId INTEGER PRIMARY KEY, FName VARCHAR(60), "
                         "FFilePath VARCHAR(255), FFileSize INTEGER, FOffset INTEGER)");
        return 1;
    });
}

int CInfoDatabase::Insert(const void* record, int operation) {
    if (operation < DB_INSERT_REGISTERED_USER || operation > DB_INSERT_UPLOAD) return 1;
    if (!record) return 0;
    const char* const user = "insert into TUserInfo(FName, FPassword, FEmail, FMobile) values(?, ?, ?, '1234')";
    return Guarded("insert", [&] {
        if (operation == DB_INSERT_REGISTERED_USER) {
            const auto* reg = static_cast<const tagRegister*>(record);
            // No password-derived value is kept: FPassword stays empty.
            m_db.execDML(user, {FieldUtf8(reg->szName, sizeof reg->szName), "",
                                FieldUtf8(reg->szEmail, sizeof reg->szEmail)});
        } else if (operation == DB_INSERT_LOGIN_USER) {
            const auto* ack = static_cast<const tagLoginAck*>(record);
            m_db.execDML(user, {FieldUtf8(ack->szName, sizeof ack->szName), "",
                                FieldUtf8(ack->szEmail, sizeof ack->szEmail)});
        } else {
            const auto* up = static_cast<const tagUploadRecord*>(record);
            m_db.execDML("insert into TUploadInfo(FName, FFilePath, FFileSize, FOffset) values(?, ?, ?, ?)",
                         {Utf8(up->strUserName), Utf8(up->strFilePath), up->nFileSize, up->nOffset});
        }
        return 1;
    });
}

int CInfoDatabase::Update(const void* record, int operation) {
    if (operation < DB_UPDATE_UPLOAD_OFFSET || operation > DB_UPDATE_LOGIN_USER) return 1;
    if (!record) return 0;
    return Guarded("update", [&] {
        if (operation == DB_UPDATE_UPLOAD_OFFSET) {
            const auto* up = static_cast<const tagUploadRecord*>(record);
            m_db.execDML("update TUploadInfo set FOffset=? where FName=? and FFilePath=?",
                         {up->nOffset, Utf8(up->strUserName), Utf8(up->strFilePath)});
        } else if (operation == DB_UPDATE_USER_CHANGE) {
            const auto* change = static_cast<const tagUserChange*>(record);
            // A password change keeps nothing (FPassword stays empty); an e-mail change is stored.
            if (change->szEmail[0])
                m_db.execDML("update TUserInfo set FEmail=? where FName=?",
                             {FieldUtf8(change->szEmail, sizeof change->szEmail), Utf8(change->strUserName)});
        } else {
            const auto* ack = static_cast<const tagLoginAck*>(record);
            m_db.execDML("update TUserInfo set FPassword='', FEmail=? where FName=?",
                         {FieldUtf8(ack->szEmail, sizeof ack->szEmail), FieldUtf8(ack->szName, sizeof ack->szName)});
        }
        return 1;
    });
}

int CInfoDatabase::Delete(const tagUploadRecord* record) {
    if (!record) return 0;
    return Guarded("delete", [&] {
        m_db.execDML("delete from TUploadInfo where FName=? and FFilePath=?",
                     {Utf8(record->strUserName), Utf8(record->strFilePath)});
        return 1;
    });
}

int CInfoDatabase::Select(CppSQLite3Query& query, int operation, const void* argument) {
    if (operation < DB_SELECT_USER || operation > DB_SELECT_UPLOAD) return 1;
    if (operation != DB_SELECT_USER_NAMES && !argument) return 0;
    return Guarded("select", [&] {
        CppSQLite3Query found;
        if (operation == DB_SELECT_USER) {
            found = m_db.execQuery("select * from TUserInfo where FName=?",
                                   {Utf8(static_cast<const wchar_t*>(argument))});
        } else if (operation == DB_SELECT_USER_NAMES) {
            found = m_db.execQuery("select FName from TUserInfo");
        } else {
            const auto* up = static_cast<const tagUploadRecord*>(argument);
            found = m_db.execQuery("select * from TUploadInfo where FName=? and FFilePath=?",
                                   {Utf8(up->strUserName), Utf8(up->strFilePath)});
        }
        query = found;
        return 1;
    });
}
