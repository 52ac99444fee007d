#pragma once
// SQLite's result codes as the settings store reads them, and their wording for the log.

#include <sqlite3.h>

#include <string>

namespace tl::storage {

inline int primaryCode(int code) {
    return code & 0xff;
}

inline bool isDamage(int code) {
    return primaryCode(code) == SQLITE_CORRUPT || primaryCode(code) == SQLITE_NOTADB;
}

inline bool isBusy(int code) {
    return primaryCode(code) == SQLITE_BUSY;
}

inline std::string sqliteMessage(sqlite3* db, int code) {
    std::string text = sqlite3_errstr(code);
    // The connection's own message adds detail when it is about this error.
    if (db && sqlite3_extended_errcode(db) == code) {
        const char* detail = sqlite3_errmsg(db);
        if (detail && text != detail)
            text += std::string(": ") + detail;
    }
    return text;
}

}  // namespace tl::storage
