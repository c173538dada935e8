#pragma once

#include <string>
#include <vector>

// Helpers of the data-store tests: temporary folders, SQLite fixtures made from SQL text,
// a log of the statements SQLite runs, and game "starts" over one writable directory.
namespace datatest {

// A fresh folder under the temp directory, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Ends with "/".
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// Runs the SQL text on the database file at path (created when missing). False with the
// SQLite message printed when a statement fails.
bool runSql(const std::string& sql, const std::string& path);
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
bool exists(const std::string& path);
// What a database file holds, as text: each schema entry and every row of each table, in
// order; "" when the file does not open as a database. Copies that SQLite makes page by
// page (the online backup) hold the same rows in bytes of their own.
std::string contentOf(const std::string& path);
// The file at path holds `bytes`, or the same database content.
bool holdsSameData(const std::string& path, const std::string& bytes);

// Records the texts of the statements run on every SQLite connection opened while it
// lives (SQLite's statement trace, installed on each new connection): make it before the
// connection to observe is opened.
class StatementLog {
public:
    StatementLog();
    ~StatementLog();
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    const std::vector<std::string>& statements() const { return _statements; }
    bool contains(const std::string& statement) const;
    void clear() { _statements.clear(); }

    void add(const std::string& statement) { _statements.push_back(statement); }

private:
    std::vector<std::string> _statements;
};

// The files of one device: a package folder on the search paths ("pack/") and the
// writable directory ("w/"). start() is a new start of the app over the same files: the
// data layer's singletons are dropped and the preference store is read from disk again.
class Device {
public:
    Device();
    ~Device();
    std::string packagePath() const { return _root.path() + "pack/"; }
    std::string writablePath() const { return _root.path() + "w/"; }
    std::string writable(const std::string& name) const { return writablePath() + name; }
    std::string package(const std::string& name) const { return packagePath() + name; }
    // The master and seed databases of the package, from SQL text.
    bool writeMaster(const std::string& sql) const { return runSql(sql, package("master.db")); }
    bool writeSeed(const std::string& sql) const { return runSql(sql, package("data.db")); }
    void start() const;

private:
    TempDir _root;
};

// The seed player database of the demo pack, as SQL text.
std::string seedSql();
std::string readSource(const std::string& relativePath);

}  // namespace datatest
