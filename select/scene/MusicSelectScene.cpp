/*
 * Builds one visit to the selection screen from the master tables, the stored unlock state and the
 * selection held in GlobalVariables. init() settles stageMode and musicMode first, because the
 * backdrop, the entries and the widgets are all made according to them. Scroll touches and list
 * updates then go to whichever list getActiveList() names, while the sort, filter and category
 * widgets make their own list filter itself again. The closing steps of init() form a chain in
 * which the news window's closing callback leads on to the unlock notice.
 */
#include "select/scene/MusicSelectScene.h"

#include <algorithm>
#include <new>
#include <set>

#include "data/CourseUtils.h"
#include "data/GlobalVariables.h"
#include "data/MasterText.h"
#include "data/MusicUtils.h"
#include "data/SpecialUtils.h"
#include "data/UnknownUtils.h"
#include "data/UnlockManager.h"
#include "data/UserData.h"
#include "data/tables/MasterCourse.h"
#include "data/tables/MasterMusic.h"
#include "data/tables/MasterNotification.h"
#include "data/tables/MasterSpecial.h"
#include "data/tables/MasterUnknown.h"
#include "data/tables/PrivateKVS.h"
#include "data/tables/PrivateScore.h"
#include "library/AdmobManager.h"
#include "library/AudioManager.h"
#include "library/Button.h"
#include "library/CustomLabel.h"
#include "library/LayoutUtil.h"
#include "library/Logger.h"
#include "library/PopupBase.h"
#include "library/ScrollBar.h"
#include "library/SequentialToggleButton.h"
#include "library/SystemUtility.h"
#include "library/TouchUtil.h"
#include "library/Tween.h"
#include "library/UVSprite.h"
#include "library/Utility.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/transitions/TransitionFade.h"
#include "select/list/MusicSelectCourseList.h"
#include "select/list/MusicSelectMusicList.h"
#include "select/popups/MusicFilterLayer.h"
#include "select/popups/NewsPopup.h"
#include "select/popups/OptionLayer.h"
#include "select/scene/PreviewManager.h"
#include "select/widgets/CourseCategorySelect.h"
#include "select/widgets/MusicListCoin.h"
#include "select/widgets/MusicListInfo.h"
#include "select/widgets/MusicSelectDecideButton.h"
#include "select/widgets/TouchEffectNode.h"

namespace murex {

using vexelLib::LayoutPositionType;
using vexelLib::LayoutUtil;

// Both flags are one-shot requests: the code that acts on one resets it. Being static, they
// outlast the scene object that is replaced between visits.
bool MusicSelectScene::isShowAd = false;
bool MusicSelectScene::isShowQuestionnaire = false;

namespace {

constexpr float SCROLL_BAR_LENGTH = 415.0f;
const engine::Vec2 SCROLL_BAR_POSITION{922, 240};
// Ordinary chart indexes run from 0 to 4, so the chaos names are looked up after them: chaos index
// 0 asks for name 5 and index 1 for name 6.
constexpr int CHAOS_DIFFICULTY_OFFSET = 5;

// The last difficulty (EXTRA+, chart id = song id + 4), which stages and a hidden rule
// take off a song's panel.
constexpr int LAST_DIFFICULTY = 4;

// A negative position means that the song has no chart of that difficulty.
bool hasLastChart(const MusicData& music) { return music.getChartPosition(LAST_DIFFICULTY) >= 0; }

// A song's last chart slot dropped: its level, chart and price. The slot is the chart of
// the last difficulty, the last of the lists whenever the song has it; nothing else goes.
void dropLastSlot(MusicData& music) {
    // pop_back() removes whatever stands last, so without this test a song lacking the last
    // difficulty would lose a lower chart instead.
    if (!hasLastChart(music)) return;
    // The three lists run in parallel by slot and must shrink together. Each is tested by itself
    // because pop_back() on an empty vector is undefined behaviour.
    if (!music.level_list.empty()) music.level_list.pop_back();
    if (!music.note_id_list.empty()) music.note_id_list.pop_back();
    if (!music.required_point_list.empty()) music.required_point_list.pop_back();
}

// A song id is also the id of its chart with index 0, so the score record under the song id tells
// whether the song has been unlocked.
bool isFirstChartUnlocked(int songId) { return PrivateScore::getInstance()->get(songId).unlocked; }

// The songs of the current special stage still to be chosen, in the stage's order.
std::vector<int> specialSongsToChoose() {
    std::vector<int> songs;
    for (int songId : SpecialUtils::getCurrentSpecial().music_id_list)
        if (!isFirstChartUnlocked(songId)) songs.push_back(songId);
    return songs;
}

// A stage with nothing left to choose is passed over: the chain moves on with no point.
void endSpecialStage() {
    PrivateKVS* settings = PrivateKVS::getInstance();
    settings->resetSpecialPoint();
    settings->incrementRunningSpecialId();
}

// " " and the difficulty name, or nothing for an index the table does not name.
std::string difficultySuffix(int index) {
    const std::string name = MusicUtils::getDifficultyString(index);
    return name.empty() ? "" : " " + name;
}

}  // namespace

MusicSelectScene* MusicSelectScene::createScene() { return create(); }

MusicSelectScene* MusicSelectScene::create() {
    MusicSelectScene* scene = new (std::nothrow) MusicSelectScene();
    // The nothrow form of new yields null instead of an exception, so this one test covers a
    // failed allocation as well as a failed init(). Deleting null below does nothing.
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool MusicSelectScene::init() {
    if (!engine::Scene::init()) return false;
    setName(NAME);
    UnknownUtils::checkJustBeforeUnlockMusic();

    if (SpecialUtils::isOpen() && specialSongsToChoose().empty()) endSpecialStage();
    // isOpen() is asked a second time because endSpecialStage() has just moved the running special
    // id on, which can change the answer. An open special stage takes precedence over an opened
    // hidden song, and that over the normal catalogue.
    if (SpecialUtils::isOpen())
        stageMode = Special;
    else if (UnknownUtils::getOpenedUnknownMusicId() > 0)
        stageMode = Unknown;
    else
        stageMode = Normal;

    GlobalVariables* selection = GlobalVariables::getInstance();
    if (stageMode != Normal) {
        // The mode button is made in the normal stage only, so in a stage the song list has to be
        // the one shown from the start.
        musicMode = true;
        selection->setSelectedCourseId(0);
        selection->setEnableMusicFilter(false);
    } else {
        // This has to come before isCourseMode() is asked, or a course id left from earlier could
        // open the scene on an empty course list.
        if (MasterCourse::getInstance()->getAll().empty()) selection->setSelectedCourseId(0);
        musicMode = !CourseUtils::isCourseMode();
        selection->setEnableMusicFilter(true);
    }
    setCascadeOpacityEnabled(true);

    _buildBackdrop();

    decideButton = MusicSelectDecideButton::create();
    if (!decideButton) return false;
    LayoutUtil::ApplyPosition(decideButton, LayoutPositionType::LeftMiddle, {130, 0});
    addChild(decideButton, 0);

    // The button stays null in a stage or when there are no courses, so getModeButton() can return
    // null even after a successful init().
    if (!MasterCourse::getInstance()->getAll().empty() && stageMode == Normal) {
        modeButton = vexelLib::Button::create("music_select_mode_change.png", "", true);
        LayoutUtil::ApplyPosition(modeButton, LayoutPositionType::LeftTop, {40, -95});
        modeButton->setOnTouchEnd([this] { changeMode(!musicMode); });
        addChild(modeButton, 9);
    }

    if (stageMode == Normal) {
        // The checks must run before _buildEntries(), which asks the same manager which charts are
        // invisible, and before the notice at the end of init(), which collects the newly unlocked
        // ids.
        UnlockManager* unlocks = UnlockManager::getInstance();
        unlocks->clearSatisfiedCache();
        unlocks->checkUnlockedNoteId();
        unlocks->checkUnlockedCourseId();
    }

    // Made first: it settles the stored course category, which the course list filters by.
    courseCategorySelect = _createCourseCategorySelect();
    _buildEntries();
    // _buildEntries() returns nothing and stops at its first failure, so a null list here also
    // stands for an info panel that could not be made.
    if (!musicList || !courseList) return false;

    scrollBar = vexelLib::ScrollBar::create(SCROLL_BAR_LENGTH);
    if (!scrollBar) return false;
    scrollBar->setPosition(SCROLL_BAR_POSITION);
    scrollBar->setValue(0, false);
    addChild(scrollBar, 4);
    // Both lists share one scroll bar, so it is attached only to the list that is shown.
    // changeMode() hands it over later.
    if (musicMode) {
        musicList->enable();
        courseList->disable();
        musicList->attachScrollBar(scrollBar);
    } else {
        courseList->enable();
        musicList->disable();
        courseList->attachScrollBar(scrollBar);
    }

    filterPopup = _createFilterPopup();
    // A popup that could not be made does not fail init(); the filter button then simply has no
    // effect.
    if (filterPopup) {
        filterPopup->setVisible(false);
        addChild(filterPopup, 13);
    }
    filterButton = vexelLib::Button::create("music_select_filter_button.png", "", true);
    LayoutUtil::ApplyPosition(filterButton, LayoutPositionType::CenterTop, {50, -35});
    filterButton->setOnTouchEnd([this] {
        if (filterPopup) filterPopup->open(false);
    });
    // The button is hidden in course mode, not left out, so that changeMode() has a node to fade
    // in.
    filterButton->setVisible(musicMode && stageMode == Normal);
    addChild(filterButton, 8);

    if (courseCategorySelect) {
        LayoutUtil::ApplyPosition(courseCategorySelect, LayoutPositionType::CenterTop, {0, -35});
        courseCategorySelect->setVisible(!musicMode && stageMode == Normal);
        addChild(courseCategorySelect, 8);
    }

    _buildTopButtons();

    // The callbacks look up the active list on each event and do not capture it, so touches go to
    // the other list once changeMode() has switched.
    vexelLib::TouchUtil::addEventListenerTouchOneByOneAllArea(
        this,
        [this](const engine::Vec2& location) {
            getActiveList()->onScrollBegin(location);
            return true;
        },
        [this](const engine::Vec2& location) { getActiveList()->onScrolling(location); },
        [this](const engine::Vec2&) { getActiveList()->onScrollEnd(); },
        [this](const engine::Vec2&) { getActiveList()->onScrollEnd(); }, false);

    // One update by hand brings the active list up to date before the scheduled ones begin. A step
    // of 0 leaves elapsedTime at 0.
    update(0);
    scheduleUpdate();

    _showAdOrReview();
    showNewsLayer();
    return true;
}

void MusicSelectScene::_buildBackdrop() {
    const engine::Size screen = LayoutUtil::getScreenSize();
    backgroundNode = engine::Node::create();
    addChild(backgroundNode, 0);
    engine::Sprite* back = LayoutUtil::createSprite(backgroundNode, "music_select_back.png",
                                                    LayoutUtil::getScreenCenterPosition(), 0);
    const engine::Size backSize = back->getContentSize();
    // The larger ratio makes the picture cover the whole screen and overflow on one axis. A 960 x
    // 640 picture on a 1280 x 720 screen gives 1.333 and 1.125, so 1.333 is used and it is drawn
    // about 1280 x 853. The size test avoids a division by zero.
    if (backSize.width > 0 && backSize.height > 0)
        back->setScale(std::max(screen.width / backSize.width, screen.height / backSize.height));

    wave = vexelLib::UVSprite::create("Common/wave.png");
    if (wave) {
        wave->setAnchorPoint({0, 0});
        wave->setPosition(LayoutUtil::getPosition(LayoutPositionType::LeftBottom, {0, 0}));
        const float width = wave->getContentSize().width;
        // Unlike the backdrop, the wave is scaled on each axis separately: across to fill the
        // screen width, and upwards by the screen height over 540, which is 1.333 on a screen 720
        // high, whatever the sprite's own height.
        wave->setScale(width > 0 ? screen.width / width : 1.0f, screen.height / 540.0f);
        wave->setOpacity(63);
        backgroundNode->addChild(wave, 0);
    }

    // Indexed by stageMode, so the order must match the StageMode enum (0, 1, 2). A new mode
    // without an entry here would read past the end of the array.
    static const char* const STAGE_TITLES[] = {"music_select.png", "music_select_special_stage.png",
                                               "music_select_unknown_stage.png"};
    stageTitle = LayoutUtil::createSprite(
        this, STAGE_TITLES[stageMode],
        LayoutUtil::getPosition(LayoutPositionType::LeftTop, {0, -35}), {0, 0.5f}, 6);
    stageTitle->setVisible(musicMode);
    if (stageMode == Special) {
        LayoutUtil::createBMFont(
            this, FontType::PhaseNumber,
            vexelLib::Utility::toString<int>(SpecialUtils::getCurrentSpecial().phase_number),
            LayoutUtil::getPosition(LayoutPositionType::LeftTop, {330, -27}), 7);
    }
    courseTitle = LayoutUtil::createSprite(
        this, "music_select_course_select.png",
        LayoutUtil::getPosition(LayoutPositionType::LeftTop, {-7, -35}), {0, 0.5f}, 6);
    courseTitle->setVisible(!musicMode);
}

void MusicSelectScene::_buildEntries() {
    MusicSelectList::Entries songs;
    // The song is taken by value because the stage edits must not reach the master record. With
    // prices 0, 10, 20, 30 and 50 and a last chart present, a stage entry keeps four slots, all
    // priced 0.
    auto addSong = [&songs](MusicData music, bool forStage) {
        if (forStage) {
            dropLastSlot(music);
            std::fill(music.required_point_list.begin(), music.required_point_list.end(), 0);
        }
        songs.push_back(MusicSelectListData::create(music));
    };
    MasterMusic* master = MasterMusic::getInstance();
    if (stageMode == Unknown) {
        addSong(master->get(UnknownUtils::getOpenedUnknownMusicId()), true);
    } else if (stageMode == Special) {
        for (int songId : specialSongsToChoose()) addSong(master->get(songId), true);
    } else {
        // Ids that belong to a special or hidden stage. The normal catalogue holds them back until
        // they are unlocked.
        std::set<int> stageSongs;
        for (const SpecialData& special : MasterSpecial::getInstance()->getAll())
            stageSongs.insert(special.music_id_list.begin(), special.music_id_list.end());
        for (const UnknownData& unknown : MasterUnknown::getInstance()->getAll())
            stageSongs.insert(unknown.music_id);
        UnlockManager* unlocks = UnlockManager::getInstance();
        // By index: a look-up in the loop may append to the table.
        const MasterMusic::Records& all = master->records();
        for (size_t i = 0; i < all.size(); ++i) {
            const MusicData& record = all[i];
            // A song is left out only when it is both withheld, by a stage or by an invisibility
            // rule, and still locked. Once unlocked, a stage song is listed, and a locked song
            // that nothing withholds is listed too.
            if ((stageSongs.count(record.id) != 0 || unlocks->isInvisibleNote(record.id)) &&
                !isFirstChartUnlocked(record.id))
                continue;
            if (unlocks->isInvisibleNote(record.id + 4)) {
                // The chart is removed from a copy, since the record itself belongs to the table
                // and is shared with other entries. For song 67290 the chart asked about is 67294.
                MusicData music = record;
                dropLastSlot(music);
                addSong(std::move(music), false);
            } else {
                // The entry shares the table's record: no copy of every song on each visit.
                songs.push_back(MusicSelectListData::create(master->share(record)));
            }
        }
    }

    infoPanel = MusicListInfo::create();
    if (!infoPanel) return;
    LayoutUtil::ApplyPosition(infoPanel, LayoutPositionType::RightBottom, {-210, 70});
    addChild(infoPanel, 5);

    const float screenHeight = LayoutUtil::getScreenSize().height;
    GlobalVariables* selection = GlobalVariables::getInstance();
    // The list is placed at the middle of the left edge, so its limits lie half a screen above and
    // below: 360 and -360 on a screen 720 high.
    musicList = MusicSelectMusicList::create(songs, screenHeight * 0.5f, screenHeight * -0.5f,
                                             selection->getSelectedMusicId(), decideButton,
                                             infoPanel, [this](int total) {
                                                 // The coin counter is made later, in
                                                 // _buildTopButtons(), so a total reported before
                                                 // then has nowhere to go and is dropped.
                                                 if (coinCounter) coinCounter->updateCoin(total);
                                             });
    if (!musicList) return;
    LayoutUtil::ApplyPosition(musicList, LayoutPositionType::LeftMiddle, {260, 0});
    musicList->setVisible(musicMode);
    addChild(musicList, 1);

    // The course list is built in the stage modes and with no courses as well, because init()
    // fails without it and changeMode() relies on both lists.
    MusicSelectList::Entries courses;
    for (const CourseData& course : MasterCourse::getInstance()->getAll())
        courses.push_back(MusicSelectListData::create(course));
    courseList =
        MusicSelectCourseList::create(courses, screenHeight * 0.5f, screenHeight * -0.5f,
                                      selection->getSelectedCourseId(), decideButton, infoPanel);
    if (!courseList) return;
    LayoutUtil::ApplyPosition(courseList, LayoutPositionType::LeftMiddle, {260, 0});
    courseList->setVisible(!musicMode);
    addChild(courseList, 1);
}

void MusicSelectScene::_buildTopButtons() {
    optionButton = vexelLib::Button::create("music_select_option_button.png", "", true);
    optionButton->setScale(0.8f);
    LayoutUtil::ApplyPosition(optionButton, LayoutPositionType::RightTop, {-45, -40});
    // The option layer is made anew on each tap, unlike the filter popup, which is built once and
    // reopened.
    optionButton->setOnTouchEnd([] {
        if (OptionLayer* options = OptionLayer::create()) options->open(true);
    });
    addChild(optionButton, 3);

    if (TouchEffectNode* effect = TouchEffectNode::create()) addChild(effect, 22);

    coinCounter = MusicListCoin::create();
    if (coinCounter) {
        LayoutUtil::ApplyPosition(coinCounter, LayoutPositionType::RightTop, {-210, -35});
        addChild(coinCounter, 7);
    }

    GlobalVariables* selection = GlobalVariables::getInstance();
    // The pictures must follow the order of SortType, because the toggle's number is cast to and
    // from that enum. Passing the stored type makes the toggle agree with the sorting already in
    // force.
    sortToggle = vexelLib::SequentialToggleButton::create(
        "music_select_sort_button.png", "music_select_sort_button_on.png",
        {"music_select_sort_default.png", "music_select_sort_music.png",
         "music_select_sort_artist.png"},
        {0, 0}, static_cast<int32_t>(selection->getSortType()));
    if (sortToggle) {
        LayoutUtil::ApplyPosition(sortToggle, LayoutPositionType::LeftBottom, {130, 50});
        sortToggle->setOnChanged([this](int32_t value) {
            // fadeAndApplyFilter() takes no argument, so the new sort type has to be stored before
            // the call.
            GlobalVariables::getInstance()->setSortType(static_cast<SortType>(value));
            musicList->fadeAndApplyFilter();
        });
        sortToggle->setVisible(musicMode && stageMode == Normal);
        addChild(sortToggle, 2);
    }
}

vexelLib::PopupBase* MusicSelectScene::_createFilterPopup() {
    MusicFilterLayer* popup = MusicFilterLayer::create();
    // The flag passed by the popup is ignored: however it was closed, the song list is filtered
    // again.
    if (popup) popup->setOnClose([this](bool) { _onFilterPopupClosed(); });
    return popup;
}

void MusicSelectScene::_onFilterPopupClosed() { musicList->fadeAndApplyFilter(); }

engine::Node* MusicSelectScene::_createCourseCategorySelect() {
    CourseCategorySelect* carousel = CourseCategorySelect::create();
    if (carousel) {
        carousel->setOnChanged([this](CourseCategoryData* category) {
            // A null category is skipped, so the stored category keeps its last value.
            if (category) _onCourseCategoryChanged(category->categoryType);
        });
    }
    return carousel;
}

void MusicSelectScene::_onCourseCategoryChanged(CourseCategoryData::CategoryType type) {
    // Returning before the store means that a change reported in song mode leaves the saved
    // category untouched as well as the list.
    if (musicMode) return;
    GlobalVariables::getInstance()->setCourseFilterCategoryType(type);
    courseList->fadeAndApplyFilter();
}

void MusicSelectScene::_showAdOrReview() {
    // A pending review request goes first. The advertisement is then skipped with isShowAd still
    // set, so it waits for a later visit.
    if (!isShowQuestionnaire && isShowAd) {
        vexelLib::AdmobManager* ads = vexelLib::AdmobManager::getInstance();
        if (ads->isAvailableInterstitial()) {
            vexelLib::Logger::log("show interstitial ad");
            ads->showInterstitial();
            UserData::getInstance()->resetAdCount();
        } else {
            vexelLib::Logger::log("load interstitial ad");
            ads->loadInterstitial();
        }
        // The request is dropped even when no advertisement was ready. In that case the visit only
        // starts loading one, and the count, which is reset after showing, keeps its value.
        isShowAd = false;
    }
    if (isShowQuestionnaire) {
        PrivateKVS::getInstance()->setShowQuestionnaire(true);
        isShowQuestionnaire = false;
        vexelLib::SystemUtility::requestReview();
    }
}

void MusicSelectScene::onEnter() {
    engine::Scene::onEnter();
    vexelLib::Logger::log("MusicSelectScene::onEnter");
    vexelLib::AudioManager::getInstance()->updateVolume();
    // Nothing in this class turns multi-touch back on, so a scene that needs it has to do so
    // itself.
    vexelLib::SystemUtility::setMultiTouchEnable(false);
}

void MusicSelectScene::update(float dt) {
    elapsedTime += dt;
    // The offset grows by 0.2 a second, so the texture moves by its whole width every 5 seconds.
    if (wave) wave->setUV(elapsedTime * 0.2f, 0);
    if (MusicSelectList* list = getActiveList()) list->update(dt);
}

MusicSelectList* MusicSelectScene::getActiveList() const {
    // The casts give both branches the common base type that the conditional operator needs.
    return musicMode ? static_cast<MusicSelectList*>(musicList)
                     : static_cast<MusicSelectList*>(courseList);
}

void MusicSelectScene::_fadeOutNode(engine::Node* node) {
    // Some widgets are optional and may be null, so changeMode() can pass its nodes without
    // testing them.
    if (!node) return;
    vexelLib::Tween::single(MODE_FADE_DURATION)->alpha(0.0f)->hideAtLast()->play(node, 0.0f);
}

void MusicSelectScene::_fadeInNode(engine::Node* node) {
    if (!node) return;
    // _fadeOutNode() leaves a node invisible, so visibility has to be restored at the start;
    // otherwise the alpha would rise on a node that is not drawn.
    vexelLib::Tween::single(MODE_FADE_DURATION)->_visible(true)->alpha(1.0f)->play(node, 0.0f);
}

void MusicSelectScene::changeMode(bool toMusicMode) {
    // The mode flips at once, before any fade. From here on getActiveList(), and with it touches
    // and update(), refers to the entering list, although that list is enabled only when the
    // leaving one has faded out.
    musicMode = toMusicMode;
    MusicSelectList* leaving = musicMode ? static_cast<MusicSelectList*>(courseList)
                                         : static_cast<MusicSelectList*>(musicList);
    MusicSelectList* entering = getActiveList();
    std::vector<engine::Node*> songNodes{stageTitle, filterButton, sortToggle};
    std::vector<engine::Node*> courseNodes{courseTitle, courseCategorySelect};
    const std::vector<engine::Node*>& hide = musicMode ? courseNodes : songNodes;
    const std::vector<engine::Node*> show = musicMode ? songNodes : courseNodes;
    for (engine::Node* node : hide) _fadeOutNode(node);
    // The info panel serves both modes, so it is only made transparent, not hidden, and the
    // callback below brings it back by alpha alone.
    vexelLib::Tween::single(MODE_FADE_DURATION)->alpha(0.0f)->play(infoPanel, 0.0f);

    // The callback can run after this function has returned, so it captures the pointers and the
    // node list by value.
    leaving->fadeOut([this, leaving, entering, show] {
        leaving->disable();
        // The leaving list lets go of the shared scroll bar before the entering list takes it, so
        // the two do not drive it together.
        leaving->detachScrollBar();
        entering->enable();
        entering->attachScrollBar(scrollBar);
        entering->fadeIn({});
        for (engine::Node* node : show) _fadeInNode(node);
        vexelLib::Tween::single(MODE_FADE_DURATION)->alpha(1.0f)->play(infoPanel, 0.0f);
    });
}

void MusicSelectScene::showNewsLayer() {
    UserData* user = UserData::getInstance();
    const int lastRead = user->getReadNotificationId();
    const NotificationData* newest = nullptr;
    // This local copy must live until setData() has been called, because newest points into it.
    const std::vector<NotificationData> notifications = MasterNotification::getInstance()->getAll();
    for (const NotificationData& notification : notifications)
        if (notification.id > 0 && (!newest || notification.id > newest->id))
            newest = &notification;
    // Each way out leads to the unlock notice: directly when there is no news or no window could
    // be made, otherwise when the window closes.
    if (!newest || newest->id <= lastRead) {
        showSecretNotificationWindow();
        return;
    }
    user->setReadNotificationId(newest->id);
    NewsPopup* news = NewsPopup::create();
    if (!news) {
        showSecretNotificationWindow();
        return;
    }
    news->setData(*newest);
    news->setOnClosed([this] { showSecretNotificationWindow(); });
    addChild(news, POPUP_Z_ORDER);
    news->open(false);
}

std::vector<std::string> MusicSelectScene::collectUnlockMessages() {
    UnlockManager* unlocks = UnlockManager::getInstance();
    // Both lists are copied before the manager's own are cleared, so the loops below still have
    // the ids while each unlock is announced once.
    const std::vector<int> charts = unlocks->getNewUnlockedNoteIdList();
    const std::vector<int> courses = unlocks->getNewUnlockedCourseIdList();
    unlocks->clearNewUnlockedList();
    const std::string suffix = "\n" + MasterText::getText(TextId::Unlocked);

    std::vector<std::string> messages;
    for (int chartId : charts) {
        const MusicData music = MusicUtils::getMusicData(chartId);
        // The last decimal digit of a chart id is its index: 67304 gives 4 and 67300 gives 0.
        const int index = chartId % 10;
        std::string line = music.name;
        // An ordinary song's first chart stands for the song itself and is announced by title
        // alone. A chaos chart is looked up even at index 0.
        if (music.chaos)
            line += difficultySuffix(index + CHAOS_DIFFICULTY_OFFSET);
        else if (index != 0)
            line += difficultySuffix(index);
        messages.push_back(line + suffix);
    }
    for (int courseId : courses) {
        const CourseData course = MasterCourse::getInstance()->get(courseId);
        messages.push_back(course.sub_name + " " + course.name + suffix);
    }
    // An id of 0 means there is nothing to announce. The special song gets its bare title, while
    // the hidden song below also gets a difficulty if it is a chaos song.
    if (const int special = SpecialUtils::getUnlockedMusicId(); special != 0)
        messages.push_back(MusicUtils::getMusicData(special).name + suffix);
    if (const int unknown = UnknownUtils::getUnlockedMusicId(); unknown != 0) {
        const MusicData music = MusicUtils::getMusicData(unknown);
        std::string line = music.name;
        if (music.chaos) line += difficultySuffix(unknown % 10 + CHAOS_DIFFICULTY_OFFSET);
        messages.push_back(line + suffix);
    }
    return messages;
}

void MusicSelectScene::showSecretNotificationWindow() {
    // The test comes before collecting, because collecting empties the manager's lists. Unlocks
    // met during a stage visit thus stay there for a later normal one.
    if (stageMode != Normal) return;
    const std::vector<std::string> messages = collectUnlockMessages();
    if (messages.empty()) return;
    SecretNotificationPopup* notice = SecretNotificationPopup::create();
    if (!notice) return;
    addChild(notice, POPUP_Z_ORDER);
    notice->setMessageList(messages);
    notice->show();
}

void MusicSelectScene::showQuestionnaireLayer() {
    // init() has already handled and reset this flag through _showAdOrReview(), so a later call
    // asks for a review only if the flag was set again in the meantime.
    if (isShowQuestionnaire) {
        PrivateKVS::getInstance()->setShowQuestionnaire(true);
        isShowQuestionnaire = false;
        vexelLib::SystemUtility::requestReview();
    }
    showNewsLayer();
}

void MusicSelectScene::playUnknownSequence() {
    // Touch listeners are dropped before the cut-in begins and once more when it ends, which also
    // covers any registered in between.
    vexelLib::TouchUtil::removeAllEventListener();
    const engine::Vec2 centre = LayoutUtil::getScreenCenterPosition();
    engine::Sprite* band =
        LayoutUtil::createSprite(this, "music_play_result_cutin_bg.png", centre, {0.5f, 0.5f}, 23);
    engine::Sprite* text = LayoutUtil::createSprite(this, "music_play_result_cutin_unknown.png",
                                                    centre, {0.5f, 0.5f}, 23);
    // This must be stored before the next scene is created: with no special stage open, its init()
    // picks the hidden-song stage because this id is above 0.
    UnknownUtils::setOpenedUnknownMusicId(UNKNOWN_MUSIC_ID);

    using vexelLib::Tween;
    // Calls with a leading underscore set the starting value, the plain ones the target. The band
    // opens as a thin strip in 0.3 seconds, waits 0.3 and widens to full height in 0.5, so it is
    // complete after about 1.1 seconds.
    auto bandOpen = Tween::single(0.3f);
    bandOpen->_visible(true)
        ->_alpha(0)
        ->_scaleXY(0, 0.2f)
        ->alpha(1)
        ->scaleXY(480, 0.2f)
        ->easeSineOut();
    auto bandWiden = Tween::single(0.5f);
    bandWiden->delay(0.3f)->scaleXY(480, 1)->easeSineOut();
    Tween::serial({bandOpen.get(), bandWiden.get()})->play(band, 0.0f);

    // The text starts at 0.8 seconds, while the band is still widening, and is fully shown at
    // about 1.3.
    auto textIn = Tween::single(0.5f);
    textIn->delay(0.8f)
        ->_visible(true)
        ->_alpha(0)
        ->_scaleX(0.5f)
        ->alpha(1)
        ->scaleXY(1, 1)
        ->easeSineOut();
    // This tween changes no property and serves as a pause: the callback comes at about 1.3 + 1.0
    // + 0.5 = 2.8 seconds. It captures nothing and reaches all it needs through the singletons.
    auto textHold = Tween::single(0.5f);
    textHold->delay(1.0f)->onComplete([] {
        engine::Director* director = engine::Director::getInstance();
        director->getEventDispatcher()->removeEventListenersForType(
            engine::EventListener::Type::TOUCH_ONE_BY_ONE);
        if (engine::Scene* running = director->getRunningScene()) running->unscheduleUpdate();
        vexelLib::AudioManager::getInstance()->stopBgm();
        vexelLib::PreviewManager* previews = vexelLib::PreviewManager::getInstance();
        previews->unload();
        // Disabled before the next scene is created, so any preview requested while that scene is
        // being built is dropped by PreviewManager::play().
        previews->setEnable(false);
        if (MusicSelectScene* next = MusicSelectScene::createScene())
            director->replaceScene(engine::TransitionFade::create(0.5f, next));
    });
    Tween::serial({textIn.get(), textHold.get()})->play(text, 0.0f);
}

}  // namespace murex
