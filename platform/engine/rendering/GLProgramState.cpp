/*
 * Stores uniform values by location and checks each one against the program's declarations before
 * keeping it. Setters by name look up the location and pass to the setters by location, which all
 * end in _set; the getters search the same sorted list. Because lookups need a linked program,
 * values set between the program's reset and its next link are dropped, while those stored earlier
 * remain.
 */
#include "platform/engine/rendering/GLProgramState.h"

#include <algorithm>

namespace engine {

namespace {

// An int may go to an int, sampler2D or bool uniform; other types have to match exactly, so a
// float given to a bool is refused.
bool accepts(UniformType declared, UniformType given) {
    if (given == UniformType::INT)
        return declared == UniformType::INT || declared == UniformType::SAMPLER2D ||
               declared == UniformType::BOOL;
    return declared == given;
}

}  // namespace

GLProgramState::GLProgramState(GLProgram* program, bool shared)
    : _program(program), _shared(shared) {
    // Only a state that is not shared holds a reference, and the destructor tests the same flag to
    // give it back.
    if (!_shared && _program) _program->retain();
}

GLProgramState::~GLProgramState() {
    if (!_shared && _program) _program->release();
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
    return program ? program->getSharedState() : nullptr;
}

GLProgramState* GLProgramState::create(GLProgram* program) {
    if (!program) return nullptr;
    auto* state = new GLProgramState(program, false);
    state->autorelease();
    return state;
}

void GLProgramState::_set(int location, UniformType type, int intValue, const float* v, int n) {
    if (!_program || location < 0) return;
    const UniformInfo* info = _program->getUniformForLocation(location);
    if (!info || !accepts(info->type, type)) return;
    // Finds the first slot at or after the location; inserting there keeps the list sorted, which
    // both this search and the one in getUniformValue rely on.
    auto it = std::lower_bound(_values.begin(), _values.end(), location,
                               [](const Slot& s, int loc) { return s.location < loc; });
    if (it == _values.end() || it->location != location)
        it = _values.insert(it, Slot{location, UniformValue{}});
    UniformValue& value = it->value;
    value.type = type;
    value.intValue = intValue;
    // Components beyond n are zeroed, so a vec2 (3, 4) is stored as 3, 4, 0, 0.
    for (int i = 0; i < 4; ++i) value.v[i] = i < n ? v[i] : 0.0f;
    ++_setCount;
}

void GLProgramState::setUniformInt(int location, int value) {
    // The value is also kept as a float, so asFloat works on a uniform set through the int setter.
    float f = static_cast<float>(value);
    _set(location, UniformType::INT, value, &f, 1);
}
void GLProgramState::setUniformFloat(int location, float value) {
    _set(location, UniformType::FLOAT, 0, &value, 1);
}
void GLProgramState::setUniformVec2(int location, const Vec2& value) {
    float v[2] = {value.x, value.y};
    _set(location, UniformType::VEC2, 0, v, 2);
}
void GLProgramState::setUniformVec3(int location, const Vec3& value) {
    float v[3] = {value.x, value.y, value.z};
    _set(location, UniformType::VEC3, 0, v, 3);
}
void GLProgramState::setUniformVec4(int location, const Vec4& value) {
    float v[4] = {value.x, value.y, value.z, value.w};
    _set(location, UniformType::VEC4, 0, v, 4);
}

void GLProgramState::setUniformInt(const std::string& name, int value) {
    // An undeclared name gives location -1, which _set ignores.
    if (_program) setUniformInt(_program->getUniformLocation(name), value);
}
void GLProgramState::setUniformFloat(const std::string& name, float value) {
    if (_program) setUniformFloat(_program->getUniformLocation(name), value);
}
void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    if (_program) setUniformVec2(_program->getUniformLocation(name), value);
}
void GLProgramState::setUniformVec3(const std::string& name, const Vec3& value) {
    if (_program) setUniformVec3(_program->getUniformLocation(name), value);
}
void GLProgramState::setUniformVec4(const std::string& name, const Vec4& value) {
    if (_program) setUniformVec4(_program->getUniformLocation(name), value);
}

// Does not consult the program, so values stay readable by location after it has been reset or
// detached.
const UniformValue* GLProgramState::getUniformValue(int location) const {
    auto it = std::lower_bound(_values.begin(), _values.end(), location,
                               [](const Slot& s, int loc) { return s.location < loc; });
    if (it == _values.end() || it->location != location) return nullptr;
    return &it->value;
}

// For an array the name leads to its first element; the others are reached by location.
const UniformValue* GLProgramState::getUniformValue(const std::string& name) const {
    if (!_program) return nullptr;
    int location = _program->getUniformLocation(name);
    return location < 0 ? nullptr : getUniformValue(location);
}

std::vector<NamedUniformValue> GLProgramState::getUniformValues() const {
    std::vector<NamedUniformValue> out;
    if (!_program) return out;
    out.reserve(_values.size());
    for (const Slot& slot : _values) {
        const UniformInfo* info = _program->getUniformForLocation(slot.location);
        if (!info) continue;
        std::string name = info->name;
        // Array elements after the first get their index: with u_a at location 2, a value at 4 is
        // listed as "u_a[2]" and the one at 2 as plain "u_a".
        if (slot.location != info->location)
            name += "[" + std::to_string(slot.location - info->location) + "]";
        out.push_back({std::move(name), slot.value});
    }
    return out;
}

}  // namespace engine
