#pragma once

#include <string>

#include "platform/engine/base/Ref.h"

namespace vexelLib {

// Plays the song-selection preview on the audio manager's preview channel. One
// process-wide instance, made and initialised (enabled) by the first getInstance() and
// never released during the run. The "current" name and hash describe the last accepted
// request, not necessarily what is audible; stop() and unload() clear them.
// Requesting a preview by song and chart comes with the download manager, which fetches
// the file first; until then the screen plays local files through _play. Main thread only.
class PreviewManager : public engine::Ref {
public:
    static PreviewManager* getInstance();

    ~PreviewManager() override;

    // Enables the player; true.
    bool init();

    // Plays the local file, looping, when enabled.
    void _play(const std::string& path);
    // Clear the request, then stop respectively free the preview stream.
    void stop();
    void unload();
    // Pauses whether enabled or not; resume does something only when enabled.
    void pause();
    void resume();
    // Neither starts nor stops sound by itself.
    void setEnable(bool enable) { enabled = enable; }
    bool isEnabled() const { return enabled; }

    const std::string& getCurrentName() const { return currentName; }
    const std::string& getCurrentHash() const { return currentHash; }

#ifdef GAME_TEST_BUILD
    static void resetForTests() {
        if (instance) instance->release();
        instance = nullptr;
    }
#endif

private:
    PreviewManager() = default;

    static PreviewManager* instance;

    bool enabled = false;
    std::string currentName;
    std::string currentHash;
};

}  // namespace vexelLib
