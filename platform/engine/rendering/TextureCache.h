#pragma once

#include <set>
#include <string>
#include <unordered_map>

namespace engine {

class Texture2D;

// The process's textures by image file, each loaded once. The singleton lives for the
// whole run; it retains every texture it holds until the texture is removed. Main thread
// only.
//
// Names resolve through the file utilities' search paths (an absolute path passes through
// when the file exists). A name that gives no texture (missing file, not a PNG) answers
// nullptr, is logged once and is remembered in getMissingFiles, so that a test can insist
// that every image the game asks for exists.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of the image file, loaded on first use; nullptr when there is none.
    Texture2D* addImage(const std::string& path);
    // The texture already loaded for that file, or nullptr; loads nothing.
    Texture2D* getTextureForKey(const std::string& path) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Drops the textures nothing but the cache holds.
    void removeUnusedTextures();
    size_t getTextureCount() const { return _textures.size(); }

    // Names asked for that gave no texture, as asked.
    const std::set<std::string>& getMissingFiles() const { return _missing; }

    // A name's full path: through the file utilities' search paths when the layer has
    // them, else the name itself when a file is there; "" when nothing is found. Sprite
    // frame sheets and fonts resolve their files the same way.
    static std::string fullPathForFilename(const std::string& name);

#ifdef GAME_TEST_BUILD
    // Test builds only: no textures, nothing missing.
    void resetForTest() {
        removeAllTextures();
        _missing.clear();
    }
#endif

private:
    TextureCache() = default;
    ~TextureCache() = delete;

    std::unordered_map<std::string, Texture2D*> _textures;  // by full path
    std::set<std::string> _missing;
};

}  // namespace engine
