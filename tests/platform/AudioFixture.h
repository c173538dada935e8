/*
 * Gives each test a running audio kit whose package root is a new temp folder, and takes both away
 * afterwards. A test writes silent audio or text into that folder, loads it by package path or by
 * the full path from path(), and moves time with step(), so no test waits on the real clock.
 * Set-up clears the kit's log last, so logOf() counts only what came after it.
 */
#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioKit.h"
#include "platform/engine/base/VirtualClock.h"

// A fresh kit per test, a temp package folder for fixture files, and frame stepping on
// the virtual clock.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "audio-XXXXXX").string();
        // mkdtemp writes the unique name over the X characters, so it needs a writable buffer, and
        // _dir is copied only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        engine::VirtualClock::reset();
        // These settings belong to no object and could outlast a test that stopped early at an
        // ASSERT, so they are put back before the kit starts.
        engine::AudioKitControl::setAssetResolver({});
        engine::AudioKitControl::setPackageRoot(_dir);
        engine::AudioKitControl::setPositionBlockMs(0.0);
        ASSERT_TRUE(CkInit(nullptr));
        engine::AudioKitControl::clearLog();
    }

    void TearDown() override {
        CkShutdown();
        // With an error code, a failed delete does not throw and cannot fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }

    std::string path(const std::string& name) const { return _dir + "/" + name; }

    // Silence of the given length; 1000 Hz WAV gives lengths exact to the millisecond.
    void writeWav(const std::string& name, int frames, int sampleRate = 1000) {
        _writeAudio(name, SF_FORMAT_WAV | SF_FORMAT_PCM_16, frames, sampleRate);
    }
    // Length in ms is frames * 1000 / sampleRate: 4410 frames at 44100 Hz are 100 ms.
    void writeOgg(const std::string& name, int frames, int sampleRate = 44100) {
        _writeAudio(name, SF_FORMAT_OGG | SF_FORMAT_VORBIS, frames, sampleRate);
    }
    void writeText(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a test loads it.
        std::ofstream(path(name), std::ios::binary) << text;
    }

    // One frame: the clock moves on, then the kit updates.
    static void step(double ms) {
        // The clock counts in seconds: step(50) adds 0.05.
        engine::VirtualClock::advance(ms / 1000.0);
        CkUpdate();
    }

    static std::vector<engine::AudioLogEntry> logOf(engine::AudioLogEntry::Event event) {
        std::vector<engine::AudioLogEntry> found;
        for (const auto& entry : engine::AudioKitControl::log()) {
            if (entry.event == event) found.push_back(entry);
        }
        return found;
    }

private:
    void _writeAudio(const std::string& name, int format, int frames, int sampleRate) {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        SF_INFO info = {};
        info.samplerate = sampleRate;
        info.channels = 1;
        info.format = format;
        SNDFILE* file = sf_open(path(name).c_str(), SFM_WRITE, &info);
        // A failed open leaves no handle, so the error is asked for with null. The ASSERT leaves
        // only this helper; the calling test runs on.
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        std::vector<short> silence(static_cast<size_t>(frames), 0);
        // The file is mono, so samples and frames are the same count. Zero frames leave a file
        // with no samples.
        EXPECT_EQ(sf_write_short(file, silence.data(), frames), frames);
        sf_close(file);
    }

    std::string _dir;
};
