// Fuzz target of the asset updater's manifest reader: any bytes as a remote manifest. Beside
// "no crash, no leak" it checks that a refused text loads nothing, and that an accepted one
// keeps the reader's promises: a valid version, at most MAX_ASSETS assets, every path safe
// and found again, and the same manifest again from its own text.
//
// With clang (cmake --preset fuzz && cmake --build --preset fuzz; tools/run-fuzz.sh runs them all):
//   build/fuzz/manifest-fuzz NEW_DIR tests/platform/corpus/manifest -max_len=65536
// An input that ever crashes goes into tests/platform/corpus/manifest, which every CI run
// replays.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/files/AssetsManager.h"
#include "tools/fuzz/FuzzRequire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Manifest manifest;
    std::string error;
    if (!manifest.parse(text, &error)) {
        require(!manifest.isLoaded() && manifest.getAssets().empty() && !error.empty());
        return 0;
    }
    require(manifest.isLoaded());
    require(engine::Manifest::isValidVersion(manifest.getVersion()));
    require(engine::Manifest::compareVersions(manifest.getVersion(), manifest.getVersion()) == 0);
    require(manifest.getAssets().size() <= engine::Manifest::MAX_ASSETS);
    for (const engine::ManifestAsset& asset : manifest.getAssets()) {
        require(engine::Manifest::isSafeAssetPath(asset.path));
        require(asset.path.size() <= engine::Manifest::MAX_PATH_BYTES);
        require(manifest.find(asset.path) == &asset);
    }
    engine::Manifest again;
    require(again.parse(manifest.getText()));
    require(again.getVersion() == manifest.getVersion());
    require(again.getAssets().size() == manifest.getAssets().size());
    return 0;
}
