#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/records/MusicData.h"
#include "data/records/UnlockData.h"
#include "library/Singleton.h"

namespace murex {

// Chart and course unlock rules (master table "unlock"), grouped by target and evaluated
// over the player's score and course score tables. When every rule of a target holds, its
// "unlocked" mark is written through for good and its id is kept for one announcement.
// Also tells which locked charts are hidden and which charts have rules ("secret").
// The singleton is made by its first user and lives for the run. Main thread only.
//
// Rule results are memoised by rule id until clearSatisfiedCache() (song selection clears
// it on each visit), so rows and popups may ask freely. The songs' artists and charts are
// taken from the song table once per run (the master data does not change while the game
// runs); charts without a score row cost no read (the score table, read whole, knows it
// lacks them; else it remembers them after the first), so a visit works every rule out
// from memory.
// Decision: a chart met again through required_id while it is itself being evaluated
// counts as locked, so a cycle in the master data ends instead of recursing.
class UnlockManager : public vexelLib::Singleton<UnlockManager> {
public:
    ~UnlockManager() override = default;
    // Groups the rules by target (master table order) and empties the new-unlocked lists.
    bool init() override;

    void clearSatisfiedCache();
    // The rules of a target, in table order; empty when it has none.
    std::vector<UnlockData> getUnlockData(int targetId) const;
    bool isSatisfied(const UnlockData& rule);
    bool isSatisfiedCourseCondition(const UnlockData& rule);
    // A chart is unlocked when its mark is set, when it has no rules (nothing written), or
    // when all its rules now hold (the mark is written and the id announced). A failing
    // chart may be marked invisible. May unlock the chart named by a rule's required_id.
    bool isUnlocked(int noteId);
    bool isUnlockedCourse(int courseId);
    void checkUnlockedNoteId();
    void checkUnlockedCourseId();
    bool isSecret(int noteId) const;
    bool isInvisibleNote(int noteId) const;
    // Copies, in unlock order.
    std::vector<int> getNewUnlockedNoteIdList() const { return newUnlockedNoteIdList; }
    std::vector<int> getNewUnlockedCourseIdList() const { return newUnlockedCourseIdList; }
    void clearNewUnlockedList();

private:
    friend class vexelLib::Singleton<UnlockManager>;
    UnlockManager() = default;

    bool _evaluateCourseCondition(const UnlockData& rule);
    // What the rules read of a song.
    struct RuleSong {
        std::string artist;
        std::vector<int> level_list;
        std::vector<int> note_id_list;
    };

    int _countPassingCharts(const UnlockData& rule);
    const std::vector<RuleSong>& _ruleSongs();

    std::unordered_map<int, std::vector<UnlockData>> unlockDataMap;
    std::unordered_map<int, bool> satisfiedCache;
    std::unordered_set<int> invisibleNoteIdSet;
    std::vector<int> newUnlockedNoteIdList;
    std::vector<int> newUnlockedCourseIdList;
    // Charts whose isUnlocked() is on the call stack.
    std::unordered_set<int> evaluatingNoteIds;
    std::vector<RuleSong> ruleSongs;                // master table order
    std::unordered_map<int, size_t> ruleSongIndex;  // song id to its place in ruleSongs
    bool ruleSongsTaken = false;
};

}  // namespace murex
