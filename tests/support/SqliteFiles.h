#pragma once

// Reading a database file directly (not through the game), for the tests' checks.

#include <sqlite3.h>

#include <string>
#include <vector>

namespace testsupport {

// The rows of a query on a database file, each row's cells joined by '|' (NULL as "").
inline std::vector<std::string> query(const std::string& path, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                std::string row;
                for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                    if (i) row += "|";
                    const unsigned char* text = sqlite3_column_text(statement, i);
                    if (text) row += reinterpret_cast<const char*>(text);
                }
                rows.push_back(row);
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

// The first cell of a query's first row (NULL as ""), or "<none>" without a row. PATH may
// be a "file:" URI (e.g. "?immutable=1" to read without locking).
inline std::string cell(const std::string& path, const std::string& sql) {
    std::string out = "<none>";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return out;
}

}  // namespace testsupport
