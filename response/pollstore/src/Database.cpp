/*
 * Keeps the shared database pointer, which SetDatabase replaces without deleting the old object.
 */
#include "Database.h"

namespace pollstore {
namespace {
EmbeddedDB* g_database = nullptr;
}

EmbeddedDB* Database() {
    return g_database;
}
void SetDatabase(EmbeddedDB* db) {
    g_database = db;
}

}  // namespace pollstore
