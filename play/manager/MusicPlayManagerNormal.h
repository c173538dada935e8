#pragma once

#include <functional>

#include "play/manager/MusicPlayManager.h"

namespace murex {

// A play of a single song: a normal gauge that must end at 70 % or more, or (the player's
// hard option) a hard gauge that must never empty. Constructed ready (state 1); the owner
// deletes it.
//
// Decision: with no counted note (N = 0) the gauge gains nothing (the rate is 0).
// With N = 0 nothing is missed: the achievement is 100 while the gauge is above 0 (a
// course song, whose gauge starts full or carried over) and 0 when it is empty (a normal
// single play, whose gauge never fills).
class MusicPlayManagerNormal : public MusicPlayManager {
public:
    MusicPlayManagerNormal(NoteLayer* noteLayer, MusicPlayForegroundLayer* foregroundLayer,
                           ResultLayer* resultLayer, std::function<void()> onShowResult);

protected:
    void init() override;
    void _showResult(const ResultData& result) override;
    NoteClearType _getClearType() const override;
};

// One song of a course: a gauge carried from song to song (it starts full on the first
// song). onCloseResult: the scene slides the result layer out, then runs its argument.
class MusicPlayManagerCourse : public MusicPlayManager {
public:
    MusicPlayManagerCourse(NoteLayer* noteLayer, MusicPlayForegroundLayer* foregroundLayer,
                           ResultLayer* resultLayer, std::function<void()> onShowResult,
                           std::function<void(std::function<void()>)> onCloseResult);

protected:
    void init() override;
    void _showResult(const ResultData& result) override;
    NoteClearType _getClearType() const override;

    std::function<void(std::function<void()>)> onCloseResult;
};

}  // namespace murex
