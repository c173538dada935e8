// The song-selection popups on a running scene of the demo pack, driven by touches
// injected through the view and by the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/UnlockManager.h"
#include "data/UserData.h"
#include "data/WriteThrough.h"
#include "data/tables/MasterMusic.h"
#include "data/tables/MasterNotification.h"
#include "data/tables/PrivateKVS.h"
#include "data/tables/PrivateScore.h"
#include "library/CustomLabel.h"
#include "library/HostClasses.h"
#include "library/LayoutUtil.h"
#include "library/TouchUtil.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UrlOpener.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/jni/JavaSide.h"
#include "select/entries/MusicSelectListData.h"
#include "select/popups/MusicListQuestionnairePopup.h"
#include "select/popups/MusicSelectSecretUnlockConditionPopup.h"
#include "select/popups/MusicSelectUnlockPopup.h"
#include "select/popups/NewsPopup.h"
#include "select/widgets/MusicSelectSortButton.h"
#include "tests/select/SelectTestSupport.h"

using namespace murex;

namespace {

// Screen centre: the content node of an open popup.
constexpr float CX = 480, CY = 270;

// Popups here are judged by what they show, the sounds they make, the database rows and whether
// they are still children of the scene. Each call of sounds() hands over what was played since the
// last one, so a bare call before a tap throws earlier sounds away.
class PopupsTest : public selecttest::SelectTest {
public:
    void SetUp() override {
        selecttest::SelectTest::SetUp();
        UserData::getInstance()->setEnglish();
    }
    // Opens the popup on the running scene and lets the slide finish.
    template <class P>
    P* opened(P* popup) {
        // Nothing is added to the scene here: the popups passed in get there without it, whereas
        // the tests for news and notices add theirs by hand. The 0.6 s outlast the slide, so a tap
        // that follows meets resting buttons.
        EXPECT_NE(popup, nullptr);
        popup->open(true);
        seconds(0.6);
        return popup;
    }
    // By address only: a removed popup is already freed.
    bool onScene(const void* node) {
        for (engine::Node* child : scene->getChildren())
            if (child == node) return true;
        return false;
    }
};

TEST_F(PopupsTest, CoinUnlockWritesTheFlagAndTheCoins) {
    // The player starts with no coins: 1000 minus the price of 150 must leave 850.
    PrivateKVS::getInstance()->addCoin(1000);
    auto sakamichi = MusicSelectListData::create(MasterMusic::getInstance()->get(1070));
    ASSERT_FALSE(sakamichi->isUnlocked(2));
    const int price = sakamichi->getRequiredPoint(2);

    // What the opener does on YES: spend, then write the chart's mark through.
    MusicSelectUnlockPopup* popup = MusicSelectUnlockPopup::create();
    popup->setCoin(price);
    int noes = 0;
    popup->setOnYesCallback([&] {
        PrivateKVS::getInstance()->addCoin(-price);
        // The stored record is read first and only its mark changed, so that a score already there
        // survives the write. The id is set as well, as it says which chart the record belongs to.
        ScoreData record = PrivateScore::getInstance()->get(1072);
        record.note_id = 1072;
        record.unlocked = true;
        writeThrough(*PrivateScore::getInstance(), record);
    });
    popup->setOnNoCallback([&] { ++noes; });
    opened(popup);
    EXPECT_EQ(popup->getCoinLabel()->getString(), "150");
    sounds();
    tap(CX - 125, CY - 70);  // YES
    EXPECT_EQ(sounds(), std::vector<std::string>{"unlock"}) << "no click, the unlock sound";
    EXPECT_EQ(cell("SELECT value FROM kvs WHERE id = 'coin'"), "850");
    EXPECT_EQ(cell("SELECT unlocked FROM score WHERE note_id = 1072"), "1");
    // The same list entry said locked before the popup opened, so it looks up the mark anew and
    // keeps no copy from its creation.
    EXPECT_TRUE(sakamichi->isUnlocked(2));
    EXPECT_EQ(noes, 0);
    seconds(0.6);
    EXPECT_FALSE(onScene(popup)) << "closed and removed";
}

TEST_F(PopupsTest, UnlockPopupNoAndPriceScale) {
    MusicSelectUnlockPopup* popup = MusicSelectUnlockPopup::create();
    // 999 and 1000 are the two sides of the step: the price label goes down to 0.9 at four digits.
    for (const auto& [price, scale] :
         std::vector<std::pair<int, float>>{{999, 1.0f}, {1000, 0.9f}}) {
        popup->setCoin(price);
        EXPECT_FLOAT_EQ(popup->getCoinLabel()->getScale(), scale) << price;
    }
    int noes = 0;
    popup->setOnNoCallback([&] { ++noes; });
    opened(popup);
    sounds();
    tap(CX + 125, CY - 70);  // NO
    EXPECT_EQ(noes, 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"click"});
    seconds(0.6);
    EXPECT_FALSE(onScene(popup));

    // Neither callback is set; YES must still play its sound and close the popup. Opening makes no
    // sound of its own, or the exact list would not match without a bare sounds() before the tap.
    MusicSelectUnlockPopup* bare = opened(MusicSelectUnlockPopup::create());
    tap(CX - 125, CY - 70);  // YES without a callback
    EXPECT_EQ(sounds(), std::vector<std::string>{"unlock"});
    seconds(0.6);
    EXPECT_FALSE(onScene(bare));
}

TEST_F(PopupsTest, ConditionRowsForOneTwoAndManyConditions) {
    // Chart 1013 already has one condition in the demo data. These three make four, and the popup
    // lists only the first three.
    useMasterWith(
        "INSERT INTO unlock(id,note_id,music_range,music_param1,note_range,note_param1,"
        "note_param2,status_type,status_param1,count,text,text_en,type,invisible,required_id)"
        " VALUES(91,1013,1,'1000',1,0,0,3,2,1,'a','Clear First Light EASY',0,0,0),"
        " (92,1013,1,'1000',1,1,1,3,2,1,'b','Clear First Light NORMAL',0,0,0),"
        " (93,1013,1,'1000',1,2,2,3,2,1,'c','Fourth, not listed',0,0,0);");
    // Marks chart 1000 as cleared, which fulfils condition 91 alone among those listed; it is why
    // the middle row of 1013 expects true.
    ScoreData easy;
    easy.note_id = 1000;
    easy.state = 2;
    writeThrough(*PrivateScore::getInstance(), easy);

    // Row heights depend on how many conditions there are: one sits at 40, two at 40 and -70,
    // three at 70, -20 and -110. Chart 1000 has none and shows no row. The vectors of a case run
    // in parallel, one element per visible row.
    const struct {
        int target;
        std::vector<float> ys;
        std::vector<std::string> texts;
        std::vector<bool> satisfied;
    } cases[] = {
        {1004, {40}, {"Score 900000 or more on 5 charts of level 8 to 11"}, {false}},
        {1032,
         {40, -70},
         {"Clear Kaleidoscope Drive EASY", "Hard clear First Light"},
         {false, false}},
        {1013,
         {70, -20, -110},
         {"Clear 3 charts of Glass Garden from EASY to HARD", "Clear First Light EASY",
          "Clear First Light NORMAL"},
         {false, true, false}},
        {1000, {}, {}, {}},
    };
    for (const auto& c : cases) {
        // UnlockManager keeps answers it has worked out, and one from before a change would show
        // the wrong mark.
        UnlockManager::getInstance()->clearSatisfiedCache();
        auto* popup = MusicSelectSecretUnlockConditionPopup::create();
        ASSERT_NE(popup, nullptr);
        popup->setNoteId(c.target);
        opened(popup);
        // Walks over every row the popup has, not only the used ones, so that a leftover would be
        // seen. The continue matters: beyond ys.size() the case's vectors have no element to
        // index.
        for (int k = 0; k < MusicSelectSecretUnlockConditionPopup::ROWS; ++k) {
            const bool shown = k < static_cast<int>(c.ys.size());
            EXPECT_EQ(popup->conditionLabels[k]->isVisible(), shown) << c.target << " row " << k;
            if (!shown) {
                EXPECT_FALSE(popup->satisfiedMarks[k]->isVisible() ||
                             popup->unsatisfiedMarks[k]->isVisible());
                continue;
            }
            EXPECT_EQ(popup->conditionLabels[k]->getString(), c.texts[k]);
            EXPECT_EQ(popup->conditionLabels[k]->getPosition(), engine::Vec2(-300, c.ys[k]));
            EXPECT_EQ(popup->satisfiedMarks[k]->getPosition(), engine::Vec2(270, c.ys[k]));
            EXPECT_EQ(popup->satisfiedMarks[k]->isVisible(), c.satisfied[k]) << c.texts[k];
            EXPECT_EQ(popup->unsatisfiedMarks[k]->isVisible(), !c.satisfied[k]) << c.texts[k];
            // getContentSize() is the width before scaling, so it is multiplied by the scale to
            // get the width on screen. The extra half unit over 520 allows for rounding.
            const float width = popup->conditionLabels[k]->getContentSize().width;
            EXPECT_LE(width * popup->conditionLabels[k]->getScale(), 520.5f) << c.texts[k];
            EXPECT_LE(popup->conditionLabels[k]->getScale(), 0.6f);
        }
        EXPECT_FLOAT_EQ(popup->titleLabel->getScale(), 0.45f) << "English title";
        tap(CX + 320, CY + 130);  // close
        seconds(0.6);
        EXPECT_FALSE(onScene(popup)) << c.target;
    }
}

TEST_F(PopupsTest, LongConditionsShrinkShortOnesStayAtTheirScale) {
    // setNoteId() alone lays the rows out, so neither popup is opened. The scale is the smaller of
    // 0.6 and 520 / width: a text 1040 wide would take 624 at 0.6, so it gets 520 / 1040 = 0.5.
    auto* popup = MusicSelectSecretUnlockConditionPopup::create();
    popup->setNoteId(1032);
    EXPECT_FLOAT_EQ(popup->conditionLabels[0]->getScale(), 0.6f);
    auto* longer = MusicSelectSecretUnlockConditionPopup::create();
    longer->setNoteId(1013);
    const float width = longer->conditionLabels[0]->getContentSize().width;
    ASSERT_GT(width * 0.6f, 520.0f) << "the fixture text is long";
    EXPECT_FLOAT_EQ(longer->conditionLabels[0]->getScale(), 520.0f / width);
    scene->addChild(popup);
    scene->addChild(longer);
}

TEST_F(PopupsTest, NewsShowsTheNotificationAndClosesOnItsButton) {
    const NotificationData news = MasterNotification::getInstance()->get(30);
    NewsPopup* popup = NewsPopup::create();
    popup->setData(news);
    int closed = 0;
    popup->setOnClosed([&] { ++closed; });
    scene->addChild(popup, 1000);
    popup->open(false);
    seconds(0.6);
    EXPECT_EQ(popup->titleLabel->getString(), "Event");
    EXPECT_EQ(popup->bodyLabel->getString(), "The special stage is on!");
    EXPECT_EQ(popup->dateLabel->getString(), "2024-06-01");
    tap(CX, CY);
    EXPECT_EQ(closed, 0) << "the window itself does not close it";
    tap(CX + 420, CY + 165);
    seconds(0.6);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(onScene(popup));

    // A default-constructed notification leaves the body and the date empty; no placeholder is
    // printed.
    NewsPopup* empty = NewsPopup::create();
    empty->setData(NotificationData());
    EXPECT_EQ(empty->bodyLabel->getString(), "");
    EXPECT_EQ(empty->dateLabel->getString(), "");
    scene->addChild(empty);
}

TEST_F(PopupsTest, NoticesShowOneAfterAnotherAndGoAfterTheLast) {
    SecretNotificationPopup* popup = SecretNotificationPopup::create();
    scene->addChild(popup, 1000);
    const std::string wide(40, 'W');  // 40 x 26 = 1040 units at scale 1
    popup->setMessageList({"Hidden Orbit is open!", wide});
    // An empty list does not wipe the messages set before it: both are still shown below.
    popup->setMessageList({});
    popup->show();
    seconds(0.6);
    EXPECT_EQ(popup->messageLabel->getString(), "Hidden Orbit is open!");
    EXPECT_FLOAT_EQ(popup->messageLabel->getScale(), 1.0f);
    EXPECT_EQ(popup->messageLabel->getPosition(), engine::Vec2(0, 10));
    sounds();
    tap(50, 50);  // anywhere
    EXPECT_EQ(sounds(), std::vector<std::string>{"click"});
    // The second message has to appear even though two taps were made, so the swallowed one may
    // not count as a dismissal.
    tap(50, 50);  // during the slide: the guard takes it
    EXPECT_TRUE(sounds().empty());
    seconds(1.2);  // out, and in again with the next message
    EXPECT_EQ(popup->messageLabel->getString(), wide);
    // 1040 units are fitted into 600, a scale of about 0.577; the short message above stays at 1.
    EXPECT_FLOAT_EQ(popup->messageLabel->getContentSize().width * popup->messageLabel->getScale(),
                    600.0f);
    EXPECT_TRUE(onScene(popup));
    tap(900, 500);
    EXPECT_EQ(sounds(), std::vector<std::string>{"click"});
    seconds(0.6);
    EXPECT_FALSE(onScene(popup));
    // The guard count is shared, so each guard taken for a slide must be given back; one left over
    // would go on swallowing touches after the popup is gone.
    EXPECT_EQ(vexelLib::TouchUtil::getTouchGuardCount(), 0);
}

TEST_F(PopupsTest, ReviewRequestButtons) {
    // The button below the centre opens a web address, the left one calls the Java side's store
    // method, and the right one does neither and closes without a click. All three end with the
    // popup removed.
    const struct {
        float x, y;
        bool form, store;
        std::vector<std::string> sounds;
    } cases[] = {
        {CX, CY - 100, true, false, {"click"}},
        {CX - 100, CY + 20, false, true, {"click"}},
        {CX + 100, CY + 20, false, false, {}},
    };
    engine::JavaSide& java = engine::JavaSide::getInstance();
    static int storePages = 0;  // the handler may outlive a failed test
    ASSERT_TRUE(java.registerMethod(vexelLib::SYSTEM_UTILITY_CLASS_NAME, "openPlayStore", "()V",
                                    [](const engine::JavaArgs&) {
                                        ++storePages;
                                        return engine::JavaValue{};
                                    }));
    for (const auto& c : cases) {
        // Both records outlive a pass, so they are emptied to count only what this button does.
        engine::UrlOpener::getInstance()->clear();
        storePages = 0;
        MusicListQuestionnairePopup* popup = opened(MusicListQuestionnairePopup::create());
        sounds();
        tap(c.x, c.y);
        EXPECT_EQ(sounds(), c.sounds) << c.x;
        EXPECT_EQ(engine::UrlOpener::getInstance()->getOpenedUrls().size(), c.form ? 1u : 0u);
        EXPECT_EQ(storePages, c.store ? 1 : 0) << c.x;
        seconds(0.6);
        EXPECT_FALSE(onScene(popup)) << c.x;
    }
    java.unregisterMethod(vexelLib::SYSTEM_UTILITY_CLASS_NAME, "openPlayStore", "()V");
}

TEST_F(PopupsTest, SortPopupClosesAndStays) {
    MusicSelectSortPopup* popup = opened(MusicSelectSortPopup::create());
    // Closing only hides this popup, unlike the ones above, which leave the scene; its pointer can
    // therefore still be used after the slide.
    tap(CX + 410, CY + 210);
    seconds(0.6);
    EXPECT_TRUE(onScene(popup)) << "kept as a hidden child";
    EXPECT_FALSE(popup->isVisible());
}

// Every bitmap font these screens ask for is in the demo pack.
TEST_F(PopupsTest, EveryFontIsInThePack) {
    // fullPathForFilename() gives an empty string for a file it cannot find; streaming the name
    // tells which font is absent.
    for (FontType font :
         {FontType::MiddleOrange, FontType::MiddleRed, FontType::MiddlePurple, FontType::MiddleBlue,
          FontType::MiddleChaos, FontType::SmallOrange, FontType::FillOrange, FontType::FillRed,
          FontType::FillPurple, FontType::FillBlue, FontType::FillChaos, FontType::SmallNumber,
          FontType::GoldNumber, FontType::SmallGoldNumber, FontType::CourseNumber,
          FontType::SystemFont3}) {
        const std::string file = vexelLib::LayoutUtil::bmFontFile(font);
        EXPECT_FALSE(engine::FileUtils::getInstance()->fullPathForFilename(file).empty()) << file;
    }
}

}  // namespace
