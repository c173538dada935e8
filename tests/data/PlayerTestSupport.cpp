#include "tests/data/PlayerTestSupport.h"

#include <sqlite3.h>

namespace playertest {

std::vector<std::string> query(const std::string& path, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                if (i) row += "|";
                const unsigned char* text = sqlite3_column_text(statement, i);
                if (text != nullptr) row += reinterpret_cast<const char*>(text);
            }
            rows.push_back(row);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

std::string cell(const std::string& path, const std::string& sql) {
    const std::vector<std::string> rows = query(path, sql);
    return rows.empty() ? "<none>" : rows.front();
}

std::vector<std::string> statementsStartingWith(const datatest::StatementLog& log,
                                                const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& statement : log.statements()) {
        if (statement.compare(0, prefix.size(), prefix) == 0) found.push_back(statement);
    }
    return found;
}

}  // namespace playertest
