// The asset updater's side of the demo pack: the packaged manifest "tessaroll.manifest",
// which names the packaged master database, and the folder "AssetServer/" that game-host
// --asset-server local serves: a newer manifest that brings "version_android.txt" along
// (the required app version) and the same master database. The song and preview audio in
// that folder (the "song audio" step) are downloaded one by one, outside the manifest.
#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DemoStep.h"
#include "data/FileInfo.h"

namespace {

constexpr const char* PACKAGED_VERSION = "1.0.0";
constexpr const char* SERVER_VERSION = "1.0.1";
// The app's version code on the desktop host is 1, so the demo's gate lets it through.
constexpr const char* REQUIRED_VERSION_TEXT = "1\n";

std::string md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static const char HEX[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 0xf];
    }
    return out;
}

std::string manifestJson(const std::string& version,
                         const std::vector<std::pair<std::string, std::string>>& assets) {
    const std::string base = murex::FileInfo::ASSET_BASE_URL;
    std::ostringstream out;
    out << "{\n  \"version\": \"" << version << "\",\n  \"remoteManifestUrl\": \"" << base
        << "tessaroll.manifest\",\n  \"packageUrl\": \"" << base << "\",\n  \"assets\": [";
    for (size_t i = 0; i < assets.size(); ++i) {
        out << (i ? "," : "") << "\n    {\"path\": \"" << assets[i].first << "\", \"md5\": \""
            << md5Hex(assets[i].second) << "\"}";
    }
    out << "\n  ]\n}\n";
    return out.str();
}

bool writeManifests(const DemoContext& context) {
    std::string master;
    if (!readTextFile(context.outputDir + "master.db", master)) {
        std::fprintf(stderr, "manifest: no master.db in the pack\n");
        return false;
    }
    const std::string server = context.outputDir + "AssetServer/";
    std::error_code error;
    std::filesystem::create_directories(server, error);
    if (error) return false;
    return writeFileAtomically(context.outputDir + "tessaroll.manifest",
                               manifestJson(PACKAGED_VERSION, {{"master.db", master}})) &&
           writeFileAtomically(server + "master.db", master) &&
           writeFileAtomically(server + "version_android.txt", REQUIRED_VERSION_TEXT) &&
           writeFileAtomically(
               server + "tessaroll.manifest",
               manifestJson(SERVER_VERSION, {{"master.db", master},
                                             {"version_android.txt", REQUIRED_VERSION_TEXT}}));
}

const DemoStepRegistrar registrar("manifest", 90, writeManifests);

}  // namespace
