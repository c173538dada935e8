/*
 * Keeps one retained texture per resolved full path, so different names for the same file share
 * it. addImage resolves the name, looks it up and only then loads; the remove methods take entries
 * out of the map before giving up the cache's reference, so the map never holds a pointer to a
 * texture already destroyed.
 */
#include "platform/engine/rendering/TextureCache.h"

#include <cstdio>
#include <vector>

#include "platform/engine/rendering/Texture2D.h"

// The file utilities come with the rest of the layer; without them a name is taken as a
// path of its own.
#include "platform/engine/files/FileUtils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();
    return instance;
}

std::string TextureCache::fullPathForFilename(const std::string& name) {
    if (name.empty()) return "";
    return FileUtils::getInstance()->fullPathForFilename(name);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    std::string fullPath = fullPathForFilename(path);
    if (!fullPath.empty()) {
        auto it = _textures.find(fullPath);
        if (it != _textures.end()) return it->second;
        if (Texture2D* texture = Texture2D::createWithImageFile(fullPath)) {
            // createWithImageFile returns an autoreleased texture; this reference is the cache's
            // own, given back by the remove methods.
            texture->retain();
            _textures.emplace(fullPath, texture);
            return texture;
        }
    }
    // A name is logged on its first failure only. The set is not consulted before loading, so a
    // file that appears later still loads.
    if (_missing.insert(path).second)
        std::fprintf(stderr, "[engine] TextureCache: no PNG image \"%s\"%s\n", path.c_str(),
                     fullPath.empty() ? " (file not found)" : "");
    return nullptr;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    std::string fullPath = fullPathForFilename(path);
    // An unresolved name is looked up as given, so a texture asked for by its full path is still
    // found after its file has gone.
    auto it = _textures.find(fullPath.empty() ? path : fullPath);
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            _textures.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    if (Texture2D* texture = getTextureForKey(path)) removeTexture(texture);
}

void TextureCache::removeAllTextures() {
    auto textures = std::move(_textures);
    _textures.clear();
    for (auto& entry : textures) entry.second->release();
}

void TextureCache::removeUnusedTextures() {
    std::vector<Texture2D*> unused;
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of one is the reference taken in addImage, so nothing else holds the texture.
        if (it->second->getReferenceCount() == 1) {
            unused.push_back(it->second);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    for (Texture2D* texture : unused) texture->release();
}

}  // namespace engine
