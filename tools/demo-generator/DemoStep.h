#pragma once

#include <functional>
#include <string>
#include <vector>

// The demo generator builds the binary files of the demo data pack from the text sources
// in demo/. Each kind of file is one step in a source file of its own that registers
// itself with a DemoStepRegistrar at static-initialisation time; steps run in order of
// their `order` value, then name.
struct DemoContext {
    std::string sourceDir;  // demo/ of the repository, ends with "/"
    std::string outputDir;  // the pack being built, ends with "/"
};

struct DemoStep {
    std::string name;
    int order = 0;
    // Returns false (after printing why to stderr) when the pack cannot be built.
    std::function<bool(const DemoContext&)> run;
};

std::vector<DemoStep>& demoSteps();

struct DemoStepRegistrar {
    DemoStepRegistrar(std::string name, int order, std::function<bool(const DemoContext&)> run) {
        demoSteps().push_back(DemoStep{std::move(name), order, std::move(run)});
    }
};

// Writes bytes to path through a temporary file and a rename, so an interrupted build
// never leaves a half-written file in the pack.
bool writeFileAtomically(const std::string& path, const std::string& bytes);
bool readTextFile(const std::string& path, std::string& out);
// Writes a quiet tone of that length (or, with a beat interval, 60 ms ticks of it on every
// beat) as a WAV (16-bit PCM) or Ogg Vorbis file, chosen by the path's extension, through a
// temporary file and a rename. False (after printing why) on any fault.
bool writeToneFile(const std::string& path, int milliseconds, double hz, int beatMilliseconds);
