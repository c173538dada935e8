#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {
class Scene;
}

namespace murex {

// Scene changes by name, so a screen can ask for the next one before that scene's code is
// linked in: each scene registers its create function under its name, and a screen asks for
// the name. Process-wide, main thread only.
class SceneRouter {
public:
    using Factory = std::function<engine::Scene*()>;

    static constexpr const char* MUSIC_PLAY_SCENE = "MusicPlayScene";
    static constexpr const char* MUSIC_SELECT_SCENE = "MusicSelectScene";
    static constexpr const char* DOWNLOAD_SCENE = "DownloadScene";
    // The fade between the play, song selection and download scenes.
    static constexpr float FADE_DURATION = 0.5f;

    // Replaces the factory of the name; an empty one removes it.
    static void registerScene(const std::string& name, Factory factory);
    static bool isRegistered(const std::string& name);
    // Makes the named scene and replaces the running scene with it through a fade of the
    // given length (0: at once). False, with a log line, when the name has no factory or
    // the factory gives null: then the running scene stays.
    static bool replaceScene(const std::string& name, float fadeDuration = FADE_DURATION);
    // The name of the last scene asked for, made or not ("" before any).
    static const std::string& getLastRequestedScene();

#ifdef GAME_TEST_BUILD
    static void resetForTests() {
        factories.clear();
        lastRequestedScene.clear();
    }
#endif

private:
    static std::map<std::string, Factory> factories;
    static std::string lastRequestedScene;
};

}  // namespace murex
