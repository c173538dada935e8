/*
 * Reads single cells from a database file and picks statements out of a log, in plain strings that
 * tests can compare.
 */
#include "tests/data/PlayerTestSupport.h"

namespace playertest {

std::string cell(const std::string& path, const std::string& sql) {
    const std::vector<std::string> rows = query(path, sql);
    return rows.empty() ? "<none>" : rows.front();
}

std::vector<std::string> statementsStartingWith(const datatest::StatementLog& log,
                                                const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& statement : log.statements()) {
        // compare cuts the length to that of the statement, so one shorter than the prefix simply
        // differs.
        if (statement.compare(0, prefix.size(), prefix) == 0) found.push_back(statement);
    }
    return found;
}

}  // namespace playertest
