#pragma once

// The demo data pack a benchmark reads (built by the target demo-data, which every
// benchmark program depends on). A program that finds a file of it missing says which and
// exits with a failure instead of measuring a screen without its art.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace demodata {

// Each path is relative to the demo pack's folder (GAME_DATA_DIR).
inline void require(std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
        const std::string full = std::string(GAME_DATA_DIR) + "/" + path;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(full, ec)) {
            std::fprintf(stderr,
                         "bench: the demo data pack lacks %s (build the target demo-data: "
                         "cmake --build <tree> --target demo-data)\n",
                         full.c_str());
            std::exit(1);
        }
    }
}

}  // namespace demodata
