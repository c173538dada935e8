#pragma once

#include <unordered_map>

#include "data/records/SpecialData.h"

namespace murex {

// The special-stage chain (master table "special"), run one stage at a time in id order:
// every cleared single play earns a point; once the points reach the stage's
// required_point the stage is open, and choosing one of its songs unlocks that song for
// good, resets the points and moves on to the next id. A missing id ends the chain. The
// running id and the points are player settings (PrivateKVS), so they persist. Static
// functions and run-only state; main thread only.
class SpecialUtils {
public:
    // The stage of the running id (the empty record, id 0, once the chain has ended).
    static SpecialData getCurrentSpecial();
    static int getCurrentPoint();
    static bool isRunning();
    // Never with 0 points, whatever the stage requires.
    static bool isOpen();
    // One point for a cleared play while a stage runs.
    static void progressPoint(bool cleared);
    // Unlocks the song's first chart, resets the points and runs the next stage. The
    // caller passes a song of the current stage.
    static void progressStep(int musicId);
    // The song that the last progressStep unlocked, once; 0 afterwards.
    static int getUnlockedMusicId();
    // Whether any stage, passed or not, lists the song. Reflects the master table as it
    // was at the first call.
    static bool isSpecialMusic(int musicId);

#ifdef GAME_TEST_BUILD
    // Test builds only: forget the run-only state, as a new process would.
    static void resetForTest() {
        unlockedMusicId = 0;
        isSpecialMusicCache.clear();
    }
#endif

private:
    static int unlockedMusicId;
    static std::unordered_map<int, bool> isSpecialMusicCache;
};

}  // namespace murex
