#pragma once

#include <picojson.h>

#include <string>

namespace engine {

// The device's preference store: named typed values kept in one JSON object in
// "preferences.json" of the writable directory. Every set writes the whole file through
// the file utilities' atomic write, so a crash never leaves a half-written store.
// The singleton lives for the whole run. Main thread only.
//
// Decisions:
// - Keys are any bytes (';', '=', quotes, newlines, NUL); JSON escapes them.
// - A missing key, or a value stored as another kind, reads as the given default and
//   writes nothing. The three number kinds read each other (int truncates toward zero
//   and clamps to its range); bools and texts read only as themselves.
// - A float or double that is not finite is not stored (the set is ignored).
// - A file that does not parse as a JSON object reads as empty; the next set rewrites it
//   whole. A failed write keeps the value in memory; the next set writes everything.
// - The file is read only when "preferences.json" itself is a regular file: a link, a FIFO
//   or a device there reads as empty without blocking, and the next set replaces it with a
//   file of its own. Opening the store removes what an interrupted write left behind.
class UserDefault {
public:
    static constexpr const char* FILE_NAME = "preferences.json";

    static UserDefault* getInstance();

    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    double getDouble(const std::string& key, double defaultValue = 0.0) const;
    bool getBool(const std::string& key, bool defaultValue = false) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    bool hasKey(const std::string& key) const;

    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setDouble(const std::string& key, double value);
    void setBool(const std::string& key, bool value);
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    // Writes every value out again; true on success. Sets already write through.
    bool flush();
    // Full path of the store's file, fixed when the store was opened.
    const std::string& getFilePath() const { return _path; }

    // How the store reads its file's text (through the JSON reader): true with its values,
    // false with none when the text is damaged or not a JSON object.
    static bool readStore(const std::string& text, picojson::object& values);

#ifdef GAME_TEST_BUILD
    // Test builds only: forget the values in memory and read the file again, as a new
    // process would (the writable directory is taken anew).
    void reopenForTest() { _load(); }
#endif

private:
    UserDefault() { _load(); }
    void _load();
    void _set(const std::string& key, picojson::value value);
    const picojson::value* _find(const std::string& key) const;

    picojson::object _values;
    std::string _path;
};

}  // namespace engine
