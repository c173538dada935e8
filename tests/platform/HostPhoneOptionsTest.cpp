/*
 * Checks the options that describe the simulated phone: language, version, clock, random seed, and
 * how sign-in, upload, download and ads turn out. All of them go through HostOptions::parse, which
 * either fills the options or stops with one exact message. The first test fixes the defaults, the
 * second reads accepted spellings, and the third walks through refused ones, many of them just
 * past a limit.
 */
#include <gtest/gtest.h>

#include "platform/host/HostOptions.h"

using engine::HostAnswer;
using engine::HostOptions;

namespace {

using Mode = HostAnswer::Mode;

TEST(HostPhoneOptionsTest, DefaultsAreFixedSoRunsRepeat) {
    const auto p = HostOptions::parse(std::vector<std::string>{});
    ASSERT_TRUE(p.ok);
    const HostOptions& o = p.options;
    // The expected values are written out as literals, so a changed default fails here instead of
    // quietly changing every run that relies on it.
    EXPECT_EQ(o.language, "en");
    EXPECT_EQ(o.versionCode, 1);
    EXPECT_EQ(o.versionName, "1.0.0");
    EXPECT_TRUE(o.xInstalled);
    EXPECT_TRUE(o.adLoads);
    for (const HostAnswer* a : {&o.signIn, &o.upload, &o.download})
        EXPECT_EQ(a->mode, Mode::NORMAL);
    EXPECT_EQ(o.startTime, 1704067200);
    EXPECT_EQ(o.randomSeed, 5489u);
}

TEST(HostPhoneOptionsTest, ReadsWhatTheRunDependsOn) {
    const auto p = HostOptions::parse(std::vector<std::string>{
        "--language", "ja", "--version-code=45", "--version-name", "1.2.3", "--x-installed", "no",
        "--ad=fails", "--sign-in", "never", "--upload", "fail:-13010", "--download=never",
        "--start-time", "1800000000", "--random-seed", "4294967295", "--renderer-recreated-at",
        "2.5"});
    ASSERT_TRUE(p.ok) << p.error;
    const HostOptions& o = p.options;
    EXPECT_EQ(o.language, "ja");
    EXPECT_EQ(o.versionCode, 45);
    EXPECT_EQ(o.versionName, "1.2.3");
    EXPECT_FALSE(o.xInstalled);
    EXPECT_FALSE(o.adLoads);
    EXPECT_EQ(o.signIn.mode, Mode::NEVER);
    EXPECT_EQ(o.upload.mode, Mode::FAIL);
    EXPECT_EQ(o.upload.code, -13010);
    EXPECT_EQ(o.download.mode, Mode::NEVER);
    EXPECT_EQ(o.startTime, 1800000000);
    EXPECT_EQ(o.randomSeed, 4294967295u);
    // A recreated renderer shares the lifecycle list with background and foreground, so it is
    // timed in the same way.
    ASSERT_EQ(o.lifecycle.size(), 1u);
    EXPECT_EQ(o.lifecycle[0].kind, HostOptions::Lifecycle::RENDERER_RECREATED);
    EXPECT_DOUBLE_EQ(o.lifecycle[0].time, 2.5);

    // Covers the remaining spellings. "ok" maps to NORMAL, and sign-in takes a bare "fail" while
    // upload and download need a code after it.
    const auto q = HostOptions::parse(std::vector<std::string>{
        "--sign-in", "fail", "--upload", "ok", "--download", "fail:7", "--x-installed", "yes"});
    ASSERT_TRUE(q.ok) << q.error;
    EXPECT_EQ(q.options.signIn.mode, Mode::FAIL);
    EXPECT_EQ(q.options.upload.mode, Mode::NORMAL);
    EXPECT_EQ(q.options.download.code, 7);
    EXPECT_TRUE(q.options.xInstalled);
}

TEST(HostPhoneOptionsTest, RefusesValuesThePhoneCannotHave) {
    // Limits are tried one step outside: 65 characters where 64 are allowed, and 4294967296 where
    // 4294967295 is the top. 3000000000 is a whole number but does not fit a signed 32-bit int,
    // whose top is 2147483647. The version name message leaves out the value, unlike its
    // neighbours, so a line break in it never reaches the output.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--language", "fr"}, "--language wants en or ja, not \"fr\""},
        {{"--version-code", "-1"}, "--version-code wants a whole number >= 0, not \"-1\""},
        {{"--version-code", "3000000000"},
         "--version-code wants a whole number >= 0, not \"3000000000\""},
        {{"--version-name", "1.0\n"}, "--version-name wants 1 to 64 printable characters"},
        {{"--version-name", std::string(65, '1')},
         "--version-name wants 1 to 64 printable characters"},
        {{"--x-installed", "true"}, "--x-installed wants yes or no, not \"true\""},
        {{"--ad", "yes"}, "--ad wants loads or fails, not \"yes\""},
        {{"--sign-in", "fail:3"}, "--sign-in wants ok, fail or never, not \"fail:3\""},
        {{"--upload", "fail"},
         "--upload wants ok, fail:CODE (a whole number, not 0) or never, not \"fail\""},
        {{"--download", "fail:0"},
         "--download wants ok, fail:CODE (a whole number, not 0) or never, not \"fail:0\""},
        {{"--download", "fail:x"},
         "--download wants ok, fail:CODE (a whole number, not 0) or never, not \"fail:x\""},
        {{"--start-time", "-5"}, "--start-time wants Unix seconds >= 0, not \"-5\""},
        {{"--random-seed", "4294967296"},
         "--random-seed wants a whole number from 0 to 4294967295, not \"4294967296\""},
        {{"--renderer-recreated-at", "soon"},
         "--renderer-recreated-at wants a number of seconds >= 0, not \"soon\""},
        {{"--language"}, "--language needs a value"},
    };
    for (const auto& c : cases) {
        const auto p = HostOptions::parse(c.args);
        // The expected message is printed on failure because it is what tells the rows apart.
        EXPECT_FALSE(p.ok) << c.error;
        EXPECT_EQ(p.error, c.error);
    }
}

}  // namespace
