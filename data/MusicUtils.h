#pragma once

#include <string>
#include <vector>

#include "data/FileInfo.h"
#include "data/records/MusicData.h"

namespace murex {

// Song and chart identifiers and the names of their downloadable audio files.
// A song id is a multiple of 10; a chart id is the song id plus the chart index 0 to 4.
// Stateless apart from the two name tables; main thread (it reads the master tables).
//
// Decisions: a chart index outside 0 to 4 has no own file (the song's file is named),
// a difficulty index outside 0 to 6 names "". A "file" name from the master table that
// is absolute or holds "..", a backslash or a NUL is refused: the FileInfo gets an empty
// fileName, so nothing is downloaded or written for it.
class MusicUtils {
public:
    // "EASY" to "EXTRA+", then "CHAOS" and "CHAOS+" (chart index + 5 of a chaos song).
    static const std::vector<std::string> DIFFICULTY_NAME;
    // File-name suffixes of chart indexes 0 to 4.
    static const std::vector<std::string> DIFFICULTY_FILE_SUFFIX;

    static int getMusicId(int noteId) { return noteId / 10 * 10; }
    static int getLevelIndex(int noteId) { return noteId % 10; }
    static bool isEasyNoteId(int noteId) { return noteId % 10 == 0; }
    // The master record of the song of a chart id or song id.
    static MusicData getMusicData(int id);
    static std::string getDifficultyString(int difficultyIndex);
    // The audio file to play for a chart: its own when the song has a hash for it,
    // else the song's common file.
    static FileInfo getMusicFileInfo(int musicId, int noteId);
    static FileInfo getPreviewFileInfo(int musicId, int noteId);
    // The same for a song record at hand (its own id is the song id).
    static FileInfo getMusicFileInfo(const MusicData& music, int noteId);
    static FileInfo getPreviewFileInfo(const MusicData& music, int noteId);
    // Whether a name from the asset server may be used under "Downloads/".
    static bool isSafeFileName(const std::string& fileName);
};

}  // namespace murex
