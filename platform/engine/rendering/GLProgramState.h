#pragma once

#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/rendering/GLProgram.h"

namespace engine {

// The last value given to one uniform.
struct UniformValue {
    UniformType type = UniformType::OTHER;
    int intValue = 0;
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // float, vec2, vec3, vec4 components in order

    float asFloat() const { return v[0]; }
    Vec2 asVec2() const { return {v[0], v[1]}; }
    Vec3 asVec3() const { return {v[0], v[1], v[2]}; }
    Vec4 asVec4() const { return {v[0], v[1], v[2], v[3]}; }
};

// A uniform's name with its last value (the draw list's snapshot).
struct NamedUniformValue {
    std::string name;
    UniformValue value;
};

// Uniform values for one program. Two ways to get one: the program's shared state
// (getOrCreateWithGLProgram: every node given just that program shares it, so the last
// value pushed in a frame wins) or a new one (create). Main thread only.
//
// A new state retains its program; the shared state does not (the program owns it).
// Setters by name or by location; a name the program does not declare, location -1, an
// unknown location, or a value of the wrong type (an int setter on a vec3, ...) is
// ignored, as GL ignores it. Sampler and bool uniforms take the int setter. Values are
// kept by location, so they survive the program's reset and re-initialisation.
class GLProgramState : public Ref {
public:
    // The program's shared state (not autoreleased: owned by the program; retain it to
    // keep it). nullptr for a null program.
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
    // A new, autoreleased state; nullptr for a null program.
    static GLProgramState* create(GLProgram* program);

    ~GLProgramState() override;

    // nullptr once a shared state's program is gone.
    GLProgram* getGLProgram() const { return _program; }
    bool isShared() const { return _shared; }

    void setUniformInt(const std::string& name, int value);
    void setUniformInt(int location, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformFloat(int location, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec2(int location, const Vec2& value);
    void setUniformVec3(const std::string& name, const Vec3& value);
    void setUniformVec3(int location, const Vec3& value);
    void setUniformVec4(const std::string& name, const Vec4& value);
    void setUniformVec4(int location, const Vec4& value);

    // The last value set, or nullptr when none was (or the name is unknown).
    const UniformValue* getUniformValue(const std::string& name) const;
    const UniformValue* getUniformValue(int location) const;
    bool hasUniformValue(const std::string& name) const { return getUniformValue(name) != nullptr; }
    // Every value set, in location order, with the uniform names.
    std::vector<NamedUniformValue> getUniformValues() const;
    // Counts setter calls that stored a value (tests of "pushed every frame").
    unsigned int getSetCount() const { return _setCount; }

    // Headless: marks the values as applied for a draw.
    void apply() { ++_applyCount; }
    unsigned int getApplyCount() const { return _applyCount; }

    // Called by the program as it dies.
    void _detachProgram() { _program = nullptr; }

private:
    GLProgramState(GLProgram* program, bool shared);
    void _set(int location, UniformType type, int intValue, const float* v, int n);

    struct Slot {
        int location;
        UniformValue value;
    };

    GLProgram* _program = nullptr;
    bool _shared = false;
    std::vector<Slot> _values;  // sorted by location
    unsigned int _setCount = 0;
    unsigned int _applyCount = 0;

    friend class GLProgram;
};

}  // namespace engine
