#pragma once

// The song-selection popups' world: the demo pack as the shell sets it up, a player
// database in a fresh temp folder, the song-selection scene running, and the audio kit
// updated once per frame before anything else, as the application's own update does.

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "platform/engine/base/Scheduler.h"
#include "platform/engine/files/UserDefault.h"
#include "select/scene/MusicSelectScene.h"
#include "select/scene/PreviewManager.h"
#include "tests/library/TempDir.h"
#include "tests/library/WidgetFixture.h"
#include "tests/support/DataLayerReset.h"
#include "tests/support/SqliteFiles.h"

namespace selecttest {

// Runs SQL on a database file (created when missing); false with the message printed.
inline bool runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) ADD_FAILURE() << "fixture SQL failed: " << message;
    sqlite3_free(message);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

using testsupport::cell;

class PopupTest : public libtest::WidgetTest {
public:
    void SetUp() override {
        libtest::WidgetTest::SetUp();
        std::filesystem::create_directories(packPath());
        std::filesystem::create_directories(writablePath());
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // A fixture's own master database, when it writes one, is found first.
        files->setSearchPaths({packPath(), GAME_DATA_DIR});
        files->setWritablePath(writablePath());
        engine::UserDefault::getInstance()->reopenForTest();
        testsupport::dropDataLayer();
        vexelLib::PreviewManager::resetForTests();
        director->getScheduler()->scheduleUpdate(&audioTicker, 0, false, [](float) { CkUpdate(); });
        setEnglish(true);
        // The player has read the demo's news (its newest is 30) unless a test says
        // otherwise: the news popup would take every touch of the scene.
        murex::UserData::getInstance()->setReadNotificationId(30);
    }
    void TearDown() override {
        director->getScheduler()->unscheduleUpdate(&audioTicker);
        // The popups' own frame interval must not leak into the next test.
        director->setAnimationInterval(libtest::FRAME);
        libtest::WidgetTest::TearDown();
        vexelLib::PreviewManager::resetForTests();
        testsupport::dropDataLayer();
        engine::FileUtils::getInstance()->resetForTest();
        engine::UserDefault::getInstance()->reopenForTest();
    }

    std::string packPath() const { return temp.str() + "pack/"; }
    std::string writablePath() const { return temp.str() + "w/"; }
    std::string playerPath() const { return writablePath() + "data.db"; }

    static void setEnglish(bool english) {
        if (english)
            murex::UserData::getInstance()->setEnglish();
        else
            murex::UserData::getInstance()->setJapanese();
    }

    // The player database, written before the game first reads it: the seed's tables plus
    // the given rows.
    void writePlayer(const std::string& sql) {
        ASSERT_TRUE(runSql(playerPath(),
                           readFile(std::string(GAME_SOURCE_DIR) + "/demo/sql/data.sql") + sql));
    }
    // A copy of the demo master database with the given changes, used instead of it.
    void writeMaster(const std::string& sql) {
        std::filesystem::copy_file(std::string(GAME_DATA_DIR) + "/master.db",
                                   packPath() + "master.db",
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(runSql(packPath() + "master.db", sql));
    }
    // A stored setting as the player database file holds it.
    std::string stored(const std::string& key) const {
        return cell(playerPath(), "SELECT value FROM kvs WHERE id = '" + key + "'");
    }
    // A question to the demo master database itself.
    static std::string master(const std::string& sql) {
        return cell(std::string(GAME_DATA_DIR) + "/master.db", sql);
    }

    // Runs the song-selection scene in place of the fixture's plain scene.
    murex::MusicSelectScene* enterSongSelection() {
        murex::MusicSelectScene* selection = murex::MusicSelectScene::createScene();
        director->replaceScene(selection);
        director->runFrame();
        scene = selection;
        return selection;
    }

    // Taps at a point given relative to the screen's centre, as the popups lay out.
    void tapAt(float x, float y) { tap(480 + x, 270 + y); }
    void dragAt(float fromX, float fromY, float toX, float toY) {
        began(1, 480 + fromX, 270 + fromY);
        moved(1, 480 + toX, 270 + toY);
        ended(1, 480 + toX, 270 + toY);
    }
    // Frames for the given time at the current frame interval.
    void wait(double s) {
        const double interval = director->getAnimationInterval();
        frames(static_cast<int>(s / interval + 0.5));
    }

    static std::string readFile(const std::string& path) {
        std::string out;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
            std::fclose(f);
        }
        return out;
    }

    libtest::TempDir temp;
    int audioTicker = 0;
};

}  // namespace selecttest

namespace selecttest {

// The children of the node of type T, in order.
template <class T>
std::vector<T*> childrenOfType(engine::Node* node) {
    std::vector<T*> found;
    for (engine::Node* child : node->getChildren())
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    return found;
}

}  // namespace selecttest
