#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace libtest {

// A fresh folder under the temp directory, removed with everything in it when the object
// goes, so a failed assertion leaves nothing behind.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "libtest-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) _path = made;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Without a trailing "/".
    const std::string& path() const { return _path; }
    // Ends with "/".
    std::string str() const { return _path + "/"; }

private:
    std::string _path;
};

}  // namespace libtest
