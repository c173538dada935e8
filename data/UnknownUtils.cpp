/*
 * Tests hidden songs against the chart just played and passes the result through two single-song
 * slots. check puts a song whose conditions all hold in the open slot; close stores its unlock and
 * moves the id to the slot that getUnlockedMusicId empties on reading. Clears and unlocks are read
 * from PrivateScore, so a play must be recorded there before check or checkJustBeforeUnlockMusic
 * can count it.
 */
#include "data/UnknownUtils.h"

#include <algorithm>
#include <string>

#include "data/MusicUtils.h"
#include "data/WriteThrough.h"
#include "data/records/MusicData.h"
#include "data/records/ScoreData.h"
#include "data/tables/MasterMusic.h"
#include "data/tables/MasterUnknown.h"
#include "data/tables/PrivateKVS.h"
#include "data/tables/PrivateScore.h"
#include "data/types/UnknownConditionType.h"
#include "library/Utility.h"
#include "play/types/NoteClearType.h"

namespace murex {

using vexelLib::Utility;

std::unordered_map<int, std::vector<UnknownData>> UnknownUtils::unknownDataMap;
std::set<int> UnknownUtils::unlockTriggerMusicSet;
int UnknownUtils::openedUnknownMusicId = 0;
int UnknownUtils::unlockedMusicId = 0;

namespace {

const int CLEARED = static_cast<int>(NoteClearType::Clear);

// ';'-separated ids; an empty text or piece reads as 0.
std::vector<int> idList(const std::string& text) {
    std::vector<int> ids;
    for (const std::string& piece : Utility::split(text, ";")) ids.push_back(Utility::toInt(piece));
    return ids;
}

// States compare by order: Clear itself and every higher value count as cleared.
bool isChartCleared(int noteId) {
    return PrivateScore::getInstance()->get(noteId).state >= CLEARED;
}

// A song without a record has no charts, so it is never cleared.
bool isSongCleared(int musicId) {
    // One cleared chart is enough, whichever it is.
    for (int noteId : MasterMusic::getInstance()->find(musicId).note_id_list) {
        if (isChartCleared(noteId)) return true;
    }
    return false;
}

// The song id is also the id of its first chart, and that record carries the song's unlock.
bool isSongUnlocked(int musicId) { return PrivateScore::getInstance()->get(musicId).unlocked; }

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void UnknownUtils::initialize() {
    // Cleared first, so that a repeated call does not list each condition twice.
    unknownDataMap.clear();
    for (const UnknownData& condition : MasterUnknown::getInstance()->getAll()) {
        unknownDataMap[condition.music_id].push_back(condition);
    }
}

void UnknownUtils::check(int noteId) {
    if (openedUnknownMusicId != 0) return;
    if (unknownDataMap.empty()) initialize();
    // The map has no fixed order, so when several songs qualify at once any of them may be the one
    // opened.
    for (const auto& hidden : unknownDataMap) {
        if (isSongUnlocked(hidden.first)) continue;
        bool allHold = true;
        for (const UnknownData& condition : hidden.second) {
            if (!isSatisfied(noteId, condition)) {
                allHold = false;
                break;
            }
        }
        if (allHold) {
            openedUnknownMusicId = hidden.first;
            return;
        }
    }
}

bool UnknownUtils::isSatisfied(int noteId, const UnknownData& condition) {
    switch (static_cast<UnknownConditionType>(condition.condition_type)) {
        case UnknownConditionType::SpecialReached:
            // Strictly less: with param1 at 4 the condition fails while stage 4 runs and holds
            // from running id 5, once stage 4 has been passed.
            return Utility::toInt(condition.param1) <
                   PrivateKVS::getInstance()->getRunningSpecialId();
        case UnknownConditionType::ClearMusics: {
            const std::vector<int> songs = idList(condition.param1);
            for (int musicId : songs) {
                if (!isSongCleared(musicId)) return false;
            }
            // Having cleared the whole list is not enough; the current play must belong to it.
            // With "120;340" cleared, chart 341 maps to song 340 and holds, while chart 560 does
            // not.
            return contains(songs, MusicUtils::getMusicId(noteId));
        }
        case UnknownConditionType::ClearNotes: {
            const std::vector<int> charts = idList(condition.param1);
            for (int chartId : charts) {
                if (!isChartCleared(chartId)) return false;
            }
            // Here the exact chart counts: a list of "123" is not met by playing chart 124.
            return contains(charts, noteId);
        }
        default:
            return false;
    }
}

void UnknownUtils::close() {
    // With no song open nothing is written, and an unlock not yet read by getUnlockedMusicId stays
    // in its slot.
    if (openedUnknownMusicId != 0) {
        PrivateScore* scores = PrivateScore::getInstance();
        ScoreData record = scores->get(openedUnknownMusicId);
        record.note_id = openedUnknownMusicId;
        record.unlocked = true;
        writeThrough(*scores, record);
        unlockedMusicId = openedUnknownMusicId;
    }
    openedUnknownMusicId = 0;
}

int UnknownUtils::getUnlockedMusicId() {
    const int id = unlockedMusicId;
    unlockedMusicId = 0;
    return id;
}

bool UnknownUtils::isUnknownMusic(int musicId) {
    if (unknownDataMap.empty()) initialize();
    // Tells whether the master table has conditions for the song, so the answer stays true after
    // the song is unlocked.
    return unknownDataMap.count(musicId) != 0;
}

void UnknownUtils::checkJustBeforeUnlockMusic() {
    unlockTriggerMusicSet.clear();
    for (const UnknownData& condition : MasterUnknown::getInstance()->getAll()) {
        if (isSongUnlocked(condition.music_id)) continue;
        const std::vector<int> songs = idList(condition.param1);
        size_t cleared = 0;
        int lastNotCleared = 0;
        for (int musicId : songs) {
            if (isSongCleared(musicId)) {
                ++cleared;
            } else {
                lastNotCleared = musicId;
            }
        }
        // All cleared but still locked: since check wants the current play to be on the list,
        // replaying any of these songs can open the hidden one, so all are triggers.
        if (cleared == songs.size()) {
            unlockTriggerMusicSet.insert(songs.begin(), songs.end());
        } else if (cleared + 1 == songs.size()) {
            // Exactly one song is left, so lastNotCleared is that song. Of three songs with two
            // cleared the third is added; with one cleared, none.
            unlockTriggerMusicSet.insert(lastNotCleared);
        }
    }
}

bool UnknownUtils::isUnlockTriggerMusic(int musicId) {
    return unlockTriggerMusicSet.count(musicId) != 0;
}

}  // namespace murex
