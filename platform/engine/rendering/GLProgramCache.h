#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class GLProgram;

// The process's program cache: programs by name. The cache retains what it holds until it
// is removed, replaced or the cache is destroyed. Main thread only.
//
// On "event_renderer_recreated" the cache does nothing by itself: the game re-registers its
// programs in place (reset, initialise again from the same texts, link, update uniforms),
// so the program objects, and the states that point at them, stay the same. reloadAll does
// that for every cached program, for owners that prefer one call.
class GLProgramCache {
public:
    static GLProgramCache* getInstance();
    // Releases every program and the instance (shutdown; tests).
    static void destroyInstance();

    // Retains the program and records the name on it; a program already held under the
    // name is released. A null program is ignored.
    void addGLProgram(GLProgram* program, const std::string& name);
    // nullptr when no program has that name.
    GLProgram* getGLProgram(const std::string& name) const;
    void removeGLProgram(const std::string& name);
    void removeAllGLPrograms();
    std::vector<std::string> getNames() const;

    // Resets every program, initialises it again from its own texts, links it and updates
    // its uniforms. Returns false when any of them fails to link.
    bool reloadAll();

private:
    GLProgramCache() = default;
    ~GLProgramCache();
    std::map<std::string, GLProgram*> _programs;
};

}  // namespace engine
