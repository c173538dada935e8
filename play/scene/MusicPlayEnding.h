#pragma once

#include <functional>

#include "play/types/ResultData.h"

namespace engine {
class Scene;
}

namespace murex {

class MusicData;
class MusicPlayManager;
class ResultLayer;

// The end of a play: the coins and new-best marks of the result, the chart's best-of record
// in the player's "score" table, the after-play hooks (hidden songs, special-stage points,
// the review request), the result layer's numbers (which stores its coins as pending), and,
// when the player leaves the result, the next scene: song selection, or the next song of a course
// (the download screen when its audio must be fetched, else a new play scene). The last or a failed
// song of a course also saves the "course_score" row and shows the course summary.
//
// Owned by the play scene, beside the controller; it keeps plain pointers to the controller
// and the result layer, which the scene keeps alive as long as it. The scene forwards the
// controller's result and leave callbacks here. Main thread only.
//
// Decisions:
// - A stored miss count counts as recorded when the row's state is above 0 or the count is
//   above 0 (a course song without a full combo is saved with state 0 and at least one
//   miss): the best, lowest count is kept. Only a chart never played (no row, or a row
//   written by an unlock) takes the play's count as it is.
// - A course whose gauge is empty when the play is left ends there, before the next song is
//   chosen (an auto-played course song emptying the gauge goes back to song selection).
class MusicPlayEnding {
public:
    // A stored miss count meaning "never recorded".
    static constexpr int NO_MISS_COUNT = 999999999;
    // The advertisement counter at which song selection shows one.
    static constexpr int AD_COUNT_TO_SHOW = 5;
    static constexpr float FADE_DURATION = 0.5f;

    struct SceneHooks {
        std::function<void()> showResult;                        // slides the result in
        std::function<void(std::function<void()>)> closeResult;  // slides it out, then runs f
    };

    MusicPlayEnding(MusicPlayManager* manager, ResultLayer* resultLayer, SceneHooks hooks);

    // The finished play (not for auto play): save, hooks, the result layer's numbers. The
    // controller slides the layer in afterwards.
    void onResult(const ResultData& result);
    // The controller has left the play (state 5): the advertisement counter and the next
    // scene.
    void onLeave();
    // The player gave up from the pause layer: the play leaves for song selection.
    void setRetired() { retired = true; }

    // The coins, bonuses and new-best marks of a play, from the chart's stored record (read
    // before the play is saved), the level of the song's chart of that difficulty (chart
    // id - song id) and its pickup flag.
    static void completeResult(ResultData& result, bool hard, const MusicData& music,
                               int levelIndex);
    // Writes the best of the stored record and the play.
    static void saveScore(const ResultData& result);
    // The scene a course goes on with after its current song, or song selection.
    static engine::Scene* createNextScene(bool courseGoesOn);

private:
    void _showMusicResult(const ResultData& result);
    void _showCourseMusicResult(const ResultData& result);
    void _saveCourseAndShowResult();
    void _askForReview(const ResultData& result) const;

    MusicPlayManager* manager;
    ResultLayer* resultLayer;
    SceneHooks hooks;
    bool retired = false;
};

}  // namespace murex
