/*
 * Drives the stage chain from two stored settings, the running id and the points, and looks up the
 * stage record again at each call. progressPoint adds points until isOpen holds; progressStep then
 * writes the unlock, clears the points and advances the id. The unlocked song waits in a static
 * field for a single read by getUnlockedMusicId.
 */
#include "data/SpecialUtils.h"

#include "data/WriteThrough.h"
#include "data/records/ScoreData.h"
#include "data/tables/MasterSpecial.h"
#include "data/tables/PrivateKVS.h"
#include "data/tables/PrivateScore.h"

namespace murex {

int SpecialUtils::unlockedMusicId = 0;
std::unordered_map<int, bool> SpecialUtils::isSpecialMusicCache;

SpecialData SpecialUtils::getCurrentSpecial() {
    return MasterSpecial::getInstance()->get(PrivateKVS::getInstance()->getRunningSpecialId());
}

int SpecialUtils::getCurrentPoint() { return PrivateKVS::getInstance()->getSpecialPoint(); }

bool SpecialUtils::isRunning() { return getCurrentSpecial().id > 0; }

bool SpecialUtils::isOpen() {
    const SpecialData stage = getCurrentSpecial();
    if (stage.id < 1) return false;
    const int points = getCurrentPoint();
    if (points < 1) return false;
    return points >= stage.required_point;
}

void SpecialUtils::progressPoint(bool cleared) {
    if (getCurrentSpecial().id >= 1 && cleared) PrivateKVS::getInstance()->incrementSpecialPoint();
}

void SpecialUtils::progressStep(int musicId) {
    if (getCurrentSpecial().id <= 0) return;
    unlockedMusicId = musicId;
    PrivateScore* scores = PrivateScore::getInstance();
    // The stored record is changed, not replaced, so a score already on it is kept. note_id is set
    // for a chart that had no record yet.
    ScoreData record = scores->get(musicId);
    record.note_id = musicId;
    record.unlocked = true;
    writeThrough(*scores, record);
    PrivateKVS* settings = PrivateKVS::getInstance();
    settings->resetSpecialPoint();
    settings->incrementRunningSpecialId();
}

int SpecialUtils::getUnlockedMusicId() {
    const int id = unlockedMusicId;
    unlockedMusicId = 0;
    return id;
}

bool SpecialUtils::isSpecialMusic(int musicId) {
    // Empty means not filled yet. Each query adds its own id, so even a table without songs is
    // scanned only once.
    if (isSpecialMusicCache.empty()) {
        for (const SpecialData& stage : MasterSpecial::getInstance()->getAll()) {
            for (int id : stage.music_id_list) isSpecialMusicCache[id] = true;
        }
    }
    // operator[] also remembers the negative answer.
    return isSpecialMusicCache[musicId];
}

}  // namespace murex
