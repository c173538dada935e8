#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/nodes/Scene.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace vexelLib {
class AddColorSprite;
class Button;
class HsvSprite;
}  // namespace vexelLib

namespace murex {

class MusicPlayEnding;
class MusicPlayForegroundLayer;
class MusicPlayManager;
class MusicPlayPauseLayer;
class NoteLayer;
class ResultLayer;
class TouchManager;
class TutorialLayer;

// The scene in which the selected chart is played: a flat camera for the background and
// its judgement line, a tilted perspective camera for the note field, the HUD, the stop
// button, a darkening colour layer, the pause layer, the result layer and, on the first
// play, the tutorial. Every touch goes to the touch tracker; each frame runs the controller
// and then the tracker. The scene builds the controller for the current selection (a course
// song when a course is selected) and the result flow that ends the play.
//
// Ownership: the children belong to the node tree; the scene owns the controller and the
// result flow and deletes them in onExit (or its destructor if it never ran), so nothing
// of them runs after the scene has left. Made by createScene (self-releasing). Main thread
// only.
//
// Decisions:
// - A play that cannot start (no chart row, a chart that does not parse, or a chart whose
//   music file is missing or unreadable) builds nothing of the play: one log line says why,
//   nothing is saved or counted, and once the scene is in, it fades back to song selection.
//   A chart without a music start needs no audio file.
// - The stop button swallows its touches (a tap on it is never a note).
// - The scene is named NAME, so the background handler and tests can tell it.
class MusicPlayScene : public engine::Scene {
public:
    static constexpr const char* NAME = "MusicPlayScene";
    static constexpr float SLIDE_DURATION = 0.5f;
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr float PAUSE_HIDDEN_Y = 1080.0f;
    static constexpr float RESULT_HIDDEN_Y = -540.0f;
    static constexpr unsigned short BACKGROUND_CAMERA_FLAG = 2;
    static constexpr unsigned short FIELD_CAMERA_FLAG = 4;
    static constexpr const char* COLOR_LAYER_TEXTURE =
        "MusicSelect/music_select_option_background.png";
    static constexpr float HARD_HUE = 320.0f;

    // Null only when the engine's scene cannot be made.
    static MusicPlayScene* createScene();
    ~MusicPlayScene() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    void onExit() override;

    // Null when the play could not start, and after onExit.
    MusicPlayManager* getMusicPlayManager() const { return manager; }

    void showPauseLayer();
    void closePauseLayer();
    void _showResultLayer();
    void closeResultLayer(std::function<void()> f);
    void showColorLayer();
    void hideColorLayer();
    void setHardColorLayer(float gauge);

    // Why the play could not start ("" when it runs).
    const std::string& getFailure() const { return failure; }
    // "" when the current selection can be played, else the reason.
    static std::string checkPlayable();

    NoteLayer* getNoteLayer() const { return noteLayer; }
    MusicPlayForegroundLayer* getForegroundLayer() const { return foregroundLayer; }
    ResultLayer* getResultLayer() const { return resultLayer; }
    MusicPlayPauseLayer* getPauseLayer() const { return pauseLayer; }
    TutorialLayer* getTutorialLayer() const { return tutorialLayer; }
    vexelLib::Button* getStopButton() const { return stopButton; }
    vexelLib::AddColorSprite* getColorLayer() const { return colorLayer; }
    vexelLib::HsvSprite* getBackground() const { return background; }
    engine::Camera* getBackgroundCamera() const { return backgroundCamera; }
    engine::Camera* getFieldCamera() const { return fieldCamera; }

protected:
    MusicPlayScene() = default;

private:
    void _buildCameras();
    void _buildBackground();
    void _buildColorLayer();
    void _buildController();
    void _startTutorialOrPlay();
    void _leaveForSongSelection();
    void _retire();
    void _retry();

    MusicPlayManager* manager = nullptr;
    std::unique_ptr<MusicPlayEnding> ending;
    NoteLayer* noteLayer = nullptr;
    MusicPlayForegroundLayer* foregroundLayer = nullptr;
    TouchManager* touchManager = nullptr;
    ResultLayer* resultLayer = nullptr;
    MusicPlayPauseLayer* pauseLayer = nullptr;
    TutorialLayer* tutorialLayer = nullptr;
    vexelLib::AddColorSprite* colorLayer = nullptr;
    vexelLib::Button* stopButton = nullptr;
    vexelLib::HsvSprite* background = nullptr;
    engine::Camera* backgroundCamera = nullptr;
    engine::Camera* fieldCamera = nullptr;
    std::string failure;
    bool leaving = false;
};

}  // namespace murex
