#pragma once

#include <string>

#include "platform/engine/base/Ref.h"

namespace vexelLib {

// Plays the song-selection preview on the audio manager's preview channel. One
// process-wide instance, made and initialised (enabled) by the first getInstance() and
// never released during the run. The "current" name and hash describe the last accepted
// request, not necessarily what is audible; stop() and unload() clear them.
// A request fetches the file through the download manager first (nothing when it is
// already current) and plays it once it is there, unless another request or a stop came
// in between. A failed download plays nothing and keeps the request, so asking again for
// the same preview does nothing until stop() or unload(). Main thread only.
//
// Decisions:
// - A request while the player is disabled is dropped: nothing is fetched or remembered,
//   so the same request once enabled again starts the preview.
// - Between pause() and resume() no preview starts: one that becomes ready meanwhile is
//   kept and starts on resume() when enabled (dropped when not) instead of the paused one.
class PreviewManager : public engine::Ref {
public:
    static PreviewManager* getInstance();

    ~PreviewManager() override;

    // Enables the player; true.
    bool init();

    // The preview of the chart (the song's when the chart has none of its own). A request
    // with the current hash, two empty hashes included, or while disabled changes nothing.
    void play(int songId, int chartId);
    // Plays the local file, looping, when enabled; while paused it waits for resume().
    void _play(const std::string& path);
    // Clear the request (and a waiting file), then stop respectively free the preview stream.
    void stop();
    void unload();
    // Pauses whether enabled or not and holds back new previews; resume lifts the hold and,
    // only when enabled, starts the waiting file or else resumes the paused stream.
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
    bool paused = false;
    std::string waitingPath;
    std::string currentName;
    std::string currentHash;
};

}  // namespace vexelLib
