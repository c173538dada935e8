/*
 * Checks how shader programs number their uniforms and attributes, how the cache keeps programs
 * under a label, and how program states hold uniform values. Most tests build a program from the
 * two texts below, then reach it directly, through GLProgramCache, or through a GLProgramState
 * attached to nodes. Objects from the create calls stay alive until the autorelease pool is
 * cleared, so a test that needs one beyond that point retains it first. The cache and Director are
 * process-wide and are therefore reset around the tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/base/Director.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/nodes/Node.h"
#include "platform/engine/rendering/GLProgram.h"
#include "platform/engine/rendering/GLProgramCache.h"
#include "platform/engine/rendering/GLProgramState.h"

using namespace engine;

namespace {

// u_projectionMatrix is used without a declaration here, since it comes from the built-in
// declarations. u_scale is declared in both stages so that the tests can show it gets a single
// location.
const char* VERTEX = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute float a_extra;
varying vec4 v_position;
uniform float u_scale;   // used by both stages
void main() { gl_Position = u_projectionMatrix * a_position * u_scale; v_position = gl_Position; }
)";

// Collects the declaration forms the uniform scan has to cope with: both comment styles, a
// precision qualifier, two names in one declaration and an array. The order matters, because the
// expected locations follow it.
const char* FRAGMENT = R"(
#ifdef GL_ES
precision mediump float;
#endif
// uniform vec4 u_commentedOut;
/* uniform vec4 u_blockComment; */
uniform int u_mode;
uniform highp vec4 u_hsv;
uniform float u_scale;
uniform vec3 u_a, u_b;
uniform vec2 u_list[3];
uniform vec3 u_softMaskParams;
varying vec4 v_position;
void main()
{
    gl_FragColor = texture2D(u_texture, v_position.xy) * u_hsv;
}
)";

class ShaderProgram : public ::testing::Test {
protected:
    void SetUp() override { Director::resetForTests(); }
    // Dropping the cache instance keeps a label added by one test from being found by the next.
    void TearDown() override {
        GLProgramCache::destroyInstance();
        Director::resetForTests();
    }
};

TEST_F(ShaderProgram, UniformLocationsAreStableAndUnknownNamesGiveMinusOne) {
    GLProgram* p = GLProgram::createWithSources(VERTEX, FRAGMENT);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isLinked());
    EXPECT_TRUE(p->areUniformsUpdated());
    struct Case {
        const char* name;
        int location;
        UniformType type;
    };
    // The built-in uniforms come first, then those of the vertex text, then the new ones of the
    // fragment text. u_scale is not counted twice. u_list has three elements and fills 7, 8 and 9,
    // which is why u_softMaskParams is at 10. Names found only in comments count as unknown.
    const Case cases[] = {
        {"u_projectionMatrix", 0, UniformType::MAT4},
        {"u_texture", 1, UniformType::SAMPLER2D},
        {"u_scale", 2, UniformType::FLOAT},
        {"u_mode", 3, UniformType::INT},
        {"u_hsv", 4, UniformType::VEC4},
        {"u_a", 5, UniformType::VEC3},
        {"u_b", 6, UniformType::VEC3},
        {"u_list", 7, UniformType::VEC2},
        {"u_softMaskParams", 10, UniformType::VEC3},
        {"u_commentedOut", -1, UniformType::OTHER},
        {"u_blockComment", -1, UniformType::OTHER},
        {"u_missing", -1, UniformType::OTHER},
        {"", -1, UniformType::OTHER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p->getUniformLocation(c.name), c.location) << c.name;
        // The type is compared for known names only; OTHER in the remaining rows is just a filler.
        if (c.location >= 0) {
            EXPECT_EQ(p->getUniform(c.name)->type, c.type) << c.name;
        }
    }
    EXPECT_EQ(p->getUniformForLocation(9)->name, "u_list");  // arrays take consecutive locations

    EXPECT_EQ(p->getAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION),
              GLProgram::VERTEX_ATTRIB_POSITION);
    EXPECT_EQ(p->getAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR),
              GLProgram::VERTEX_ATTRIB_COLOR);
    EXPECT_EQ(p->getAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD),
              GLProgram::VERTEX_ATTRIB_TEX_COORD);
    EXPECT_EQ(p->getAttribLocation("a_extra"), 3);
    EXPECT_EQ(p->getAttribLocation("a_none"), -1);
}

// Either stage being empty or lacking main gives a null program. "mainly" begins with "main", so a
// plain search for those four letters would wrongly accept the last case.
TEST_F(ShaderProgram, LinkFailsWithoutTextOrMain) {
    EXPECT_EQ(GLProgram::createWithSources("", FRAGMENT), nullptr);
    EXPECT_EQ(GLProgram::createWithSources(VERTEX, ""), nullptr);
    EXPECT_EQ(GLProgram::createWithSources(VERTEX, "uniform float u_x;"), nullptr);
    EXPECT_EQ(GLProgram::createWithSources("void mainly() {}", FRAGMENT), nullptr);
}

TEST_F(ShaderProgram, ResetAndReinitialiseKeepsTheObjectAndItsLocations) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* p = GLProgram::createWithSources(VERTEX, FRAGMENT);
    cache->addGLProgram(p, "custom_label");
    GLProgramState* state = GLProgramState::create(p);
    // This reference is matched by the release at the end, so the state can be inspected across
    // the resets.
    state->retain();
    state->setUniformVec3("u_softMaskParams", Vec3(1, 2, 3));

    // What the game does when the renderer is recreated.
    GLProgram* same = cache->getGLProgram("custom_label");
    ASSERT_EQ(same, p);
    // A reset program forgets its locations and refuses to link until it gets sources again, yet
    // it still returns the old texts, which are passed straight back in.
    same->reset();
    EXPECT_EQ(same->getUniformLocation("u_softMaskParams"), -1);
    EXPECT_FALSE(same->link());
    ASSERT_TRUE(same->initWithSources(same->getVertexSource(), same->getFragmentSource()));
    ASSERT_TRUE(same->link());
    same->updateUniforms();

    EXPECT_EQ(cache->getGLProgram("custom_label"), p);
    // createWithSources made the first link and the relink the second; the refused attempt in
    // between is not counted.
    EXPECT_EQ(p->getLinkCount(), 2u);
    EXPECT_EQ(p->getUniformLocation("u_softMaskParams"), 10);
    // The value was set before the reset and is still found, because relinking gives the uniform
    // its old location.
    ASSERT_NE(state->getUniformValue("u_softMaskParams"), nullptr);
    EXPECT_EQ(state->getUniformValue("u_softMaskParams")->asVec3(), Vec3(1, 2, 3));

    EXPECT_TRUE(cache->reloadAll());
    EXPECT_EQ(p->getLinkCount(), 3u);
    EXPECT_EQ(cache->getGLProgram("custom_label"), p);
    state->release();
}

TEST_F(ShaderProgram, CacheAddsGetsReplacesAndNamesPrograms) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    EXPECT_EQ(cache->getGLProgram("hsv_shader"), nullptr);
    GLProgram* a = GLProgram::createWithSources(VERTEX, FRAGMENT);
    GLProgram* b = GLProgram::createWithSources(VERTEX, FRAGMENT);
    // The program is still read after another has taken its label, so the test holds its own
    // reference until it is done.
    a->retain();
    cache->addGLProgram(a, "hsv_shader");
    EXPECT_EQ(cache->getGLProgram("hsv_shader"), a);
    EXPECT_EQ(a->getName(), "hsv_shader");
    cache->addGLProgram(b, "hsv_shader");
    EXPECT_EQ(cache->getGLProgram("hsv_shader"), b);
    // Being replaced also takes the name away from the old program.
    EXPECT_EQ(a->getName(), "");
    // A null program is ignored and doesn't erase the entry.
    cache->addGLProgram(nullptr, "hsv_shader");
    EXPECT_EQ(cache->getGLProgram("hsv_shader"), b);
    cache->removeGLProgram("hsv_shader");
    EXPECT_EQ(cache->getGLProgram("hsv_shader"), nullptr);
    a->release();
    AutoreleasePool::getInstance().clear();
}

TEST_F(ShaderProgram, NodesGivenJustAProgramShareOneStateAndNewStatesAreTheirOwn) {
    GLProgram* p = GLProgram::createWithSources(VERTEX, FRAGMENT);
    Node* first = Node::create();
    Node* second = Node::create();
    Node* third = Node::create();
    // Passing a bare program attaches the one state shared by its users, while a state from create
    // belongs to whoever sets it.
    first->setGLProgram(p);
    second->setGLProgram(p);
    third->setGLProgramState(GLProgramState::create(p));

    ASSERT_NE(first->getGLProgramState(), nullptr);
    EXPECT_EQ(first->getGLProgramState(), second->getGLProgramState());
    EXPECT_TRUE(first->getGLProgramState()->isShared());
    EXPECT_NE(third->getGLProgramState(), first->getGLProgramState());
    EXPECT_EQ(first->getGLProgram(), p);
    EXPECT_EQ(third->getGLProgram(), p);

    // The last value pushed to the shared state is what both nodes show.
    first->getGLProgramState()->setUniformFloat("u_scale", 0.75f);
    second->getGLProgramState()->setUniformFloat("u_scale", 0.25f);
    EXPECT_FLOAT_EQ(first->getGLProgramState()->getUniformValue("u_scale")->asFloat(), 0.25f);
    // Null means never set in this state, so the write to the shared state has not leaked into it.
    EXPECT_EQ(third->getGLProgramState()->getUniformValue("u_scale"), nullptr);

    first->setGLProgram(nullptr);
    EXPECT_EQ(first->getGLProgramState(), nullptr);
    EXPECT_EQ(first->getGLProgram(), nullptr);
    AutoreleasePool::getInstance().clear();  // nodes, program and the new state go
}

TEST_F(ShaderProgram, SettersByNameAndLocationKeepTheLastValue) {
    GLProgram* p = GLProgram::createWithSources(VERTEX, FRAGMENT);
    GLProgramState* s = GLProgramState::create(p);
    s->setUniformInt("u_mode", 2);
    s->setUniformFloat(p->getUniformLocation("u_scale"), 0.5f);
    s->setUniformVec2("u_list", Vec2(1, 2));
    // Array elements are reached by adding to the first location: 7 + 2 = 9 is the third element,
    // read back by number below.
    s->setUniformVec2(p->getUniformLocation("u_list") + 2, Vec2(5, 6));
    s->setUniformVec3("u_a", Vec3(0.5f, 1, 1));
    s->setUniformVec4(p->getUniformLocation("u_hsv"), Vec4(0.56111109f, 1, 1, 0));
    // A sampler takes an int.
    s->setUniformInt("u_texture", 0);

    EXPECT_EQ(s->getUniformValue("u_mode")->intValue, 2);
    EXPECT_FLOAT_EQ(s->getUniformValue("u_scale")->asFloat(), 0.5f);
    EXPECT_EQ(s->getUniformValue("u_list")->asVec2(), Vec2(1, 2));
    EXPECT_EQ(s->getUniformValue(9)->asVec2(), Vec2(5, 6));
    EXPECT_EQ(s->getUniformValue("u_a")->asVec3(), Vec3(0.5f, 1, 1));
    EXPECT_EQ(s->getUniformValue("u_hsv")->asVec4(), Vec4(0.56111109f, 1, 1, 0));

    std::vector<NamedUniformValue> all = s->getUniformValues();
    std::vector<std::string> names;
    for (const auto& v : all) names.push_back(v.name);
    // The list runs by location and not by the order of the calls, and holds only what was set. So
    // u_b and the middle element of u_list are absent, and an element after the first carries its
    // index in the name.
    EXPECT_EQ(names, (std::vector<std::string>{"u_texture", "u_scale", "u_mode", "u_hsv", "u_a",
                                               "u_list", "u_list[2]"}));

    s->setUniformInt("u_mode", 1);
    EXPECT_EQ(s->getUniformValue("u_mode")->intValue, 1);
    AutoreleasePool::getInstance().clear();
}

TEST_F(ShaderProgram, UnknownUniformsMinusOneAndWrongTypesAreIgnored) {
    GLProgram* p = GLProgram::createWithSources(VERTEX, FRAGMENT);
    GLProgramState* s = GLProgramState::create(p);
    s->setUniformFloat("u_unknown", 1.0f);
    s->setUniformFloat(-1, 1.0f);
    s->setUniformFloat(999, 1.0f);
    s->setUniformFloat("u_mode", 1.0f);         // an int uniform
    s->setUniformInt("u_scale", 1);             // a float uniform
    s->setUniformVec2("u_a", Vec2(1, 1));       // a vec3 uniform
    s->setUniformVec3("u_hsv", Vec3(1, 1, 1));  // a vec4 uniform
    // None of the eight calls may count as a set: an unknown name, two locations out of range and
    // five type mismatches would leave a trace here.
    EXPECT_EQ(s->getSetCount(), 0u);
    EXPECT_TRUE(s->getUniformValues().empty());
    EXPECT_EQ(s->getUniformValue("u_unknown"), nullptr);
    EXPECT_EQ(s->getUniformValue(-1), nullptr);
    AutoreleasePool::getInstance().clear();
}

TEST_F(ShaderProgram, SharedStateOutlivingItsProgramIsInert) {
    GLProgram* p = GLProgram::createWithSources(VERTEX, FRAGMENT);
    Node* node = Node::create();
    // Without this the pool clear below would take the node along with the program.
    node->retain();
    node->setGLProgram(p);
    GLProgramState* shared = node->getGLProgramState();
    AutoreleasePool::getInstance().clear();  // the program goes; the node keeps the state
    // The shared state doesn't keep its program alive, so once the program is gone the node
    // reports none.
    EXPECT_EQ(node->getGLProgram(), nullptr);
    // With no program there is no location to resolve, so the write is dropped and the read gives
    // null.
    shared->setUniformFloat("u_scale", 1.0f);
    EXPECT_EQ(shared->getUniformValue("u_scale"), nullptr);
    // The raw pointer to the shared state relies on the node's reference and must not be used
    // after this.
    node->release();
}

}  // namespace
