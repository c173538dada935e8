#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {
class Scene;
}

namespace murex {

// The screens that the shell leaves for, by name: each screen's folder registers how to
// make its scene, and the shell asks for it here, so the shell does not depend on the
// play and selection folders. Process-wide; main thread only.
class SceneRegistry {
public:
    using Factory = std::function<engine::Scene*()>;

    static constexpr const char* MUSIC_PLAY_SCENE = "MusicPlayScene";
    static constexpr const char* MUSIC_SELECT_SCENE = "MusicSelectScene";
    static constexpr float FADE_SECONDS = 0.5f;

    // Replaces an earlier factory of that name; an empty one removes it.
    static void registerScene(const std::string& name, Factory factory);
    static bool hasScene(const std::string& name);
    // A new scene, or null when none is registered (or its factory made none).
    static engine::Scene* createScene(const std::string& name);
    // Replaces the running scene by a new scene of that name through a fade. False, and
    // nothing changes, when no scene of that name can be made.
    static bool replaceWithFade(const std::string& name, float seconds = FADE_SECONDS);

#ifdef GAME_TEST_BUILD
    static void resetForTest() { _factories().clear(); }
#endif

private:
    static std::map<std::string, Factory>& _factories();
};

}  // namespace murex
