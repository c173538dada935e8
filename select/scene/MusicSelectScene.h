#pragma once

#include "platform/engine/nodes/Scene.h"

namespace murex {

// The song-selection screen. It decides which stage is on offer and which list is shown;
// the popups opened over it ask it the latter. The lists, panels and widgets are built on
// top of this. Made by createScene() (owned by the director once run); main thread only.
class MusicSelectScene : public engine::Scene {
public:
    enum StageMode : int { Normal = 0, Special = 1, Unknown = 2 };

    // Written by the play's ending, read by the next visit.
    static bool isShowAd;
    static bool isShowQuestionnaire;

    static MusicSelectScene* createScene();
    static MusicSelectScene* create();

    // A special or hidden-song stage shows its songs only: the course selection is dropped
    // and the song filter switched off. The normal stage shows the course list again after
    // a course play.
    bool init() override;

    // True while the song list is shown, false while the course list is.
    bool isMusicMode() const { return musicMode; }
    int getStageMode() const { return stageMode; }

protected:
    MusicSelectScene() = default;

private:
    bool musicMode = true;
    int stageMode = Normal;
};

}  // namespace murex
