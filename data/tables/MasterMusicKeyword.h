#pragma once

#include <string>
#include <unordered_set>

#include "data/MasterTable.h"
#include "data/records/MusicKeywordData.h"

namespace murex {

// The song keyword search. At creation it attaches an in-memory database "cache" to the
// master connection and copies every song's id and keyword text into
// "cache.music_keyword"; the template cache itself stays empty. The singleton is never
// destroyed. Main thread only.
//
// Decision: the in-memory table lives with the connection, so when the master
// connection has been closed and opened again the attach and copy are redone before
// the next search. The search stays on the manager the table was created with.
class MasterMusicKeyword : public MasterTable<MasterMusicKeyword, MusicKeywordData> {
public:
    // Replaces the search state. The keyword column must contain the text: LIKE with the
    // pattern '%text%' as a bound parameter, the text's '%', '_' and '\' escaped (ESCAPE
    // '\'), so every character matches itself. ASCII letters match in either case.
    void search(const std::string& text);
    // True for every id while the last search text is empty; else whether it matched.
    bool isValidMusicId(int musicId) const;

    // The search state, process-wide and independent of the singleton.
    static std::string searchKeyword;
    static std::unordered_set<int> matchedMusicIds;

#ifdef GAME_TEST_BUILD
    // Test builds only: drop the singleton, as a new process would not have it.
    static void resetForTest() {
        TableSingleton::resetForTest();
        searchKeyword.clear();
        matchedMusicIds.clear();
    }
#endif

private:
    friend class TableSingleton<MasterMusicKeyword>;
    MasterMusicKeyword();
    void _attachCache();

    unsigned long long _attachedSerial = 0;
};

}  // namespace murex
