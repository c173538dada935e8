#pragma once

#include <set>
#include <unordered_map>
#include <vector>

#include "data/records/UnknownData.h"

namespace murex {

// Hidden songs (master table "unknown"): a cleared single play that meets every condition
// of a hidden song opens it (one at a time); choosing it then unlocks its first chart for
// good and announces it once. Also keeps the trigger songs that still stand between the
// player and a hidden song whose list is one short, and all songs of complete lists.
// Only the unlock is stored; the open song and the rest live for the run. Static
// functions; main thread only.
class UnknownUtils {
public:
    // Regroups the conditions by hidden song, in table order.
    static void initialize();
    // May open a hidden song for the chart just cleared; nothing while one is open.
    static void check(int noteId);
    static bool isSatisfied(int noteId, const UnknownData& condition);
    static int getOpenedUnknownMusicId() { return openedUnknownMusicId; }
    static void setOpenedUnknownMusicId(int musicId) { openedUnknownMusicId = musicId; }
    // Unlocks the open song, if any, and closes it.
    static void close();
    // The song that the last close() unlocked, once; 0 afterwards.
    static int getUnlockedMusicId();
    static bool isUnknownMusic(int musicId);
    // Rebuilds the trigger set. Every parameter is read as song ids, whatever the type.
    static void checkJustBeforeUnlockMusic();
    static bool isUnlockTriggerMusic(int musicId);

#ifdef GAME_TEST_BUILD
    // Test builds only: forget the run-only state, as a new process would.
    static void resetForTest() {
        unknownDataMap.clear();
        unlockTriggerMusicSet.clear();
        openedUnknownMusicId = 0;
        unlockedMusicId = 0;
    }
#endif

private:
    static std::unordered_map<int, std::vector<UnknownData>> unknownDataMap;
    static std::set<int> unlockTriggerMusicSet;
    static int openedUnknownMusicId;
    static int unlockedMusicId;
};

}  // namespace murex
