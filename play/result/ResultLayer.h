#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/MusicData.h"
#include "data/types/RankType.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/nodes/Node.h"
#include "play/types/NoteClearType.h"
#include "play/types/ResultData.h"

namespace engine {
class ClippingRectangleNode;
class LabelAtlas;
class Sprite;
}  // namespace engine

namespace vexelLib {
class Button;
class CustomLabel;
}  // namespace vexelLib

namespace murex {

class SpecialGauge;

// The result screen over the play scene: the numbers of one play, one song of a course or a
// whole course, its coins and bonuses, a retry button (single songs) and a share button.
// One second after an entry point a presentation sequence installs a tap listener on the
// layer (normal, special stage, hidden song, course song, course summary); it ends by
// handing the coin total to the entry point's callback. The play scene creates the layer
// hidden and slides it; the play controller calls the entry points.
//
// Ownership: every widget is a child (the node tree owns them; the members only point at
// them). Made by create (self-releasing). Callbacks are copied and kept by the sequence that
// calls them; an empty one is skipped. Main thread only: the host's answer to a share post
// reaches the layer through the main-thread queue, and only while the layer still exists.
//
// Decisions:
// - The coins a single-song result or a course summary shows are stored as the player's
//   pending coins at once (PrivateKVS), and a share's reward as it is paid, so a run cut off
//   on the result keeps them; leaving or retrying adds nothing more.
// - Retry tapped while a share post is open waits for it: it runs once the post has answered
//   (with the reward of a success) or timed out, so the scene is never replaced under an
//   open post.
// - A post the host has not answered SHARE_TIMEOUT seconds (on the layer's clock) after the
//   share button was tapped counts as failed: no reward, the button stays; a later answer to
//   it is ignored.
// - A screenshot that could not be saved fails the share the same way, without a post.
// - A course run of more than four songs shows the first four; the sums cover them all.
class ResultLayer : public engine::Node {
public:
    using Callback = std::function<void(int)>;

    static constexpr const char* SEQUENCE_KEY = "result";
    static constexpr float SEQUENCE_DELAY = 1.0f;
    static constexpr const char* SHARE_TIMEOUT_KEY = "share_timeout";
    static constexpr float SHARE_TIMEOUT = 30.0f;
    static constexpr int FIRST_SHARE_REWARD = 10000;
    static constexpr int COURSE_SONG_LABELS = 4;
    static constexpr const char* NUMBER_FONT = "Font/music_play_result_number.png";

    // Names of the children, for the owner and tests.
    static constexpr const char* NAME_LABEL = "name";
    static constexpr const char* KIRAKIRA = "kirakira";

    // Null when init fails.
    static ResultLayer* create();
    ~ResultLayer() override;

    bool init() override;

    // A single-song play; the callback later receives the coin total.
    void setMusicResult(const ResultData& result, const Callback& callback);
    // One song of a course; the callback later receives 0.
    void setCourseMusicResult(const ResultData& result, const Callback& callback);
    // The course summary; the coin total starts at coins.
    void setCourseResult(bool cleared, int coins, bool isNewBest, const Callback& callback);

    int getTotalPoint() const { return _totalPoint; }
    bool isBusy() const { return _isBusy; }
    bool isShared() const { return _isShared; }
    bool isRetryPending() const { return _retryPending; }
    int getStartSpecialPoint() const { return _startSpecialPoint; }
    const std::string& getShareText() const { return _shareText; }
    const engine::Rect& getGaugeClipRect() const { return _gaugeClipRect; }
    const std::vector<engine::Sprite*>& getKirakiraList() const { return _kirakiraList; }
    vexelLib::Button* getRetryButton() const { return _retryButton; }
    vexelLib::Button* getShareButton() const { return _shareButton; }
    SpecialGauge* getSpecialGauge() const { return _specialGauge; }

protected:
    ResultLayer();

private:
    void _layoutMusicResult();
    void _layoutCourseMusicResult();
    void _layoutCourseResult();
    void _setClearSprite(NoteClearType type);
    void _setNameLabel(bool isCourse);
    void _setDetailLabel(RankType rank, int score, int maxCombo, int perfect, int great, int good,
                         int bad, int fast, int slow);
    void _setDetailLabel(int perfect, int great, int good, int bad, int fast, int slow);
    void _setDetailLabel(const int* achievements, int perfect, int great, int good, int bad,
                         int fast, int slow);
    void _setNewRecords(const ResultData& result);
    void _createKirakira(const engine::Vec2& position, bool growFirst);
    void _showBonus(engine::Sprite* sprite, vexelLib::CustomLabel* label,
                    const engine::Vec2& position, int amount);
    MusicData _getMusicData() const;
    int _getLevelIndex() const;
    bool _isRetryEnable() const;
    bool _isRetryPossible() const;
    void _scheduleSequence(std::function<void()> sequence);

    // Sequences (each keeps its own copy of the callback).
    void _startMusicSequence(const Callback& callback);
    void _normalSequence(const Callback& callback);
    void _specialSequence(const Callback& callback);
    void _unknownSequence(const Callback& callback);
    void _courseMusicSequence(const Callback& callback);
    void _courseSequence(const Callback& callback);
    void _playCutin(engine::Sprite* picture, const Callback& callback);
    // A swallowing tap listener on the layer; only its began handler acts.
    void _listenForTap(std::function<void()> began);

    // Retry and sharing.
    void _retry();
    void _setSns(const std::string& text, NoteClearType clearType);
    void _share();
    void _onScreenShotSaved(int request, const std::string& path);
    void _onPosted(int request, bool success);
    void _onShareTimedOut(int request);
    // Ends the open share request; false when it is no longer the open one.
    bool _endShareRequest(int request);
    void _applyShareAnswer(bool success);
    // A retry tapped during the post runs now.
    void _runPendingRetry();
    void _countUpCoins(int from);

    vexelLib::CustomLabel* _nameLabel = nullptr;
    engine::Sprite* _background = nullptr;
    engine::Sprite* _clearSprite = nullptr;
    engine::LabelAtlas* _scoreLabel = nullptr;
    engine::LabelAtlas* _maxComboLabel = nullptr;
    engine::Sprite* _rankSprite = nullptr;
    engine::LabelAtlas* _perfectLabel = nullptr;
    engine::LabelAtlas* _greatLabel = nullptr;
    engine::LabelAtlas* _goodLabel = nullptr;
    engine::LabelAtlas* _badLabel = nullptr;
    engine::LabelAtlas* _fastLabel = nullptr;  // only with the fast/slow setting
    engine::LabelAtlas* _slowLabel = nullptr;  // only with the fast/slow setting
    engine::Sprite* _newScoreSprite = nullptr;
    engine::Sprite* _newMaxComboSprite = nullptr;
    engine::Sprite* _newRankSprite = nullptr;
    engine::Sprite* _coinIcon = nullptr;
    vexelLib::CustomLabel* _coinTotalLabel = nullptr;
    engine::Sprite* _bonusFrame = nullptr;
    engine::Sprite* _playBonusSprite = nullptr;
    engine::Sprite* _firstClearBonusSprite = nullptr;
    engine::Sprite* _hardClearBonusSprite = nullptr;
    engine::Sprite* _noBadBonusSprite = nullptr;
    vexelLib::CustomLabel* _playBonusLabel = nullptr;
    vexelLib::CustomLabel* _firstClearBonusLabel = nullptr;
    vexelLib::CustomLabel* _hardClearBonusLabel = nullptr;
    vexelLib::CustomLabel* _noBadBonusLabel = nullptr;
    vexelLib::Button* _shareButton = nullptr;
    engine::Sprite* _sharePrompt = nullptr;
    engine::Node* _courseGauge = nullptr;
    engine::ClippingRectangleNode* _courseGaugeClip = nullptr;
    engine::Rect _gaugeClipRect;
    engine::Sprite* _courseBackground = nullptr;
    vexelLib::CustomLabel* _courseAchievementLabels[COURSE_SONG_LABELS] = {};
    vexelLib::CustomLabel* _courseTotalLabel = nullptr;
    std::vector<engine::Sprite*> _kirakiraList;
    engine::Sprite* _cutinBand = nullptr;
    engine::Sprite* _specialCutin = nullptr;
    engine::Sprite* _unknownCutin = nullptr;
    vexelLib::Button* _retryButton = nullptr;  // null in course mode
    SpecialGauge* _specialGauge = nullptr;
    bool _isShared = false;
    bool _isBusy = false;
    int _startSpecialPoint = 0;
    bool _isFastSlow = false;
    int _totalPoint = 0;

    std::string _shareText;
    // The open share request (0: none); each tap of the share button makes a new number.
    int _openShareRequest = 0;
    int _lastShareRequest = 0;
    bool _retryPending = false;
    // Answers that arrive from outside (screenshot, post) hold this weakly and do nothing
    // once the layer is gone.
    std::shared_ptr<ResultLayer*> _self;
};

}  // namespace murex
