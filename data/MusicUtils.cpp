/*
 * Turns a song and chart into the music or preview file to fetch, and difficulty indexes into
 * display names. The public overloads either look the song up in the master table or take a record
 * already in hand, then share one builder per kind of file. Each builder prefers a file made for
 * the chart and falls back to the song's common one.
 */
#include "data/MusicUtils.h"

#include "data/tables/MasterMusic.h"
#include "library/Utility.h"

namespace murex {

const std::vector<std::string> MusicUtils::DIFFICULTY_NAME = {"EASY",   "NORMAL", "HARD",  "EXTRA",
                                                              "EXTRA+", "CHAOS",  "CHAOS+"};
const std::vector<std::string> MusicUtils::DIFFICULTY_FILE_SUFFIX = {"easy", "normal", "hard",
                                                                     "extra", "extra+"};

namespace {

// Null for an index without a file of its own: 5 and 6 have display names but no suffix, so they
// use the song's common file.
const std::string* suffixFor(int index) {
    if (index < 0 || static_cast<size_t>(index) >= MusicUtils::DIFFICULTY_FILE_SUFFIX.size()) {
        return nullptr;
    }
    return &MusicUtils::DIFFICULTY_FILE_SUFFIX[static_cast<size_t>(index)];
}

}  // namespace

MusicData MusicUtils::getMusicData(int id) {
    return MasterMusic::getInstance()->get(getMusicId(id));
}

std::string MusicUtils::getDifficultyString(int difficultyIndex) {
    if (difficultyIndex < 0 || static_cast<size_t>(difficultyIndex) >= DIFFICULTY_NAME.size()) {
        return "";
    }
    return DIFFICULTY_NAME[static_cast<size_t>(difficultyIndex)];
}

// Refuses ".." anywhere, even inside a name such as "a..b", since the name is appended to a folder
// path.
bool MusicUtils::isSafeFileName(const std::string& fileName) {
    return !fileName.empty() && fileName[0] != '/' && fileName.find("..") == std::string::npos &&
           fileName.find('\\') == std::string::npos && fileName.find('\0') == std::string::npos;
}

namespace {

// The chart's own file needs both a hash and a suffix. With file "abc" and index 2 the name is
// "abc_hard.ogg", otherwise "abc.ogg"; id and hash switch along with it, so they describe the same
// file.
FileInfo musicFileOf(const MusicData& music, int musicId, int noteId) {
    const int index = MusicUtils::getLevelIndex(noteId);
    const std::string chartHash = music.getHash(index);
    const std::string* suffix = suffixFor(index);

    FileInfo info;
    if (!chartHash.empty() && suffix != nullptr) {
        info.id = noteId;
        info.fileName = music.file + "_" + *suffix + ".ogg";
        info.hash = chartHash;
    } else {
        info.id = musicId;
        info.fileName = music.file + ".ogg";
        info.hash = music.hash;
    }
    // The name comes from table data. Clearing it makes both paths empty, while id and hash stay
    // set.
    if (!MusicUtils::isSafeFileName(info.fileName)) info.fileName.clear();
    return info;
}

// The name is built from the song's number, not its file text, so it skips the name check: song
// 1000 at index 2 gives "Preview/preview_1000_hard.ogg".
FileInfo previewFileOf(const MusicData& music, int musicId, int noteId) {
    const int index = MusicUtils::getLevelIndex(noteId);
    const std::string chartHash = music.getPreviewHash(index);
    const std::string* suffix = suffixFor(index);

    FileInfo info;
    info.fileName = "Preview/preview_" + vexelLib::Utility::toString<int>(musicId);
    if (!chartHash.empty() && suffix != nullptr) {
        info.id = noteId;
        info.fileName += "_" + *suffix + ".ogg";
        info.hash = chartHash;
    } else {
        info.id = musicId;
        info.fileName += ".ogg";
        info.hash = music.preview_hash;
    }
    return info;
}

}  // namespace

FileInfo MusicUtils::getMusicFileInfo(int musicId, int noteId) {
    return musicFileOf(MasterMusic::getInstance()->get(musicId), musicId, noteId);
}

FileInfo MusicUtils::getMusicFileInfo(const MusicData& music, int noteId) {
    return musicFileOf(music, music.id, noteId);
}

FileInfo MusicUtils::getPreviewFileInfo(int musicId, int noteId) {
    return previewFileOf(MasterMusic::getInstance()->get(musicId), musicId, noteId);
}

FileInfo MusicUtils::getPreviewFileInfo(const MusicData& music, int noteId) {
    return previewFileOf(music, music.id, noteId);
}

}  // namespace murex
