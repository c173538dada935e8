/*
 * Keeps settings as a map of JSON values in memory, backed by one file in the writable directory.
 * _load fills the map and sets the path that flush writes to, so it has to run before any setter.
 * Getters read the map through _find and never touch the disk. Setters go through _set, which
 * rewrites the whole file on each change.
 */
#include "platform/engine/files/UserDefault.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/engine/files/FileUtils.h"
#include "platform/json/JsonReader.h"

namespace engine {

namespace {

bool numberOf(const picojson::value& value, double& out) {
    return json::toDouble(value, out) == json::Number::Ok;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault* instance = new UserDefault();
    return instance;
}

void UserDefault::_load() {
    FileUtils* files = FileUtils::getInstance();
    _path = files->getWritablePath() + FILE_NAME;
    _values.clear();
    // Comes before any write of this run, because it must not meet a write of the same file in
    // progress.
    files->removeInterruptedWrites(_path);
    std::string text;
    // With no readable file the map stays empty, so getters give their defaults.
    if (!files->readOwnFile(_path, text)) return;
    readStore(text, _values);
}

bool UserDefault::readStore(const std::string& text, picojson::object& values) {
    // Cleared first, so text that is not a JSON object, such as "[1]", leaves an empty map along
    // with the false result.
    values.clear();
    picojson::value parsed;
    if (!json::parse(text, parsed).ok() || !parsed.is<picojson::object>()) return false;
    values.swap(parsed.get<picojson::object>());
    return true;
}

// The pointer leads into the map itself: it holds until the key is removed or the map is reloaded.
const picojson::value* UserDefault::_find(const std::string& key) const {
    auto found = _values.find(key);
    return found == _values.end() ? nullptr : &found->second;
}

bool UserDefault::hasKey(const std::string& key) const { return _find(key) != nullptr; }

int UserDefault::getInt(const std::string& key, int defaultValue) const {
    const picojson::value* value = _find(key);
    if (value == nullptr) return defaultValue;
    if (value->is<int64_t>()) {
        int64_t n = value->get<int64_t>();
        // Values outside the range of int are clamped, not wrapped: 5000000000 gives 2147483647.
        if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(n);
    }
    double d = 0.0;
    if (!numberOf(*value, d) || std::isnan(d)) return defaultValue;
    // Clamped before the cast, since converting an out-of-range double to int is undefined. Within
    // range the cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(d);
}

float UserDefault::getFloat(const std::string& key, float defaultValue) const {
    double d = 0.0;
    const picojson::value* value = _find(key);
    if (value == nullptr || !numberOf(*value, d)) return defaultValue;
    return static_cast<float>(d);
}

double UserDefault::getDouble(const std::string& key, double defaultValue) const {
    double d = 0.0;
    const picojson::value* value = _find(key);
    if (value == nullptr || !numberOf(*value, d)) return defaultValue;
    return d;
}

bool UserDefault::getBool(const std::string& key, bool defaultValue) const {
    const picojson::value* value = _find(key);
    // No conversion between types: a stored number 1 is not true, it gives the default.
    if (value == nullptr || !value->is<bool>()) return defaultValue;
    return value->get<bool>();
}

std::string UserDefault::getString(const std::string& key, const std::string& defaultValue) const {
    const picojson::value* value = _find(key);
    if (value == nullptr || !value->is<std::string>()) return defaultValue;
    return value->get<std::string>();
}

void UserDefault::setInt(const std::string& key, int value) {
    _set(key, picojson::value(static_cast<int64_t>(value)));
}

void UserDefault::setFloat(const std::string& key, float value) {
    setDouble(key, static_cast<double>(value));
}

void UserDefault::setDouble(const std::string& key, double value) {
    // picojson refuses NaN and infinities (and JSON has no spelling for them).
    if (!std::isfinite(value)) return;
    _set(key, picojson::value(value));
}

void UserDefault::setBool(const std::string& key, bool value) { _set(key, picojson::value(value)); }

void UserDefault::setString(const std::string& key, const std::string& value) {
    _set(key, picojson::value(value));
}

void UserDefault::remove(const std::string& key) {
    // Removing an absent key writes nothing.
    if (_values.erase(key) > 0) flush();
}

void UserDefault::_set(const std::string& key, picojson::value value) {
    // The map changes before the write, so getters see the new value even when the write fails.
    _values[key] = std::move(value);
    flush();
}

bool UserDefault::flush() {
    std::string text = picojson::value(_values).serialize();
    return FileUtils::getInstance()->writeStringToFile(text, _path);
}

}  // namespace engine
