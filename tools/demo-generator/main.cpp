// demo-generator SOURCE_DIR OUTPUT_DIR: builds the demo data pack.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DemoStep.h"

std::vector<DemoStep>& demoSteps() {
    // Built on the first call, so registrars in other source files can add steps during static
    // initialisation whichever file is initialised first.
    static std::vector<DemoStep> steps;
    return steps;
}

bool readTextFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    // An empty file sets the fail bit of buffer, not of in; out then becomes empty and the result
    // is still true.
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp";
    {
        // The inner scope closes the stream, which flushes it, before the rename moves the file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    return !error;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: demo-generator SOURCE_DIR OUTPUT_DIR\n");
        return 2;
    }
    // Steps append file names directly to these folders, hence the added slash.
    DemoContext context{std::string(argv[1]) + "/", std::string(argv[2]) + "/"};
    std::error_code error;
    std::filesystem::create_directories(context.outputDir, error);
    if (error) {
        std::fprintf(stderr, "demo-generator: cannot create %s\n", context.outputDir.c_str());
        return 1;
    }
    std::vector<DemoStep> steps = demoSteps();
    // Registration order across source files is not fixed, so equal orders fall back to the name;
    // here 10, 40, 50, 90.
    std::sort(steps.begin(), steps.end(), [](const DemoStep& a, const DemoStep& b) {
        return a.order != b.order ? a.order < b.order : a.name < b.name;
    });
    for (const DemoStep& step : steps) {
        // Later steps read what earlier ones wrote, so the first failure ends the run.
        if (!step.run(context)) {
            std::fprintf(stderr, "demo-generator: step %s failed\n", step.name.c_str());
            return 1;
        }
        std::printf("demo-generator: %s done\n", step.name.c_str());
    }
    return 0;
}
