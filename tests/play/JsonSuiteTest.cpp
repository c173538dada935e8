/*
 * Feeds JSON texts that are not charts to NoteInfo, plain and mirrored, and expects each to be
 * refused with a reason, no notes and an unchanged count of live allocations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "play/notes/NoteInfo.h"
#include "tests/play/AllocationCounter.h"
#include "tests/play/ChartTestUtil.h"

using murex::NoteInfo;

namespace {

// The public JSON parsing suite (see tests/play/json-test-suite/README.md): valid, invalid
// and implementation-defined texts, none of them a chart.
const char* const SUITE_DIR = GAME_SOURCE_DIR "/tests/play/json-test-suite/test_parsing";

TEST(JsonSuiteTest, EveryCaseIsRejectedWithAReasonAndNothingLeft) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(SUITE_DIR)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps failures in the same order from run to run.
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 318u) << "the suite is expected whole in " << SUITE_DIR;

    for (const auto& file : files) {
        // Read before the first count, so the text's own memory is in both counts.
        const std::string text = readFile(file.string());
        for (const bool mirror : {false, true}) {
            NoteInfo::Options options;
            options.mirror = mirror;
            const int64_t before = allocation_counter::live();
            bool valid = true;
            bool reasonGiven = false;
            size_t notes = 0;
            {
                // The inner block destroys info before the second count. Its results leave as
                // plain values, which hold no heap memory.
                NoteInfo info(text, options);
                valid = info.isValid();
                reasonGiven = !info.getError().empty();
                notes = info.getNotes().size();
            }
            // Counted before the checks, whose messages may allocate.
            const int64_t after = allocation_counter::live();
            EXPECT_FALSE(valid) << file.filename();
            EXPECT_TRUE(reasonGiven) << file.filename();
            EXPECT_EQ(notes, 0u) << file.filename();
            EXPECT_EQ(after, before) << file.filename();
        }
    }
}

}  // namespace
