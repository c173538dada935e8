#pragma once

#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace engine {

class GLProgramState;

// The GLSL types a uniform declaration may name; anything else parses as OTHER.
enum class UniformType { INT, FLOAT, VEC2, VEC3, VEC4, MAT4, SAMPLER2D, BOOL, OTHER };

// One uniform of a program: its declared name, type, array size (1 when not an array)
// and the location the program gives it.
struct UniformInfo {
    std::string name;
    UniformType type = UniformType::OTHER;
    int size = 1;
    int location = -1;
};

// A shader program made from a vertex text and a fragment text. No GPU: the texts are
// kept and parsed (GLSL is compiled for real only by the shader test with glslangValidator).
// Main thread only. create* returns an autoreleased program; the program cache retains
// what is added to it.
//
// Built-ins, supplied by the layer and usable by every text without declaring them
// (GLSL_PRELUDE below is what the shader test prepends):
//   uniform highp mat4 u_projectionMatrix;   the projection (design units to clip space)
//   uniform sampler2D  u_texture;            the node's texture, unit 0
// Attributes, bound by name at fixed locations (declared by the vertex text itself):
//   a_position (vec4) 0, a_color (vec4) 1, a_texCoord (vec2) 2; other attributes follow
//   from 3 in order of declaration.
//
// Uniform locations: the two built-ins are 0 and 1; then every `uniform <type> <name>;`
// of the vertex text, then of the fragment text, in order of first appearance (a name
// declared in both stages has one location; an array takes `size` consecutive locations).
// The same texts always give the same locations, so locations survive reset + re-init.
// Unknown names give -1.
//
// Linking fails when either text is empty or has no `main` function.
//
// The game's texts live in shaders/ as <name>.vert and <name>.frag. The shader test
// compiles each of them with glslangValidator as "#version 100", GLSL_PRELUDE, "#line 1",
// then the text (so errors carry the file's own line numbers), and links each pair.
class GLProgram : public Ref {
public:
    static constexpr const char* UNIFORM_NAME_PROJECTION_MATRIX = "u_projectionMatrix";
    static constexpr const char* UNIFORM_NAME_SAMPLER = "u_texture";
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr int VERTEX_ATTRIB_POSITION = 0;
    static constexpr int VERTEX_ATTRIB_COLOR = 1;
    static constexpr int VERTEX_ATTRIB_TEX_COORD = 2;

    // The declarations the layer puts before every shader text (after `#version 100`).
    // The texts must therefore not carry a #version line of their own.
    static const char* const GLSL_PRELUDE;

    // initWithSources + link + updateUniforms; nullptr when linking fails.
    static GLProgram* createWithSources(const std::string& vertexSource,
                                        const std::string& fragmentSource);

    GLProgram() = default;
    ~GLProgram() override;

    // Keeps the texts and parses their declarations. Returns false for an empty text.
    // Not linked yet.
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    // Reports success; counts every successful link (see getLinkCount). Fails after reset
    // until the program is initialised again. Locations are known only while linked.
    bool link();
    // Resolves the built-in uniforms; needed after every link before drawing.
    void updateUniforms();
    // Forgets the link and the parsed declarations (a lost graphics context); the texts
    // are kept so that the owner can initialise again from the same two texts.
    void reset();
    // Headless: nothing to bind; counts uses for tests.
    void use() { ++_useCount; }

    int getUniformLocation(const std::string& name) const;
    int getAttribLocation(const std::string& name) const;
    // nullptr for an unknown location.
    const UniformInfo* getUniformForLocation(int location) const;
    const UniformInfo* getUniform(const std::string& name) const;
    const std::vector<UniformInfo>& getUniforms() const { return _uniforms; }
    const std::vector<std::string>& getAttributes() const { return _attributes; }

    bool isLinked() const { return _linked; }
    bool areUniformsUpdated() const { return _uniformsUpdated; }
    unsigned int getLinkCount() const { return _linkCount; }
    unsigned int getUseCount() const { return _useCount; }
    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }

    // The name the program cache holds it under (the last one it was added with), or "".
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

    // The state the engine gives every node that is given just this program. Owned by the
    // program (created on first request, released with it); it does not retain the
    // program back, and a program that dies leaves the state with no program.
    GLProgramState* getSharedState();

private:
    void _parse(const std::string& text, bool vertexStage);
    void _addUniform(const std::string& name, UniformType type, int size);

    std::string _vertexSource;
    std::string _fragmentSource;
    std::vector<UniformInfo> _uniforms;
    int _nextLocation = 0;
    std::vector<std::string> _attributes;
    std::string _name;
    bool _linked = false;
    bool _uniformsUpdated = false;
    unsigned int _linkCount = 0;
    unsigned int _useCount = 0;
    GLProgramState* _sharedState = nullptr;
};

}  // namespace engine
