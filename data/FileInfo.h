#pragma once

#include <string>

// The asset server's content address, a setting of the build; it ends in "/assets/".
#ifndef GAME_ASSET_BASE_URL
#define GAME_ASSET_BASE_URL "https://cdn.tessaroll.example/assets/"
#endif

namespace murex {

// One downloadable file: its "music_hash" key, its path relative to the asset base and
// to "Downloads/", the MD5 it must have, and the base address. A plain value.
// An empty fileName means there is nothing to fetch (the name from the server was
// refused): both paths are then "".
struct FileInfo {
    static constexpr const char* ASSET_BASE_URL = GAME_ASSET_BASE_URL;

    int id = 0;
    std::string fileName;
    std::string hash;
    std::string baseUrl = ASSET_BASE_URL;

    // Writable directory + "Downloads/" + fileName.
    std::string getLocalPath() const;
    // baseUrl + fileName.
    std::string getRemotePath() const;
};

}  // namespace murex
