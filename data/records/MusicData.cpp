/*
 * Turns one master row into a song and answers lookups on it. The constructor gathers the numbered
 * cells into lists and parses the option text once. The index readers then go through at(), and
 * both getValue() forms go through _optionElement() and numberOf(), so a bad index or a wrong JSON
 * type ends in a zero or empty value. The favourite calls alone leave the record, for the
 * PrivateFavoriteMusic singleton.
 */
#include "data/records/MusicData.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include "data/tables/PrivateFavoriteMusic.h"
#include "library/Utility.h"
#include "platform/json/JsonReader.h"

namespace murex {

namespace {

const int CHART_COUNT = 5;

template <typename T>
T at(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return T();
    return list[static_cast<size_t>(index)];
}

}  // namespace

MusicData::MusicData(const vexelLib::DataRow& row) {
    if (row.empty()) return;
    id = _int(row, "id");
    name = _text(row, "name");
    artist = _text(row, "artist");
    file = _text(row, "file");
    music_list_display_name = _text(row, "music_list_display_name");
    hash = _text(row, "hash");
    preview_hash = _text(row, "preview_hash");

    // Zero levels and chart ids after the first cell are skipped, but the point and hash lists
    // always get five entries. With chart ids 120, 0, 122, 0, 0 the id list is {120, 122}: 122 is
    // at position 1 there, its points at position 2.
    for (int i = 1; i <= CHART_COUNT; ++i) {
        const std::string n = vexelLib::Utility::toString<int>(i);
        int level = _int(row, "level_" + n);
        if (i == 1 || level != 0) level_list.push_back(level);
        int noteId = _int(row, "note_id_" + n);
        if (i == 1 || noteId != 0) note_id_list.push_back(noteId);
        required_point_list.push_back(_int(row, "require_point_" + n));
        hash_list.push_back(_text(row, "hash_" + n));
        preview_hash_list.push_back(_text(row, "preview_hash_" + n));
    }

    // Whole milliseconds only.
    delay = static_cast<float>(_int(row, "delay") * 0.001);
    category = _int(row, "category");
    pickup = _flag(row, "pickup");
    chaos = _flag(row, "chaos");
    april_fool = _flag(row, "april_fool");

    std::vector<std::string> keywords = vexelLib::Utility::split(_text(row, "keyword"), "\t");
    // Taking the first piece unchecked needs split() to return at least one, for an empty cell
    // too. Without a tab in the text, sort_artist_name stays empty.
    music_sort_name = keywords[0];
    if (keywords.size() >= 2) sort_artist_name = keywords[1];

    readOption(_text(row, "option"), option);
}

bool MusicData::readOption(const std::string& text, picojson::value& option) {
    option = picojson::value();
    return text.empty() || json::parse(text, option).ok();
}

std::string MusicData::getPrimaryKey() const { return vexelLib::Utility::toString<int>(id); }

bool MusicData::hasOption(const std::string& member) const {
    return option.is<picojson::object>() && option.contains(member);
}

const picojson::value* MusicData::_optionElement(const std::string& member, int index) const {
    if (!hasOption(member)) return nullptr;
    const picojson::value& list = option.get<picojson::object>().at(member);
    if (!list.is<picojson::array>()) return nullptr;
    const picojson::array& items = list.get<picojson::array>();
    if (index < 0 || static_cast<size_t>(index) >= items.size()) return nullptr;
    return &items[static_cast<size_t>(index)];
}

namespace {

bool numberOf(const picojson::value* value, double& out) {
    return value != nullptr && json::toDouble(*value, out) == json::Number::Ok;
}

}  // namespace

template <>
int MusicData::getValue<int>(const std::string& member, int index) const {
    double number = 0.0;
    // NaN would pass both range tests below and reach the cast, which is undefined for it and for
    // values outside int. 3e9 gives INT_MAX, -2.7 gives -2.
    if (!numberOf(_optionElement(member, index), number) || std::isnan(number)) return 0;
    if (number >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (number <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(number);
}

template <>
float MusicData::getValue<float>(const std::string& member, int index) const {
    double number = 0.0;
    if (!numberOf(_optionElement(member, index), number)) return 0.0f;
    // A cast beyond the float range is undefined, so 1e39 is turned into infinity by hand; NaN
    // passes through.
    if (number > static_cast<double>(FLT_MAX)) return HUGE_VALF;
    if (number < -static_cast<double>(FLT_MAX)) return -HUGE_VALF;
    return static_cast<float>(number);
}

int MusicData::getLevel(int index) const { return at(level_list, index); }
int MusicData::getNoteId(int index) const { return at(note_id_list, index); }
int MusicData::getChartPosition(int difficulty) const {
    // For song 120 with charts {120, 122}, difficulty 2 is at position 1 and difficulty 1 gives
    // -1, which getLevel() reads as 0. The noteId > 0 test passes over a zero first cell.
    for (size_t i = 0; i < note_id_list.size(); ++i) {
        const int noteId = note_id_list[i];
        if (noteId > 0 && noteId - id == difficulty) return static_cast<int>(i);
    }
    return -1;
}
int MusicData::getRequiredPoint(int index) const { return at(required_point_list, index); }
std::string MusicData::getHash(int index) const { return at(hash_list, index); }
std::string MusicData::getPreviewHash(int index) const { return at(preview_hash_list, index); }

bool MusicData::isFavorite() const { return PrivateFavoriteMusic::getInstance()->isFavorite(id); }

void MusicData::setFavorite(bool favorite) {
    PrivateFavoriteMusic::getInstance()->setFavorite(id, favorite);
}

}  // namespace murex
