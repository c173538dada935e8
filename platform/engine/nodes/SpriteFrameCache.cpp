/*
 * Loads sprite sheets from XML property lists and keeps their frames by name.
 * addSpriteFramesWithFile works in two stages: it parses and checks the whole sheet and its
 * texture first, and only then adds frames, so a sheet that fails leaves no frames behind. _frames
 * holds one reference to each frame, while _sheets remembers, by resolved path, which names a
 * sheet brought in, so that it can be unloaded later. Load failures and missing names are logged
 * once each.
 */
#include "platform/engine/nodes/SpriteFrameCache.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/files/FileUtils.h"
#include "platform/engine/nodes/SpriteFrame.h"
#include "platform/engine/rendering/Texture2D.h"
#include "platform/engine/rendering/TextureCache.h"

namespace engine {

namespace {

using tinyxml2::XMLElement;

// Reads "{a,b}" or "{{a,b},{c,d}}" (spaces allowed) into n finite numbers.
bool parseNumbers(const char* text, float* out, int n) {
    // An element without text arrives here as null and counts as malformed.
    if (!text) return false;
    std::string s;
    for (const char* p = text; *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') s += *p;
    // Each # stands for one number and every other character must match exactly. For n = 2, "{ 3,
    // -4 }" is first stripped to "{3,-4}" and then yields 3 and -4.
    const std::string pattern = n == 2 ? "{#,#}" : "{{#,#},{#,#}}";
    size_t i = 0;
    int k = 0;
    for (char c : pattern) {
        if (c != '#') {
            if (i >= s.size() || s[i] != c) return false;
            ++i;
            continue;
        }
        const char* begin = s.c_str() + i;
        char* end = nullptr;
        float v = std::strtof(begin, &end);
        // end == begin means that no number was there; infinities and NaN are refused so that the
        // later range checks can rely on ordinary comparisons. On failure out may already hold the
        // earlier numbers.
        if (end == begin || !std::isfinite(v)) return false;
        out[k++] = v;
        i += static_cast<size_t>(end - begin);
    }
    // Anything left over after the closing brace makes the text invalid.
    return i == s.size();
}

// The value element that follows <key>name</key> in a <dict>, or nullptr.
XMLElement* dictValue(XMLElement* dict, const char* name) {
    for (XMLElement* key = dict->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        // GetText gives null for an empty key, which must not reach the std::string constructor.
        const char* text = key->GetText();
        if (text && std::string(text) == name) return key->NextSiblingElement();
    }
    return nullptr;
}

// The second name is tried only when the first is absent; a value of the wrong type under the
// first name is still returned, and the caller rejects it.
XMLElement* firstValue(XMLElement* dict, const char* a, const char* b) {
    XMLElement* v = dictValue(dict, a);
    return v ? v : dictValue(dict, b);
}

bool isString(XMLElement* e) { return e && std::string(e->Name()) == "string"; }

struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// A texture name must stay in the sheet's folder.
bool isSafeRelativeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // The <= lets the loop run once more after a trailing slash: for "a/" start becomes 2, the
    // size of the name, and the empty last part is refused. "a//b" and "../a" fail in the same
    // way, while "sub/a.png" passes.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string part =
            name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

void SpriteFrameCache::_report(const std::string& plistPath, const std::string& reason) {
    // insert reports whether the path is new, so a sheet requested every frame logs its failure
    // only once, even if the reason changes.
    if (_reportedFiles.insert(plistPath).second)
        std::fprintf(stderr, "[engine] SpriteFrameCache: sheet \"%s\" not loaded: %s\n",
                     plistPath.c_str(), reason.c_str());
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistPath) const {
    std::string fullPath = TextureCache::fullPathForFilename(plistPath);
    return !fullPath.empty() && _sheets.count(fullPath) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    std::string fullPath = TextureCache::fullPathForFilename(plistPath);
    if (fullPath.empty()) {
        _report(plistPath, "file not found");
        return false;
    }
    // Loading is idempotent: a sheet already present is neither read again nor allowed to replace
    // frames added since.
    if (_sheets.count(fullPath)) return true;

    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(fullPath.c_str()) != tinyxml2::XML_SUCCESS) {
        _report(plistPath, "not a readable XML property list");
        return false;
    }
    XMLElement* plist = doc.FirstChildElement("plist");
    XMLElement* root = plist ? plist->FirstChildElement("dict") : nullptr;
    XMLElement* framesDict = root ? dictValue(root, "frames") : nullptr;
    if (!framesDict || std::string(framesDict->Name()) != "dict") {
        _report(plistPath, "no \"frames\" dictionary");
        return false;
    }

    // Frames are collected here instead of being added at once, because a later entry or the
    // texture may still fail.
    std::vector<ParsedFrame> parsed;
    // Keys and values alternate as siblings, so each round takes a pair; key moves on to the
    // element after the value once the name has been read.
    for (XMLElement* key = framesDict->FirstChildElement(); key;) {
        XMLElement* value = key->NextSiblingElement();
        if (std::string(key->Name()) != "key" || !key->GetText() || !value ||
            std::string(value->Name()) != "dict") {
            _report(plistPath, "malformed \"frames\" entry");
            return false;
        }
        ParsedFrame f;
        f.name = key->GetText();
        key = value->NextSiblingElement();
        float n[4];
        XMLElement* rect = firstValue(value, "frame", "textureRect");
        if (!isString(rect) || !parseNumbers(rect->GetText(), n, 4) || n[2] < 0 || n[3] < 0) {
            _report(plistPath, "frame \"" + f.name + "\" has no valid rectangle");
            return false;
        }
        f.rect = Rect(n[0], n[1], n[2], n[3]);
        // Without a source size the frame counts as untrimmed, and its original size is the
        // rectangle's.
        f.originalSize = f.rect.size;
        if (XMLElement* offset = firstValue(value, "offset", "spriteOffset")) {
            if (!isString(offset) || !parseNumbers(offset->GetText(), n, 2)) {
                _report(plistPath, "frame \"" + f.name + "\" has a malformed offset");
                return false;
            }
            f.offset = Vec2(n[0], n[1]);
        }
        if (XMLElement* rotated = firstValue(value, "rotated", "textureRotated")) {
            std::string kind = rotated->Name();
            if (kind != "true" && kind != "false") {
                _report(plistPath, "frame \"" + f.name + "\" has a malformed rotated flag");
                return false;
            }
            f.rotated = kind == "true";
        }
        if (XMLElement* source = firstValue(value, "sourceSize", "spriteSourceSize")) {
            if (!isString(source) || !parseNumbers(source->GetText(), n, 2) || n[0] < 0 ||
                n[1] < 0) {
                _report(plistPath, "frame \"" + f.name + "\" has a malformed source size");
                return false;
            }
            f.originalSize = Size(n[0], n[1]);
        }
        parsed.push_back(std::move(f));
    }

    // The texture, in the sheet's folder.
    std::string folder;
    size_t slash = fullPath.rfind('/');
    if (slash != std::string::npos) folder = fullPath.substr(0, slash + 1);
    std::string textureName;
    XMLElement* metadata = dictValue(root, "metadata");
    XMLElement* textureElement = nullptr;
    if (metadata && std::string(metadata->Name()) == "dict")
        textureElement = firstValue(metadata, "textureFileName", "realTextureFileName");
    if (textureElement) {
        if (!isString(textureElement) || !textureElement->GetText() ||
            !isSafeRelativeName(textureElement->GetText())) {
            _report(plistPath, "texture name missing or outside the sheet's folder");
            return false;
        }
        textureName = textureElement->GetText();
    } else {
        // Without a texture name in the metadata the sheet's own name is used: "ui/hero.plist"
        // gives "hero.png" in folder "ui/".
        std::string base = fullPath.substr(folder.size());
        size_t dot = base.rfind('.');
        textureName = (dot == std::string::npos ? base : base.substr(0, dot)) + ".png";
    }
    // Only a file of the folder's own: a link could read anything, a FIFO would block.
    if (!FileUtils::isOwnFile(folder + textureName)) {
        _report(plistPath, "texture \"" + textureName + "\" is a link or not a regular file");
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(folder + textureName);
    if (!texture) {
        _report(plistPath, "texture \"" + textureName + "\" is missing or not a PNG");
        return false;
    }
    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    for (const ParsedFrame& f : parsed) {
        // A rotated frame occupies height x width pixels of the sheet, so the sides are swapped
        // for the bounds check. A rotated 30 x 50 frame at (80, 0) covers x from 80 to 130 and is
        // refused on a texture 128 wide, although 80 + 30 would fit.
        float w = f.rotated ? f.rect.size.height : f.rect.size.width;
        float h = f.rotated ? f.rect.size.width : f.rect.size.height;
        if (f.rect.origin.x < 0 || f.rect.origin.y < 0 || f.rect.origin.x + w > texW ||
            f.rect.origin.y + h > texH) {
            _report(plistPath, "frame \"" + f.name + "\" lies outside its texture");
            return false;
        }
    }

    // From here on nothing returns false, so the entry that operator[] creates marks a sheet that
    // loaded completely.
    std::vector<std::string>& names = _sheets[fullPath];
    for (const ParsedFrame& f : parsed) {
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(texture, f.rect, f.rotated, f.offset, f.originalSize);
        // The frame is not null, as the texture and the rectangle sizes were checked above. A name
        // already in the cache is replaced, so the sheet loaded last wins.
        addSpriteFrame(frame, f.name);
        names.push_back(f.name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old entry is released, so adding the very frame that is already stored
    // cannot destroy it.
    frame->retain();
    frame->setName(name);
    auto it = _frames.find(name);
    if (it != _frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        _frames.emplace(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = _frames.find(name);
    if (it != _frames.end()) return it->second;
    // An empty name is looked up like any other but not logged; other missing names are logged the
    // first time only.
    if (!name.empty() && _missingNames.insert(name).second)
        std::fprintf(stderr, "[engine] SpriteFrameCache: no frame \"%s\"\n", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = _frames.find(name);
    if (it == _frames.end()) return;
    SpriteFrame* frame = it->second;
    // The entry leaves the map before the release, so the map does not hold a pointer to a frame
    // that may just have been destroyed.
    _frames.erase(it);
    frame->release();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    std::string fullPath = TextureCache::fullPathForFilename(plistPath);
    auto sheet = _sheets.find(fullPath);
    if (sheet == _sheets.end()) return;
    // The names are moved out first because erasing the sheet destroys its list. The sheet must
    // also be gone before the loop below, or all its names would count as used elsewhere.
    std::vector<std::string> names = std::move(sheet->second);
    _sheets.erase(sheet);
    std::set<std::string> elsewhere;
    for (const auto& other : _sheets) elsewhere.insert(other.second.begin(), other.second.end());
    // A name that another loaded sheet also lists stays: with sheets {x, y} and {y, z}, removing
    // the first drops x and keeps y. A name listed twice does no harm, since the second removal
    // finds nothing.
    for (const std::string& name : names)
        if (!elsewhere.count(name)) removeSpriteFrameByName(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    // The map is emptied before any frame is released. Forgetting the sheets as well lets them be
    // loaded again, while the record of names and files already logged is kept.
    auto frames = std::move(_frames);
    _frames.clear();
    _sheets.clear();
    for (auto& entry : frames) entry.second->release();
}

}  // namespace engine
