// Step "song audio": the song and preview audio that the game downloads from the asset
// server, from master.db and demo/songs.txt.
//
// Every hash column of a "music" row that is not empty names one file: "hash" the song's
// FILE.ogg, "hash_N" the own audio FILE_SUFFIX.ogg of chart index N-1, "preview_hash"
// Preview/preview_ID.ogg and "preview_hash_N" Preview/preview_ID_SUFFIX.ogg. Each file is
// an Ogg Vorbis tone of the song's own pitch written into AssetServer/, and the column gets
// the file's MD5 (lower-case hex), so master.sql only marks which files exist. Runs after
// the databases and before the manifests, which then carry the finished master.db.
#include <openssl/evp.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace fs = std::filesystem;

namespace {

// The file-name suffixes of chart indexes 0 to 4, as the game names downloads.
const char* const SUFFIXES[] = {"easy", "normal", "hard", "extra", "extra+"};
constexpr int CHARTS = 5;

bool fail(const std::string& message) {
    std::fprintf(stderr, "song audio: %s\n", message.c_str());
    return false;
}

bool isSafeName(const std::string& name) {
    return !name.empty() && name[0] != '/' && name.find("..") == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\'') == std::string::npos;
}

std::string md5OfFile(const std::string& path) {
    std::string bytes;
    if (!readTextFile(path, bytes)) return "";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static const char HEX[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 0xf];
    }
    return out;
}

struct Lengths {
    int song = 0;
    int preview = 0;
    std::map<std::string, int> files;
};

bool readLengths(const std::string& path, Lengths& lengths) {
    std::string text;
    if (!readTextFile(path, text)) return fail("cannot read " + path);
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream fields(line);
        std::string kind, extra;
        if (!(fields >> kind) || kind[0] == '#') continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (kind == "default") {
            if (!(fields >> lengths.song >> lengths.preview) || (fields >> extra) ||
                lengths.song <= 0 || lengths.preview <= 0)
                return fail(where + "expected: default <song ms> <preview ms>");
        } else if (kind == "length") {
            std::string file;
            int milliseconds = 0;
            if (!(fields >> file >> milliseconds) || (fields >> extra) || milliseconds <= 0)
                return fail(where + "expected: length <file> <milliseconds>");
            lengths.files[file] = milliseconds;
        } else {
            return fail(where + "unknown line kind " + kind);
        }
    }
    if (lengths.song <= 0) return fail(path + ": no default line");
    return true;
}

struct Column {
    std::string name;
    std::string file;
    bool preview = false;
};

// The files a row names, one per hash column that is not empty.
std::vector<Column> filesOf(sqlite3_stmt* row) {
    const long long id = sqlite3_column_int64(row, 0);
    auto text = [row](int column) {
        const unsigned char* value = sqlite3_column_text(row, column);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
    };
    const std::string file = text(1);
    const std::string preview = "Preview/preview_" + std::to_string(id);
    std::vector<Column> columns;
    if (!text(2).empty()) columns.push_back({"hash", file + ".ogg", false});
    if (!text(3).empty()) columns.push_back({"preview_hash", preview + ".ogg", true});
    for (int i = 0; i < CHARTS; ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string suffix = SUFFIXES[i];
        if (!text(4 + i).empty())
            columns.push_back({"hash_" + n, file + "_" + suffix + ".ogg", false});
        if (!text(4 + CHARTS + i).empty())
            columns.push_back({"preview_hash_" + n, preview + "_" + suffix + ".ogg", true});
    }
    return columns;
}

bool writeSongAudio(const DemoContext& context) {
    Lengths lengths;
    if (!readLengths(context.sourceDir + "songs.txt", lengths)) return false;
    const std::string server = context.outputDir + "AssetServer/";
    const std::string dbPath = context.outputDir + "master.db";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return fail("cannot open " + dbPath);
    }
    std::string select = "SELECT id, file, hash, preview_hash";
    for (int i = 1; i <= CHARTS; ++i) select += ", hash_" + std::to_string(i);
    for (int i = 1; i <= CHARTS; ++i) select += ", preview_hash_" + std::to_string(i);
    select += " FROM music ORDER BY id";
    sqlite3_stmt* rows = nullptr;
    bool ok = sqlite3_prepare_v2(db, select.c_str(), -1, &rows, nullptr) == SQLITE_OK;
    // Gathered first: the table is not changed while it is read.
    std::vector<std::pair<long long, Column>> files;
    while (ok && sqlite3_step(rows) == SQLITE_ROW) {
        const long long id = sqlite3_column_int64(rows, 0);
        for (const Column& column : filesOf(rows)) files.emplace_back(id, column);
    }
    sqlite3_finalize(rows);
    ok = ok && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    std::map<std::string, int> unused = lengths.files;
    for (const auto& [id, column] : files) {
        if (!ok) break;
        if (!isSafeName(column.file)) {
            ok = fail("song " + std::to_string(id) + ": unusable file name " + column.file);
            break;
        }
        const std::string path = server + column.file;
        std::error_code error;
        fs::create_directories(fs::path(path).parent_path(), error);
        auto found = lengths.files.find(column.file);
        const int milliseconds = found != lengths.files.end() ? found->second
                                 : column.preview             ? lengths.preview
                                                              : lengths.song;
        unused.erase(column.file);
        // Each song its own pitch, so a person hears which one plays.
        const double hz = 220.0 + static_cast<double>((id / 10) % 24) * 15.0;
        if (error || !writeToneFile(path, milliseconds, hz, 0)) {
            ok = fail("cannot write " + path);
            break;
        }
        const std::string digest = md5OfFile(path);
        const std::string update = "UPDATE music SET " + column.name + " = '" + digest +
                                   "' WHERE id = " + std::to_string(id);
        ok = digest.size() == 32 &&
             sqlite3_exec(db, update.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) fail(dbPath + ": cannot store the digest of " + column.file);
    }
    for (const auto& entry : unused)
        if (ok) ok = fail("songs.txt names " + entry.first + ", which no song has");
    ok = sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    sqlite3_close(db);
    return ok;
}

const DemoStepRegistrar registrar("song audio", 50, writeSongAudio);

}  // namespace
