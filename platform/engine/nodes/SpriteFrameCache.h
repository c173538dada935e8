#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SpriteFrame;

// The process's sprite frames by name, loaded from sheets. The singleton lives for the
// whole run and retains every frame it holds. Main thread only.
//
// A sheet is an XML property list (".plist"): a "frames" dictionary from frame name to a
// dictionary with "frame" ("{{x,y},{w,h}}", pixels from the texture's top left),
// "offset" ("{x,y}"), "rotated" (<true/> or <false/>) and "sourceSize" ("{w,h}"); the
// later format's "textureRect", "spriteOffset", "textureRotated" and "spriteSourceSize"
// are read too. Its texture is the PNG named by metadata "textureFileName", in the sheet's
// own folder (else the sheet's name with ".png"). Decisions:
// - A sheet is all or nothing: a file that does not parse, lacks the frames, names a
//   texture outside its folder, a link or a special file, or one that cannot be loaded, or
//   has one frame with a malformed rectangle or one outside the texture's real pixel size,
//   adds no frame at all; the fault is logged once per file.
// - A frame name already held (from another sheet) is replaced by the later sheet's.
// - A name that is not held answers nullptr, is logged once and is remembered in
//   getMissingFrameNames (the empty name, which the game uses for "no picture", is not),
//   so a test can insist that every frame the game asks for exists.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Loads the sheet once (a sheet already loaded is not read again). False when the
    // sheet is missing or damaged; then no frame of it is added.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    bool isSpriteFramesWithFileLoaded(const std::string& plistPath) const;
    // Adds (or replaces) one frame under the name; the cache retains it. Null is ignored.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    SpriteFrame* getSpriteFrameByName(const std::string& name);

    void removeSpriteFrameByName(const std::string& name);
    // Drops the frames that sheet added, except names another loaded sheet also gives.
    void removeSpriteFramesFromFile(const std::string& plistPath);
    // Drops every frame and forgets every loaded sheet.
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return _frames.size(); }

    // Names asked for that were not held.
    const std::set<std::string>& getMissingFrameNames() const { return _missingNames; }

#ifdef GAME_TEST_BUILD
    // Test builds only: no frames, no sheets, nothing missing or reported.
    void resetForTest() {
        removeSpriteFrames();
        _missingNames.clear();
        _reportedFiles.clear();
    }
#endif

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache() = delete;
    void _report(const std::string& plistPath, const std::string& reason);

    std::unordered_map<std::string, SpriteFrame*> _frames;
    // Loaded sheets by full path, with the names each added.
    std::map<std::string, std::vector<std::string>> _sheets;
    std::set<std::string> _missingNames;
    std::set<std::string> _reportedFiles;
};

}  // namespace engine
