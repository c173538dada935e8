#pragma once

#include <functional>
#include <list>

#include "data/records/MusicData.h"
#include "play/types/FastSlowType.h"
#include "play/types/JudgeType.h"
#include "play/types/NoteClearType.h"
#include "play/types/ResultData.h"

namespace murex {

class MusicPlayForegroundLayer;
class MusicPlaySoundManager;
class Note;
class NoteLayer;
class ResultLayer;
class TouchManager;

// One play of the selected chart: parses it, keeps every note in one of four lists, runs a
// clock locked to the music stream, feeds notes into the note field as they come into view,
// judges them against the fingers, keeps score, combo and gauge, and tells the scene when
// the play is over.
//
// Ownership: a plain heap object owned by the play scene (delete it in the scene's onExit;
// the destructor stops the HUD's Ready/Go, whose callback points back here). The note field,
// the HUD and the result layer are the scene's and must outlive the controller; the controller
// owns every Note of the chart and releases them when destroyed. Main thread only: update
// is called by the scene once a frame, before TouchManager::update.
//
// What the scene installs (empty callbacks are not called):
//   - onShowResult (constructor): show the result layer;
//   - setOnResult: the finished play's ResultData, before onShowResult (not for auto play);
//   - setOnLeave: the play is over for good (after the result, or at once when retired or
//     auto-played): change the scene;
//   - setOnRetry: replace the scene by a new play scene.
//
// Decisions: a play is also running while a music start is still to come (a chart with no
// counted note ends with its music); a chart that does not parse gives a play without notes, which
// ends on its first running frame unless the music plays; pause, resume and retire do nothing
// outside the states they belong to (3; 6; 2, 3 and 6).
class MusicPlayManager {
public:
    enum State : int {
        Created = 0,
        Prepared = 1,
        ReadyGo = 2,
        Playing = 3,
        Finished = 4,
        Leaving = 5,
        Paused = 6,
        Retired = 7,
        GaugeOut = 8,
    };

    // Note-field pixels per second at hi-speed 1; the chart parser sizes chain middle
    // points with it too.
    static constexpr float NOTE_SPEED_BASE = 150.0f;
    static constexpr float JUDGE_LINE_Y = 100.0f;
    static constexpr float JUDGE_PERFECT = 0.045f;
    static constexpr float JUDGE_GREAT = 0.09f;
    static constexpr float JUDGE_GOOD = 0.12f;
    static constexpr float JUDGE_BAD = 0.15f;
    static constexpr float JUDGE_POOR = 0.2f;
    // The gauge carried from one course song to the next.
    static float _course_gauge;

    virtual ~MusicPlayManager();
    MusicPlayManager(const MusicPlayManager&) = delete;
    MusicPlayManager& operator=(const MusicPlayManager&) = delete;

    void update(float dt);
    void updateOnRunning(const float& dt);
    bool canPause() const { return state == Playing; }
    void pause();
    // Ready/Go again; the play goes on when it has run. The clock never goes back.
    void resume();
    void retire();
    void retry();
    // Leaves the play once its result has been seen (the result flow calls it).
    void endResult() { _endResult(); }
    virtual float getNoteSpeed() const { return noteSpeed; }
    virtual int getState() const { return state; }

    void setOnResult(std::function<void(const ResultData&)> callback) {
        onResult = std::move(callback);
    }
    void setOnLeave(std::function<void()> callback) { onLeave = std::move(callback); }
    void setOnRetry(std::function<void()> callback) { onRetry = std::move(callback); }

    // Read-outs for the scene, the result flow and tests.
    float getTime() const { return time; }
    float getScore() const { return score; }
    float getGauge() const { return gauge; }
    int getNoteCount() const { return noteCount; }
    int getCombo() const { return combo; }
    int getMaxCombo() const { return maxCombo; }
    int getPerfectCount() const { return perfectCount; }
    int getGreatCount() const { return greatCount; }
    int getGoodCount() const { return goodCount; }
    int getBadCount() const { return badCount; }
    int getMissCount() const { return missCount; }
    int getFastCount() const { return fastCount; }
    int getSlowCount() const { return slowCount; }
    bool isHardPlay() const { return isHard; }
    bool isAuto() const { return isAutoPlay; }
    const std::list<Note*>& getWaitNotes() const { return waitNoteList; }
    const std::list<Note*>& getActiveNotes() const { return activeNoteList; }
    const std::list<Note*>& getEndNotes() const { return endNoteList; }
    const std::list<Note*>& getSoundNotes() const { return soundNoteList; }
    NoteClearType getClearType() const { return _getClearType(); }
    ResultData getResult() { return _getResult(); }

protected:
    MusicPlayManager(NoteLayer* noteLayer, MusicPlayForegroundLayer* foregroundLayer,
                     ResultLayer* resultLayer, std::function<void()> onShowResult);

    // Loads the chart and fills the lists; the subclasses then set the gauge.
    virtual void init();
    // Builds the result and hands it on (auto play: leaves at once).
    virtual void _saveAndShowResult();
    virtual void _showResult(const ResultData& result) = 0;
    virtual NoteClearType _getClearType() const = 0;
    // The play's own figures: ids, clear type, counts, score, rank, gauge, achievement.
    virtual ResultData _getResult();
    // Leaves the play: state 5, then the scene's leave callback.
    void _endResult();

    // A music start still to come keeps the play running, so that a chart whose notes are
    // all done (or that has none that count) ends with its music, not before it.
    bool _isMusicStartPending() const;
    void _checkNoteModelList();
    void _addNote(Note* note);
    void _updateView();

    void _judge();
    void _judgeNormal(Note* note);
    void _judgeWide(Note* note);
    void _judgeChargeBegin(Note* note, float extra);
    void _judgeChargeMid(Note* note);
    void _judgeChargeEnd(Note* note, float extra);
    void _judgeChain(Note* note);
    JudgeType _judgeNote(Note* note);
    JudgeType _judgeTiming(Note* note, FastSlowType& fastSlow) const;
    // The notes after `from` along the links leave as Miss, each counted BadChained.
    void _breakChain(Note* from);
    void _removeFromActive(std::list<Note*>::iterator& it);

    void _updateStatus(float lanePosition, JudgeType judge, FastSlowType fastSlow, bool noSound);

    float time = 0.0f;
    bool isAutoPlay = false;
    float score = 0.0f;
    float gaugeRate = 0.0f;
    int noteCount = 0;
    int combo = 0;
    int maxCombo = 0;
    int perfectCount = 0;
    int greatCount = 0;
    int goodCount = 0;
    int badCount = 0;
    int missCount = 0;
    int fastCount = 0;
    int slowCount = 0;
    float gauge = 0.0f;
    int noteId = 0;
    bool isHard = false;
    MusicData musicData;
    NoteLayer* noteLayer = nullptr;
    std::list<Note*> soundNoteList;
    std::list<Note*> waitNoteList;
    std::list<Note*> activeNoteList;
    std::list<Note*> endNoteList;
    TouchManager* touchManager = nullptr;
    MusicPlaySoundManager* soundManager = nullptr;
    float perfectGain = 0.0f;
    float greatGain = 0.0f;
    float goodGain = 0.0f;
    float badChainedLoss = 0.0f;
    float badLoss = 0.0f;
    float missLoss = 0.0f;
    float musicStartTime = 0.0f;
    MusicPlayForegroundLayer* foregroundLayer = nullptr;
    ResultLayer* resultLayer = nullptr;
    int achievementLevel = 100;
    std::function<void()> onShowResult;
    float noteSpeed = 0.0f;
    int state = Created;

    std::function<void(const ResultData&)> onResult;
    std::function<void()> onLeave;
    std::function<void()> onRetry;
};

}  // namespace murex
