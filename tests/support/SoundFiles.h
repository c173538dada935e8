#pragma once

// Sound files written by the tests.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <string>
#include <vector>

namespace testsupport {

// Silence of the given length as a WAV file at 1000 Hz, so that its length is exact to the
// millisecond.
inline void writeSilence(const std::string& path, int milliseconds) {
    SF_INFO info = {};
    info.samplerate = 1000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<short> silence(static_cast<size_t>(milliseconds), 0);
    sf_write_short(file, silence.data(), milliseconds);
    sf_close(file);
}

}  // namespace testsupport
