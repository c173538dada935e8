#pragma once

#include <array>
#include <functional>

#include "library/CreateFunc.h"
#include "platform/engine/nodes/Node.h"
#include "play/types/FastSlowType.h"
#include "play/types/JudgeType.h"

namespace engine {
class ClippingRectangleNode;
class LabelAtlas;
class Sprite;
}  // namespace engine

namespace vexelLib {
class CustomLabel;
}

namespace murex {

class MusicData;

// The head-up display over the note field: the top bar with difficulty, title and a counting
// score, the life gauge on the left, three judgement columns (judgement, combo, fast/slow
// mark) and the Ready/Go animation. The play controller drives it; the play scene creates it
// and installs the hooks through which the HUD tints the scene (the colour layer of a normal
// gauge at 70 %, the background of a hard or course gauge).
//
// Owned by the scene as a child; it keeps no pointer to the scene, only the hooks (empty
// ones are not called). Its update is scheduled in init. Main thread only.
//
// Decisions: the difficulty and title labels are made by the first setData (they need the
// song's chaos flag); a judgement's column is (int)(lanePosition / 0.33) clamped to 0..2, so a
// lane position left of the lanes shows in column 0; the title is centred on x 820.
class MusicPlayForegroundLayer : public engine::Node, public CreateFunc<MusicPlayForegroundLayer> {
public:
    using CreateFunc<MusicPlayForegroundLayer>::create;

    // What the HUD asks of the play scene.
    struct SceneHooks {
        std::function<void()> showColorLayer;
        std::function<void()> hideColorLayer;
        std::function<void(float)> setHardColorLayer;  // the shown gauge of a hard/course play
    };

    static constexpr float COLUMN_X[3] = {240.0f, 480.0f, 720.0f};
    static constexpr float TITLE_MAX_WIDTH = 250.0f;
    static constexpr float CLEAR_LINE = 0.7f;

    bool init() override;

    void setData(const MusicData& music);
    void setScore(int score) { targetScore = score; }
    // A normal play crossing 0.7 turns the scene's colour layer on or off.
    void setGauge(float gauge);
    void setGaugeForce(float gauge);
    void showJudge(float lanePosition, JudgeType judge, FastSlowType fastSlow, int combo) const;
    // Ready at 0.5 s, Go at 1.5 s; onFinished 2.75 s after the call.
    void showReadyGo(std::function<void()> onFinished) const;
    // Stops a running Ready/Go without its callback (its owner is going away).
    void stopReadyGo() const;
    void update(float dt) override;

    void setSceneHooks(SceneHooks hooks) { sceneHooks = std::move(hooks); }

    // The column a lane position shows in.
    static int columnOf(float lanePosition);

    int getShownScore() const { return shownScore; }
    float getShownGauge() const { return shownGauge; }
    float getTargetGauge() const { return targetGauge; }
    bool isHardGauge() const { return isHard; }
    engine::LabelAtlas* getScoreLabel() const { return scoreLabel; }
    vexelLib::CustomLabel* getTitleLabel() const { return titleLabel; }
    vexelLib::CustomLabel* getDifficultyLabel() const { return difficultyLabel; }
    engine::ClippingRectangleNode* getGaugeClip() const { return gaugeClip; }
    engine::Sprite* getJudgeSprite(JudgeType judge, int column) const;
    engine::Sprite* getFastSprite(int column) const {
        return fastSprites[static_cast<size_t>(column)];
    }
    engine::Sprite* getSlowSprite(int column) const {
        return slowSprites[static_cast<size_t>(column)];
    }
    engine::LabelAtlas* getComboLabel(int column) const {
        return comboLabels[static_cast<size_t>(column)];
    }
    engine::Sprite* getReadySprite() const { return readySprite; }
    engine::Sprite* getGoSprite() const { return goSprite; }

private:
    friend class CreateFunc<MusicPlayForegroundLayer>;
    MusicPlayForegroundLayer() = default;

    void _updateGauge();
    static void _pop(engine::Node* node, float fromScale, float toScale);

    using Column3 = std::array<engine::Sprite*, 3>;
    Column3 perfectSprites{};
    Column3 greatSprites{};
    Column3 goodSprites{};
    Column3 badSprites{};
    Column3 fastSprites{};
    Column3 slowSprites{};
    std::array<engine::LabelAtlas*, 3> comboLabels{};
    engine::LabelAtlas* scoreLabel = nullptr;
    vexelLib::CustomLabel* difficultyLabel = nullptr;
    vexelLib::CustomLabel* titleLabel = nullptr;
    engine::ClippingRectangleNode* gaugeClip = nullptr;
    engine::Sprite* gaugeFill = nullptr;
    float gaugeFullHeight = 0.0f;
    engine::Sprite* readySprite = nullptr;
    engine::Sprite* goSprite = nullptr;
    int shownScore = 0;
    int targetScore = 0;
    float targetGauge = 0.0f;
    float shownGauge = 0.0f;
    bool isHard = false;  // a hard or course gauge
    bool isFastSlow = false;
    SceneHooks sceneHooks;
};

}  // namespace murex
