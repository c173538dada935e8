#pragma once

#include "library/SceneBase.h"

// The maker's website and account on X, settings of the build.
#ifndef GAME_WEBSITE_URL
#define GAME_WEBSITE_URL "https://www.tessaroll.example"
#endif
#ifndef GAME_X_ACCOUNT_URL
#define GAME_X_ACCOUNT_URL "https://x.com/tessaroll_example"
#endif

namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine

namespace vexelLib {
class UVSprite;
}

namespace murex {

// The title screen: background, scrolling wave, logo and the pulsing start label over a
// tap area that covers the screen below the buttons. A tap there plays the title button
// sound, blinks the label and cross-fades into the loading scene; later taps do nothing.
// Buttons: credits, privacy policy, X, data transfer, cache clear and (on a device whose
// language is not Japanese) the UI language. The title music plays from onEnter.
// A scene layer in the scene createScene() makes; main thread only.
//
// Decisions:
// - The tap starts the game when the touch ends on the tap area (a touch that slides off
//   it starts nothing).
// - The language popup opens at once only when no language is stored yet and the device's
//   is not Japanese; a device in Japanese stores Japanese and shows no language button.
class TopScene : public vexelLib::SceneBase {
public:
    static constexpr const char* WEBSITE_URL = GAME_WEBSITE_URL;
    static constexpr const char* X_ACCOUNT_URL = GAME_X_ACCOUNT_URL;
    static constexpr const char* CREDIT_PATH = "/tessaroll-credit/";
    static constexpr const char* PRIVACY_POLICY_PATH = "/tessaroll-privacy-policy/";
    static constexpr const char* TITLE_MUSIC = "SystemSound/Bgm/title.ogg";
    static constexpr float START_OFFSET_Y = -175.0f;
    static constexpr float BLINK_STEP = 0.05f;
    static constexpr int BLINKS = 5;
    static constexpr float LOADING_FADE = 0.5f;
    static constexpr float WAVE_SPEED = 0.2f;  // texture widths per second
    // Names of the screen's parts, for finding them in the tree.
    static constexpr const char* TAP_AREA_NAME = "tapArea";
    static constexpr const char* START_LABEL_NAME = "startLabel";
    static constexpr const char* START_HIGHLIGHT_NAME = "startHighlight";
    static constexpr const char* CREDIT_BUTTON_NAME = "creditButton";
    static constexpr const char* PRIVACY_BUTTON_NAME = "privacyPolicyButton";
    static constexpr const char* X_BUTTON_NAME = "xButton";
    static constexpr const char* TRANSFER_BUTTON_NAME = "dataTransferButton";
    static constexpr const char* CACHE_BUTTON_NAME = "cacheClearButton";
    static constexpr const char* LANGUAGE_BUTTON_NAME = "languageButton";
    static constexpr const char* VERSION_LABEL_NAME = "versionLabel";

    // The name of the scene createScene() makes.
    static constexpr const char* SCENE_NAME = "TopScene";
    static engine::Scene* createScene();
    static TopScene* create();
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    void showLanguagePopup();
    void showCacheClearLayer();

    float getElapsedTime() const { return elapsedTime; }
    vexelLib::UVSprite* getWave() const { return wave; }
    bool isStarted() const { return started; }

protected:
    TopScene() = default;

private:
    void _layout();
    void _start();
    engine::Node* _addButton(engine::Node* button, const char* name);

    float elapsedTime = 0.0f;
    vexelLib::UVSprite* wave = nullptr;
    engine::Sprite* startLabel = nullptr;
    engine::Sprite* startHighlight = nullptr;
    engine::Sprite* tapArea = nullptr;
    bool started = false;
};

}  // namespace murex
