// The facade's lifecycle: one process-wide object and one database object behind it.
#include "pollstore/Pollstore.h"

#include "Database.h"

using namespace pollstore;

Pollstore* Pollstore::m_pInstance = nullptr;

Pollstore* Pollstore::GetInstance() {
    if (!m_pInstance) m_pInstance = new Pollstore();
    return m_pInstance;
}

int Pollstore::Init() {
    // A repeated Init keeps the object already set, so opening again after Close creates no second
    // one.
    if (!Database()) SetDatabase(EmbeddedDBFactory::GetInstance()->CreateObject(1));
    EmbeddedDB* db = Database();
    if (!db || !db->Open()) return POLLSTORE_DB_OPEN_FAILED;
    // Reached after a successful Open only; a missing object or a failed Open has already
    // answered.
    db->AfterOpen();
    return POLLSTORE_OK;
}

void Pollstore::Close() {
    if (EmbeddedDB* db = Database()) db->Close();
}

void Pollstore::ShutDownMysql() {
    if (EmbeddedDB* db = Database()) db->ShutDown();
}

unsigned Pollstore::GetErrCode() {
    EmbeddedDB* db = Database();
    // 0 also stands for "no database object", so it does not prove that a call succeeded.
    return db ? db->GetErrCode() : 0;
}

void Pollstore::GetErrInfo(const char*& text) {
    if (EmbeddedDB* db = Database())
        db->GetErrInfo(text);
    else
        text = "";
}
