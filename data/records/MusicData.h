#pragma once

#include <picojson.h>

#include <string>
#include <vector>

#include "data/BaseData.h"

namespace murex {

// One song of the master table "music". A value: tables hand out copies.
//
// The level and chart-id lists skip zero cells after the first, so a list position is not
// always a chart index; the get...(index) readers below are bounds-checked (0 or "" outside
// the list) and are what callers should index with.
class MusicData : public vexelLib::BaseData {
public:
    MusicData() = default;
    explicit MusicData(const vexelLib::DataRow& row);

    std::string getPrimaryKey() const override;
    int getPrimaryKeyValue() const { return id; }

    // How the "option" column is read (through the JSON reader): an empty text is no
    // option; a damaged one is none either (option null, false).
    static bool readOption(const std::string& text, picojson::value& option);

    // Whether "option" is a JSON object with that member.
    bool hasOption(const std::string& member) const;
    // Element `index` of the array held by the member: int truncates toward zero, float
    // rounds to single precision. 0 when option is not an object, the member is missing
    // or no array, the index is outside it, or the element is no number.
    template <typename T>
    T getValue(const std::string& member, int index) const;

    int getLevel(int index) const;
    int getNoteId(int index) const;
    int getRequiredPoint(int index) const;
    std::string getHash(int index) const;
    std::string getPreviewHash(int index) const;
    // A chart's difficulty is its chart id minus the song id (0 EASY to 4 EXTRA+). Its
    // position in the level and chart-id lists, -1 when the song has no such chart.
    int getChartPosition(int difficulty) const;
    // The level of the song's chart of that difficulty, 0 when it has none.
    int getLevelOfDifficulty(int difficulty) const {
        return getLevel(getChartPosition(difficulty));
    }

    // The favourite mark lives in the player table "favorite_music", not in the record:
    // every call asks or writes it.
    bool isFavorite() const;
    void setFavorite(bool favorite);

    int id = 0;
    std::string name;
    std::string artist;
    std::string file;
    std::vector<int> level_list;
    std::vector<int> note_id_list;
    std::vector<int> required_point_list;
    float delay = 0.0f;
    std::string hash;
    std::string preview_hash;
    std::string music_list_display_name;
    int category = 0;
    bool pickup = false;
    bool chaos = false;
    bool april_fool = false;
    std::vector<std::string> hash_list;
    std::vector<std::string> preview_hash_list;
    std::string music_sort_name;
    std::string sort_artist_name;
    // Null when the song has none, and after a parse error.
    picojson::value option;

private:
    const picojson::value* _optionElement(const std::string& member, int index) const;
};

template <>
int MusicData::getValue<int>(const std::string& member, int index) const;
template <>
float MusicData::getValue<float>(const std::string& member, int index) const;

}  // namespace murex
