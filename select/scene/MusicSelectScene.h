#pragma once

#include <string>
#include <vector>

#include "data/types/CourseCategoryData.h"
#include "platform/engine/nodes/Scene.h"

namespace engine {
class Sprite;
}
namespace vexelLib {
class Button;
class PopupBase;
class ScrollBar;
class SequentialToggleButton;
class UVSprite;
}  // namespace vexelLib

namespace murex {

class MusicListCoin;
class MusicListInfo;
class MusicSelectCourseList;
class MusicSelectDecideButton;
class MusicSelectList;
class MusicSelectMusicList;

// The song-selection screen. It decides which stage is on offer (the normal catalogue, an
// open special stage, or an opened hidden song), builds the song and course entries, lays
// out the lists and widgets, switches between the song list and the course list, runs the
// advertisement or review request the last play asked for, then the news and the notice
// of new unlocks, and the cut-in that opens the hidden song. One scene per visit, made by
// createScene() (owned by the director once run); widgets are children, kept as plain
// pointers. Main thread only.
//
// The filter popup (MusicFilterLayer, hidden at z 13 until the filter button opens it) and
// the course category carousel (CourseCategorySelect) are made in _createFilterPopup() and
// _createCourseCategorySelect(); closing the popup refilters the song list, a new category
// refilters the course list (only while it is shown).
//
// Decisions:
// - The whole-screen drag listener claims every touch but never swallows it, so the
//   decide and difficulty buttons (fixed-order listeners) still get their taps.
// - Nothing to choose is no dead end: an open special stage with no song left ends and the
//   normal song list shows; with no course at all the scene opens on the song list (and
//   the selected course is cleared).
// - The slot a stage or a hidden EXTRA+ takes off a song is its EXTRA+ chart (chart id =
//   song id + 4) whenever the song has one, whatever charts below it the song lacks.
// - The course category carousel is made before the course list, so the list shown always
//   filters by the category on its centre card.
// - The unlock notice names a chart's difficulty only when the name table has one for it:
//   a chaos song's chart of index 2 or more (beyond "CHAOS+") is announced by its title.
class MusicSelectScene : public engine::Scene {
public:
    enum StageMode : int { Normal = 0, Special = 1, Unknown = 2 };

    static constexpr int UNKNOWN_MUSIC_ID = 67300;
    static constexpr float MODE_FADE_DURATION = 0.15f;
    static constexpr int POPUP_Z_ORDER = 1000;

    // Written by the play's ending, read by the next visit.
    static bool isShowAd;
    static bool isShowQuestionnaire;

    // The scene's name, so the host's log and tests can tell it.
    static constexpr const char* NAME = "MusicSelectScene";

    static MusicSelectScene* createScene();
    static MusicSelectScene* create();

    // A special or hidden-song stage shows its songs only: the course selection is dropped
    // and the song filter switched off. The normal stage shows the course list again after
    // a course play.
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override {}
    void update(float dt) override;

    // True: the song list; false: the course list. Fades between them under the guard.
    void changeMode(bool musicMode);
    // True while the song list is shown, false while the course list is.
    bool isMusicMode() const { return musicMode; }
    int getStageMode() const { return stageMode; }

    void showNewsLayer();
    void showSecretNotificationWindow();
    void showQuestionnaireLayer();
    // The cut-in after the sixth tap on the hidden trigger; it ends in a new scene in the
    // hidden-song stage.
    void playUnknownSequence();

    // The notice lines of the charts, courses and songs unlocked since the last notice
    // (the lists are cleared).
    static std::vector<std::string> collectUnlockMessages();

    MusicSelectMusicList* getMusicList() const { return musicList; }
    MusicSelectCourseList* getCourseList() const { return courseList; }
    MusicSelectList* getActiveList() const;
    MusicSelectDecideButton* getDecideButton() const { return decideButton; }
    MusicListInfo* getInfoPanel() const { return infoPanel; }
    MusicListCoin* getCoinCounter() const { return coinCounter; }
    vexelLib::ScrollBar* getScrollBar() const { return scrollBar; }
    vexelLib::Button* getModeButton() const { return modeButton; }
    vexelLib::Button* getFilterButton() const { return filterButton; }
    vexelLib::Button* getOptionButton() const { return optionButton; }
    vexelLib::SequentialToggleButton* getSortToggle() const { return sortToggle; }
    engine::Sprite* getStageTitle() const { return stageTitle; }
    engine::Sprite* getCourseTitle() const { return courseTitle; }
    engine::Node* getCourseCategorySelect() const { return courseCategorySelect; }
    vexelLib::PopupBase* getFilterPopup() const { return filterPopup; }

protected:
    MusicSelectScene() = default;

private:
    void _buildBackdrop();
    void _buildEntries();
    void _buildTopButtons();
    void _showAdOrReview();
    void _fadeOutNode(engine::Node* node);
    void _fadeInNode(engine::Node* node);

    vexelLib::PopupBase* _createFilterPopup();
    void _onFilterPopupClosed();
    engine::Node* _createCourseCategorySelect();
    void _onCourseCategoryChanged(CourseCategoryData::CategoryType type);

    float elapsedTime = 0.0f;
    bool musicMode = true;
    int stageMode = Normal;
    engine::Node* backgroundNode = nullptr;
    engine::Sprite* stageTitle = nullptr;
    engine::Sprite* courseTitle = nullptr;
    MusicListCoin* coinCounter = nullptr;
    vexelLib::Button* modeButton = nullptr;
    vexelLib::Button* filterButton = nullptr;
    vexelLib::Button* optionButton = nullptr;
    engine::Node* courseCategorySelect = nullptr;
    vexelLib::PopupBase* filterPopup = nullptr;
    vexelLib::UVSprite* wave = nullptr;
    MusicSelectDecideButton* decideButton = nullptr;
    MusicSelectMusicList* musicList = nullptr;
    MusicSelectCourseList* courseList = nullptr;
    MusicListInfo* infoPanel = nullptr;
    vexelLib::SequentialToggleButton* sortToggle = nullptr;
    vexelLib::ScrollBar* scrollBar = nullptr;
};

}  // namespace murex
