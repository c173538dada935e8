/*
 * Gives each song-selection test its own data state and lets it read or change the database files
 * directly with SQL. Set-up drops loaded data, moves the writable path to a temporary folder, and
 * only then opens the player database, so the file is created in that folder.
 */
#include "tests/select/SelectTestSupport.h"

#include <filesystem>

#include "data/DataManager.h"
#include "platform/audio/AudioKit.h"
#include "platform/engine/base/Device.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/files/UserDefault.h"
#include "tests/data/DataTestSupport.h"
#include "tests/data/PlayerTestSupport.h"
#include "tests/support/DataLayerReset.h"

namespace selecttest {

void SelectTest::SetUp() {
    testsupport::dropDataLayer();
    libtest::WidgetTest::SetUp();
    engine::Device::setLanguageCode("en");
    engine::FileUtils::getInstance()->setWritablePath(writable.str());
    engine::UserDefault::getInstance()->reopenForTest();
    // Seeded from the pack, so that tests can read the file from the start.
    vexelLib::DataManager::getPrivateDataManager()->open();
}

void SelectTest::TearDown() {
    testsupport::dropDataLayer();
    libtest::WidgetTest::TearDown();
}

std::string SelectTest::cell(const std::string& sql) const {
    return playertest::cell(playerPath(), sql);
}

void SelectTest::writePlayer(const std::string& sql) const {
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(datatest::runSql(sql, playerPath()));
}

void SelectTest::useMasterWith(const std::string& sql) {
    const std::string path = pack.str() + "master.db";
    // Copying anew each time means that a second call starts from the demo data again, without the
    // SQL of the first.
    std::filesystem::copy_file(std::string(GAME_DATA_DIR) + "/master.db", path,
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(datatest::runSql(sql, path));
    // Data managers already created are discarded, so that the next access looks the file up on
    // the new search paths. Files other than the copy are still found in GAME_DATA_DIR.
    vexelLib::DataManager::resetInstancesForTest();
    engine::FileUtils::getInstance()->setSearchPaths({pack.path(), GAME_DATA_DIR});
}

std::vector<std::string> SelectTest::sounds() {
    std::vector<std::string> names;
    for (const engine::AudioLogEntry& e : engine::AudioKitControl::log())
        if (e.event == engine::AudioLogEntry::Event::Play) names.push_back(e.name);
    engine::AudioKitControl::clearLog();
    return names;
}

}  // namespace selecttest
