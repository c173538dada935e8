// A chart without a counted note: nothing is missed, so its achievement follows the gauge.
#include "data/GlobalVariables.h"
#include "tests/play/ChartTestUtil.h"
#include "tests/play/PlayTestSupport.h"

namespace playtest {
namespace {

using murex::MusicPlayManager;

class NoCountedNoteTest : public PlayTest {};

TEST_F(NoCountedNoteTest, ACourseSongGivesAFullAchievementAndASinglePlayNone) {
    const struct {
        const char* name;
        int courseId;
        float achievement;
    } cases[] = {{"single play: the gauge stays empty", 0, 0.0f},
                 {"course song: the gauge carried over", 1, 100.0f}};
    for (const auto& c : cases) {
        useChart(chart(""));
        murex::GlobalVariables::getInstance()->setSelectedCourseId(c.courseId);
        // The gauge is static and set to half in both cases, so the course id alone decides the
        // result: id 0 ends at 0, id 1 at 100.
        MusicPlayManager::_course_gauge = 0.5f;
        startPlay();
        ASSERT_TRUE(runUntilState(MusicPlayManager::Finished, 5.0)) << c.name;
        EXPECT_EQ(manager->getNoteCount(), 0) << c.name;
        EXPECT_EQ(result.achievement, c.achievement) << c.name;
        // The manager and the scene's children go before the next case calls startPlay again.
        delete manager;
        manager = nullptr;
        scene->removeAllChildren();
    }
    // Both values outlive the test, so they are put back to single play and a full gauge for
    // whatever runs next.
    murex::GlobalVariables::getInstance()->setSelectedCourseId(0);
    MusicPlayManager::_course_gauge = 1.0f;
}

}  // namespace
}  // namespace playtest
