/*
 * Carries one id's hashes between a table row and an SQL value tuple; an empty row leaves id 0 and
 * empty texts.
 */
#include "data/records/MusicHashData.h"

#include "library/Utility.h"

namespace murex {

MusicHashData::MusicHashData(const vexelLib::DataRow& row) {
    if (row.empty()) return;
    id = _int(row, "id");
    music_hash = _text(row, "music_hash");
    note_hash = _text(row, "note_hash");
    preview_hash = _text(row, "preview_hash");
}

std::string MusicHashData::getPrimaryKey() const { return vexelLib::Utility::toString<int>(id); }

// The tuple names no columns, so the order must stay that of the table.
std::string MusicHashData::toString() const {
    return "(" + vexelLib::Utility::toString<int>(id) + "," +
           vexelLib::DataManager::toSqlText(music_hash) + "," +
           vexelLib::DataManager::toSqlText(note_hash) + "," +
           vexelLib::DataManager::toSqlText(preview_hash) + ")";
}

}  // namespace murex
