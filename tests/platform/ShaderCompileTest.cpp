// Compiles shader texts for real with glslangValidator, as GLSL ES 100 with the layer's
// built-in declarations (GLProgram::GLSL_PRELUDE) put in front. Every <name>.vert and
// <name>.frag in shaders/ is checked; a pair with the same name is also linked.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/rendering/GLProgram.h"

namespace fs = std::filesystem;

namespace {

// The default is failure, so a run that never starts or dies early can't be read as a successful
// compile.
struct Result {
    bool ok = false;
    std::string output;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Wraps the text in single quotes, inside which the shell expands nothing. A quote in the text
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class ShaderCompile : public ::testing::Test {
protected:
    void SetUp() override {
        _validator = GLSLANG_VALIDATOR_PATH;
        // CMake stores a value ending in NOTFOUND when it can't find a program. The skip returns
        // from SetUp, so the test body doesn't run and _dir stays empty.
        if (_validator.empty() || _validator.find("NOTFOUND") != std::string::npos)
            GTEST_SKIP() << "glslangValidator not found";
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/shader-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dir = pattern;
    }
    void TearDown() override {
        // The folder path is empty after a skip or a failed mkdtemp, and then there is nothing to
        // delete.
        if (!_dir.empty()) fs::remove_all(_dir);
    }

    // Checks the files (one stage each, named by extension) together: one stage alone is
    // compiled, a vertex and fragment pair is linked.
    Result validate(const std::vector<fs::path>& files) {
        std::string command = shellQuote(_validator);
        if (files.size() > 1) command += " -l";
        for (const fs::path& file : files) {
            // The copy keeps its file name because the validator picks the stage from the
            // extension.
            fs::path copy = _dir / file.filename();
            std::ofstream out(copy, std::ios::binary);
            // GLSL wants #version ahead of everything else, so it goes before the prelude and not
            // after it.
            out << "#version 100\n"
                << engine::GLProgram::GLSL_PRELUDE << "#line 1\n"
                << readFile(file);
            out.close();
            command += " " + shellQuote(copy.string());
        }
        // popen hands back standard output only, so errors are merged into it to reach
        // Result::output.
        command += " 2>&1";
        Result result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
        // The output is read to its end before this wait, so the validator can't block on a full
        // pipe. WIFEXITED rules out a process killed by a signal, whose exit status would mean
        // nothing.
        int status = pclose(pipe);
        result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return result;
    }

    // Every stage file of the folder, grouped by name.
    static std::map<std::string, std::vector<fs::path>> programsIn(const fs::path& folder) {
        std::map<std::string, std::vector<fs::path>> programs;
        // A missing folder counts as one without shaders; directory_iterator would throw on it.
        if (!fs::is_directory(folder)) return programs;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::string ext = entry.path().extension().string();
            if (ext == ".vert" || ext == ".frag")
                programs[entry.path().stem().string()].push_back(entry.path());
        }
        // Directory order is unspecified, so the stages are sorted to give the same command on
        // each machine.
        for (auto& p : programs)
            std::sort(p.second.begin(), p.second.end(), [](const fs::path& a, const fs::path& b) {
                return a.extension().string() > b.extension().string();  // .vert before .frag
            });
        return programs;
    }

    std::string _validator;
    fs::path _dir;
};

const fs::path SOURCE = GAME_SOURCE_DIR;
const fs::path FIXTURES = SOURCE / "tests/platform/fixtures";

TEST_F(ShaderCompile, SamplePairCompilesAndLinks) {
    auto programs = programsIn(FIXTURES / "shaders");
    ASSERT_EQ(programs.count("sample"), 1u);
    ASSERT_EQ(programs["sample"].size(), 2u);
    Result r = validate(programs["sample"]);
    EXPECT_TRUE(r.ok) << r.output;
}

TEST_F(ShaderCompile, BrokenFragmentFailsWithItsOwnLineNumber) {
    Result r = validate({FIXTURES / "shaders_broken/typo.frag"});
    EXPECT_FALSE(r.ok) << r.output;
    // The prelude is hidden behind #line, so errors point into the file itself.
    EXPECT_NE(r.output.find("0:10:"), std::string::npos) << r.output;
}

TEST_F(ShaderCompile, EveryShaderOfTheGameCompiles) {
    const fs::path folder = SOURCE / "shaders";
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            // programsIn passes over other extensions silently, so a shader with one of these
            // endings has to fail here or it would go unchecked.
            std::string ext = entry.path().extension().string();
            EXPECT_TRUE(ext != ".vsh" && ext != ".fsh" && ext != ".glsl" && ext != ".vs" &&
                        ext != ".fs")
                << entry.path()
                << ": name shader texts <name>.vert and <name>.frag so that this test checks them";
        }
    }
    for (const auto& program : programsIn(folder)) {
        Result r = validate(program.second);
        EXPECT_TRUE(r.ok) << program.first << ":\n" << r.output;
    }
}

}  // namespace
