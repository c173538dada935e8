#pragma once

#include <deque>
#include <list>
#include <string>
#include <unordered_map>

namespace vexelLib {
class AudioManager;
}

namespace murex {

// Between the play controller and the audio manager: which music file belongs to which
// music-start note (by tag), loading those streams before Ready/Go, play requests queued
// during judging, and every hit-sound request of a frame folded into one tap sound.
//
// One process-wide instance (getInstance, created on first use, never destroyed); every play
// resets it. It keeps a plain pointer to the audio manager's instance, which lives for the
// process. Main thread only.
class MusicPlaySoundManager {
public:
    struct SoundInfo {
        int tag = 0;
        std::string path;  // full path
    };
    struct Command {
        int type = 0;  // 1 unload, 2 play
        int tag = 0;
    };

    static constexpr int PRELOAD_SE_NUM = 10000;

    static MusicPlaySoundManager* getInstance();

    // Forgets every sound, request and preload; stops and unloads the current music.
    void reset();
    // The file's full path through the search paths (which include "Downloads/"), stored
    // under the tag and queued for preloading; an empty name is ignored.
    void addSound(int tag, const std::string& fileName);
    // Preloads every queued tag, in order.
    void prepare();
    // True only the first time a path is preloaded since the reset (then it is loaded).
    bool preload(const std::string& path);
    void addPlayCommand(int tag);
    // The tap sound of this frame (one, however many ask).
    void addSeCommand() { isSeRequested = true; }
    // Starts the tag's music once; unknown tags are ignored.
    void play(int tag);
    // Once a frame: the tap sound if asked for, then the queued commands in order.
    void update();
    void pause();
    void resume();
    void unloadAll();
    bool isPlayBgm() const;
    // Whether the whole name matches ".*bgm.*".
    bool isBgm(std::string fileName) const;
    // The play clock is the controller's.
    int getCurrentTime() const { return 0; }

#ifdef GAME_TEST_BUILD
    // Drops the instance, so that the next one takes the audio manager of that moment.
    static void resetForTests() {
        delete _instance;
        _instance = nullptr;
    }
#endif

private:
    MusicPlaySoundManager();
    static MusicPlaySoundManager* _instance;

    vexelLib::AudioManager* audioManager;
    std::unordered_map<int, SoundInfo> soundInfoMap;
    std::unordered_map<std::string, int> preloadCountMap;
    std::list<int> preloadList;
    std::deque<Command> commandQueue;
    bool isSeRequested = false;
};

}  // namespace murex
