/*
 * Derives a program's uniforms and attributes from its shader texts by scanning their
 * declarations, with no GLSL compiler involved. A text is stripped of comments and directives, cut
 * into statements and then into tokens, and the names found receive consecutive locations. The
 * order of calls is initWithSources, link, updateUniforms, as createWithSources runs them; lookups
 * by name or location find nothing until link has succeeded. The shared state is made on demand
 * and detached when the program dies.
 */
#include "platform/engine/rendering/GLProgram.h"

#include <cctype>
#include <cstdlib>

#include "platform/engine/rendering/GLProgramState.h"

namespace engine {

const char* const GLProgram::GLSL_PRELUDE =
    "uniform highp mat4 u_projectionMatrix;\n"
    "uniform sampler2D u_texture;\n";

namespace {

// Removes // and /* */ comments, keeping line breaks so that nothing else moves.
std::string stripComments(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            // i has stopped on the newline and the loop's own ++i steps past it, so the line break
            // has to be written here.
            if (i < text.size()) out += '\n';
        } else if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i += 2;
            while (i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/')) {
                if (text[i] == '\n') out += '\n';
                ++i;
            }
            ++i;
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

// Drops preprocessor lines: their conditions are not evaluated, so declarations under
// #ifdef GL_ES and the like count as declared.
std::string stripDirectives(const std::string& text) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        // The newline is not among the skipped characters, so on a blank line first equals end and
        // the line is kept; a '#' further down cannot drop it.
        size_t first = text.find_first_not_of(" \t\r", pos);
        if (first == std::string::npos || first >= end || text[first] != '#')
            out.append(text, pos, end - pos);
        out += '\n';
        pos = end + 1;
    }
    return out;
}

// Whitespace separates tokens and is dropped, while brackets, commas, parentheses and '=' become
// tokens themselves: "u_a[3], u_b" gives u_a, [, 3, ], a comma and u_b. Semicolons and braces are
// not split off here; _parse cuts at them beforehand.
std::vector<std::string> tokens(const std::string& statement) {
    std::vector<std::string> out;
    std::string current;
    for (char c : statement) {
        // The cast matters because isspace is undefined for a negative char, which a non-ASCII
        // byte can be.
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!current.empty()) out.push_back(std::move(current)), current.clear();
        } else if (c == '[' || c == ']' || c == ',' || c == '(' || c == ')' || c == '=') {
            if (!current.empty()) out.push_back(std::move(current)), current.clear();
            out.emplace_back(1, c);
        } else {
            current += c;
        }
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

bool isPrecision(const std::string& t) { return t == "lowp" || t == "mediump" || t == "highp"; }

UniformType typeOf(const std::string& t) {
    if (t == "int") return UniformType::INT;
    if (t == "float") return UniformType::FLOAT;
    if (t == "vec2") return UniformType::VEC2;
    if (t == "vec3") return UniformType::VEC3;
    if (t == "vec4") return UniformType::VEC4;
    if (t == "mat4") return UniformType::MAT4;
    if (t == "sampler2D") return UniformType::SAMPLER2D;
    if (t == "bool") return UniformType::BOOL;
    return UniformType::OTHER;
}

bool isIdentifier(const std::string& t) {
    if (t.empty() || !(std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_')) return false;
    for (char c : t)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

bool hasMain(const std::string& text) {
    std::vector<std::string> t = tokens(text);
    for (size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i] == "main" && t[i + 1] == "(") return true;
    return false;
}

}  // namespace

GLProgram* GLProgram::createWithSources(const std::string& vertexSource,
                                        const std::string& fragmentSource) {
    auto* program = new GLProgram();
    if (program->initWithSources(vertexSource, fragmentSource) && program->link()) {
        program->updateUniforms();
        program->autorelease();
        return program;
    }
    delete program;
    return nullptr;
}

GLProgram::~GLProgram() {
    if (_sharedState) {
        // Whoever else retained the state may keep it after this release, so its pointer to this
        // program is cleared first.
        _sharedState->_detachProgram();
        _sharedState->release();
    }
}

bool GLProgram::initWithSources(const std::string& vertexSource,
                                const std::string& fragmentSource) {
    reset();
    _vertexSource = vertexSource;
    _fragmentSource = fragmentSource;
    if (vertexSource.empty() || fragmentSource.empty()) return false;
    // The built-ins are added before parsing so that they hold locations 0 and 1; the first other
    // uniform a text declares gets 2.
    _addUniform(UNIFORM_NAME_PROJECTION_MATRIX, UniformType::MAT4, 1);
    _addUniform(UNIFORM_NAME_SAMPLER, UniformType::SAMPLER2D, 1);
    // An attribute's location is its index in this list, so this order has to match the
    // VERTEX_ATTRIB constants.
    _attributes = {ATTRIBUTE_NAME_POSITION, ATTRIBUTE_NAME_COLOR, ATTRIBUTE_NAME_TEX_COORD};
    _parse(vertexSource, true);
    _parse(fragmentSource, false);
    return true;
}

bool GLProgram::link() {
    _linked = false;
    _uniformsUpdated = false;
    // The texts outlive reset but the uniforms do not, so the empty list is what makes link fail
    // between reset and the next initWithSources.
    if (_vertexSource.empty() || _fragmentSource.empty() || _uniforms.empty()) return false;
    if (!hasMain(stripComments(_vertexSource)) || !hasMain(stripComments(_fragmentSource)))
        return false;
    _linked = true;
    // reset leaves this count alone, so it grows over the program's whole life.
    ++_linkCount;
    return true;
}

void GLProgram::updateUniforms() {
    if (_linked) _uniformsUpdated = true;
}

void GLProgram::reset() {
    _linked = false;
    _uniformsUpdated = false;
    _uniforms.clear();
    _attributes.clear();
    _nextLocation = 0;
}

int GLProgram::getUniformLocation(const std::string& name) const {
    if (!_linked) return -1;
    for (const UniformInfo& u : _uniforms)
        if (u.name == name) return u.location;
    return -1;
}

int GLProgram::getAttribLocation(const std::string& name) const {
    if (!_linked) return -1;
    for (size_t i = 0; i < _attributes.size(); ++i)
        if (_attributes[i] == name) return static_cast<int>(i);
    return -1;
}

const UniformInfo* GLProgram::getUniformForLocation(int location) const {
    if (!_linked || location < 0) return nullptr;
    // An array answers for its whole range: with location 2 and size 3 it matches 2, 3 and 4, and
    // the next uniform starts at 5.
    for (const UniformInfo& u : _uniforms)
        if (location >= u.location && location < u.location + u.size) return &u;
    return nullptr;
}

const UniformInfo* GLProgram::getUniform(const std::string& name) const {
    return getUniformForLocation(getUniformLocation(name));
}

GLProgramState* GLProgram::getSharedState() {
    // The state is built with shared = true so that it does not retain this program; otherwise
    // each would keep the other alive.
    if (!_sharedState) _sharedState = new GLProgramState(this, true);
    return _sharedState;
}

void GLProgram::_addUniform(const std::string& name, UniformType type, int size) {
    // The first declaration wins, so a name repeated in the fragment text, or a built-in declared
    // again, keeps its location, type and size.
    for (const UniformInfo& u : _uniforms)
        if (u.name == name) return;
    UniformInfo info;
    info.name = name;
    info.type = type;
    info.size = size < 1 ? 1 : size;
    info.location = _nextLocation;
    _nextLocation += info.size;
    _uniforms.push_back(std::move(info));
}

void GLProgram::_parse(const std::string& text, bool vertexStage) {
    // Comments go first, so a '#' that follows a block comment on its line is still seen as the
    // start of a directive.
    std::string clean = stripDirectives(stripComments(text));
    // Statements end at ';', and a block boundary ends whatever came before it.
    std::string statement;
    // Handles one statement and ignores it unless its first token is uniform, or attribute in the
    // vertex text. For "uniform lowp vec4 u_a[3], u_b" the precision is skipped, both names get
    // VEC4, and if they are the first after the built-ins u_a takes locations 2 to 4 and u_b takes
    // 5.
    auto handle = [&](const std::string& s) {
        std::vector<std::string> t = tokens(s);
        size_t i = 0;
        bool isUniform = !t.empty() && t[0] == "uniform";
        bool isAttribute = vertexStage && !t.empty() && t[0] == "attribute";
        if (!isUniform && !isAttribute) return;
        ++i;
        while (i < t.size() && isPrecision(t[i])) ++i;
        if (i >= t.size()) return;
        UniformType type = typeOf(t[i]);
        ++i;
        while (i < t.size()) {
            if (!isIdentifier(t[i])) return;
            std::string name = t[i++];
            int size = 1;
            if (i + 2 < t.size() && t[i] == "[" && t[i + 2] == "]") {
                size = std::atoi(t[i + 1].c_str());
                i += 3;
            }
            if (isUniform) {
                _addUniform(name, type, size);
            } else {
                bool known = false;
                for (const std::string& a : _attributes) known = known || a == name;
                if (!known) _attributes.push_back(name);
            }
            if (i < t.size() && t[i] == ",") {
                ++i;
                continue;
            }
            break;
        }
    };
    for (char c : clean) {
        if (c == ';' || c == '{' || c == '}') {
            handle(statement);
            statement.clear();
        } else {
            statement += c;
        }
    }
    // Text after the last ';' or brace is handled too; it is usually blank and then yields no
    // tokens.
    handle(statement);
}

}  // namespace engine
