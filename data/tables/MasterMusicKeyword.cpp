/*
 * Copies the song keywords into an in-memory table and searches there. search() leaves the text
 * and the matching ids in static state, and isValidMusicId() answers from that state without a
 * query, so its answers are those of the last search.
 */
#include "data/tables/MasterMusicKeyword.h"

#include "library/Utility.h"

namespace murex {

std::string MasterMusicKeyword::searchKeyword;
std::unordered_set<int> MasterMusicKeyword::matchedMusicIds;

MasterMusicKeyword::MasterMusicKeyword() : MasterTable("cache.music_keyword") { _attachCache(); }

void MasterMusicKeyword::_attachCache() {
    dataManager.executeQuery("ATTACH \":memory:\" AS cache");
    dataManager.executeQuery("CREATE TABLE cache.music_keyword AS SELECT id, keyword FROM music");
    // Stored after the copy, so it names the connection that holds the table; search() compares it
    // to notice a reopened one.
    _attachedSerial = dataManager.getConnectionSerial();
}

void MasterMusicKeyword::search(const std::string& text) {
    searchKeyword = text;
    if (text.empty()) {
        matchedMusicIds.clear();
        return;
    }
    // Opened before the serials are compared, since a new connection has no "cache" database to
    // query.
    if (!dataManager.isOpened()) dataManager.open();
    if (dataManager.getConnectionSerial() != _attachedSerial) _attachCache();
    // Every character of the text matches itself: its wildcards and the escape are escaped.
    std::string pattern = "%";
    for (char c : text) {
        // The text "50%" becomes the pattern "%50\%%", which finds a literal percent sign.
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    pattern += "%";
    vexelLib::DataRows rows = dataManager.select(
        "SELECT id FROM cache.music_keyword WHERE keyword LIKE ? ESCAPE '\\'", {pattern});
    // Replaced, not merged; when nothing matches, the empty set rejects every id.
    matchedMusicIds.clear();
    for (const vexelLib::DataRow& row : rows) {
        auto id = row.find("id");
        matchedMusicIds.insert(vexelLib::Utility::toInt(id == row.end() ? "" : id->second));
    }
}

bool MasterMusicKeyword::isValidMusicId(int musicId) const {
    if (searchKeyword.empty()) return true;
    return matchedMusicIds.count(musicId) > 0;
}

}  // namespace murex
