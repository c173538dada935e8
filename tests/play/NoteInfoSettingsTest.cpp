/*
 * Checks that a NoteInfo built from the text alone parses as one that is given the stored mirror
 * and hi-speed as options. The writable folder and search path are set before PrivateKVS is first
 * used here, so the settings go to a fresh folder. Four combinations are compared, and the last
 * checks show that the chart reacts to both settings, without which equal results would prove
 * nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/tables/PrivateKVS.h"
#include "platform/engine/files/FileUtils.h"
#include "play/notes/NoteInfo.h"
#include "tests/play/ChartTestUtil.h"

using murex::NoteInfo;
using murex::PrivateKVS;

namespace {

// Positions in note order: mirroring changes the values and hi-speed the length, so comparing two
// lists covers both settings.
std::vector<float> positionsOf(const NoteInfo& info) {
    std::vector<float> positions;
    for (const murex::Note* n : info.getNotes()) positions.push_back(n->getPosition());
    return positions;
}

// The one-argument parse reads the player's mirror and hi-speed from the settings table
// of the real player database (seeded from the demo pack into a fresh writable folder).
TEST(NoteInfoSettingsTest, TheSettingsOfTheMomentDecideMirrorAndMiddlePoints) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path writable =
        fs::temp_directory_path() / ("noteinfo-settings-" + std::to_string(::getpid()));
    fs::remove_all(writable);
    fs::create_directories(writable);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(writable.string());
    files->setSearchPaths({GAME_DATA_DIR});

    const std::string text = readFile(std::string(GAME_SOURCE_DIR) + "/demo/charts/showcase.json");
    for (const bool mirror : {false, true}) {
        for (const float hiSpeed : {1.0f, 8.0f}) {
            PrivateKVS::getInstance()->setMirror(mirror);
            PrivateKVS::getInstance()->setHiSpeed(hiSpeed);
            // Has to come after both setters, since the settings are read during this parse.
            NoteInfo fromSettings(text);
            NoteInfo explicitly(text, NoteInfo::Options{mirror, hiSpeed});
            ASSERT_TRUE(fromSettings.isValid()) << fromSettings.getError();
            TakenNotes a(fromSettings), b(explicitly);
            EXPECT_EQ(positionsOf(fromSettings), positionsOf(explicitly))
                << "mirror " << mirror << ", hi-speed " << hiSpeed;
        }
    }
    NoteInfo plain(text, NoteInfo::Options{false, 1.0f}),
        mirrored(text, NoteInfo::Options{true, 1.0f});
    TakenNotes c(plain), d(mirrored);
    EXPECT_NE(positionsOf(plain), positionsOf(mirrored)) << "the fixture shows the mirror";
    NoteInfo slow(text, NoteInfo::Options{false, 1.0f}), fast(text, NoteInfo::Options{false, 8.0f});
    TakenNotes e(slow), f(fast);
    // A higher hi-speed makes more chain middle points, so the counts must differ.
    EXPECT_NE(slow.getNotes().size(), fast.getNotes().size()) << "the fixture shows hi-speed";
    fs::remove_all(writable);
}

}  // namespace
