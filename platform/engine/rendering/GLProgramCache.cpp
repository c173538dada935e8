/*
 * Holds one reference to a program for each name it is stored under, in a map ordered by name.
 * Adding, removing and clearing keep those references balanced, and reloadAll rebuilds the
 * programs in place, so pointers to them stay valid. The instance is created on first use and
 * again after destroyInstance.
 */
#include "platform/engine/rendering/GLProgramCache.h"

#include "platform/engine/rendering/GLProgram.h"

namespace engine {

namespace {
GLProgramCache* g_instance = nullptr;
}

GLProgramCache* GLProgramCache::getInstance() {
    if (!g_instance) g_instance = new GLProgramCache();
    return g_instance;
}

void GLProgramCache::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

GLProgramCache::~GLProgramCache() { removeAllGLPrograms(); }

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
    if (!program) return;
    // Retaining before the old entry is released keeps the program alive when it is added again
    // under the name it already has.
    program->retain();
    auto it = _programs.find(name);
    if (it != _programs.end()) {
        GLProgram* old = it->second;
        it->second = program;
        if (old != program && old->getName() == name) old->setName("");
        old->release();
    } else {
        _programs.emplace(name, program);
    }
    program->setName(name);
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name) const {
    auto it = _programs.find(name);
    return it == _programs.end() ? nullptr : it->second;
}

void GLProgramCache::removeGLProgram(const std::string& name) {
    auto it = _programs.find(name);
    if (it == _programs.end()) return;
    GLProgram* program = it->second;
    _programs.erase(it);
    if (program->getName() == name) program->setName("");
    program->release();
}

void GLProgramCache::removeAllGLPrograms() {
    std::map<std::string, GLProgram*> programs;
    // The map is emptied before the first release, so it no longer lists programs that are being
    // let go.
    programs.swap(_programs);
    for (auto& entry : programs) entry.second->release();
}

std::vector<std::string> GLProgramCache::getNames() const {
    std::vector<std::string> names;
    for (const auto& entry : _programs) names.push_back(entry.first);
    return names;
}

bool GLProgramCache::reloadAll() {
    bool ok = true;
    for (auto& entry : _programs) {
        GLProgram* p = entry.second;
        std::string vertex = p->getVertexSource();
        std::string fragment = p->getFragmentSource();
        p->reset();
        if (p->initWithSources(vertex, fragment) && p->link()) {
            p->updateUniforms();
        } else {
            // A failure does not stop the loop; the remaining programs are still reloaded.
            ok = false;
        }
    }
    return ok;
}

}  // namespace engine
