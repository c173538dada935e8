/*
 * Checks three sprite kinds that each draw through their own shader program: what their setters
 * store, and what value the renderer sees when it draws them. Sprites of one kind share one
 * program state and push their value into it after their own draw, so a draw shows what was pushed
 * before it, often by the previous frame or by another sprite. The tests therefore step frame by
 * frame and read the recorded draw commands through drawnUniform(), which finds a sprite by its
 * node name. A sprite that is destroyed may also reset the shared state, which is read directly
 * once nothing is left to draw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/AddColorSprite.h"
#include "library/HsvSprite.h"
#include "library/UVSprite.h"
#include "platform/engine/rendering/GLProgram.h"
#include "platform/engine/rendering/GLProgramCache.h"
#include "platform/engine/rendering/GLProgramState.h"
#include "platform/engine/rendering/TextureCache.h"
#include "tests/library/LibraryTestSupport.h"

using vexelLib::AddColorSprite;
using vexelLib::HsvSprite;
using vexelLib::UVSprite;

namespace {

const char* FRAME = "common_window.png";

class ShaderSpriteTest : public libtest::DemoPackTest {
protected:
    // The uniform as the renderer saw it when it drew the named node in the last frame.
    const engine::UniformValue* drawnUniform(const std::string& nodeName,
                                             const std::string& uniform,
                                             std::string* program = nullptr) {
        for (const engine::DrawCommand& command : director->getDrawList()) {
            if (command.name != nodeName) continue;
            if (program) *program = command.programName;
            for (const engine::NamedUniformValue& value : command.uniforms)
                if (value.name == uniform) {
                    // The result points at this one copy, so the next successful call overwrites
                    // it: read the value before asking for another.
                    _kept = value.value;
                    return &_kept;
                }
            return nullptr;
        }
        return nullptr;
    }

private:
    engine::UniformValue _kept;
};

TEST_F(ShaderSpriteTest, StoredValues) {
    UVSprite* uv = UVSprite::createWithSpriteFrameName(FRAME);
    ASSERT_NE(uv, nullptr);
    uv->setUV(1.25f, -0.75f);
    // Only the whole part is dropped and the sign stays: 1.25 becomes 0.25, while -0.75 is kept as
    // it is.
    EXPECT_EQ(uv->getUV(), engine::Vec2(0.25f, -0.75f));
    uv->setUV(3, 2);
    EXPECT_EQ(uv->getUV(), engine::Vec2(0, 0));
    HsvSprite* hsv = HsvSprite::createWithSpriteFrameName(FRAME);
    ASSERT_NE(hsv, nullptr);
    EXPECT_EQ(hsv->getHsv(), engine::Vec3(0, 0, 0));
    hsv->setHsv(180, 1, 1);
    // The hue is given in degrees and stored as a fraction of a turn: 180 / 360 = 0.5.
    EXPECT_EQ(hsv->getHsv(), engine::Vec3(0.5f, 1, 1));
    AddColorSprite* add = AddColorSprite::createWithSpriteFrameName(FRAME);
    ASSERT_NE(add, nullptr);
    add->setAddColor(0.25f);
    EXPECT_EQ(add->getAddColor(), engine::Vec3(0.25f, 0.25f, 0.25f));
    add->setAddColor(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(add->getAddColor(), engine::Vec3(0.1f, 0.2f, 0.3f));
}

TEST_F(ShaderSpriteTest, EachKindDrawsWithItsProgramAndPushesItsValueAfterItsDraw) {
    struct Case {
        const char* name;
        // Creates the sprite and fills the function passed in with a setter for it: step 0 sets
        // the value listed in first, step 1 the one in second. The setter holds a plain pointer,
        // so it may be called only while the sprite lives.
        std::function<engine::Sprite*(std::function<void(int)>&)> make;
        const char* program;
        const char* uniform;
        std::vector<float> first, second;
    };
    std::vector<Case> cases;
    cases.push_back({"add colour",
                     [](std::function<void(int)>& step) {
                         AddColorSprite* s = AddColorSprite::createWithSpriteFrameName(FRAME);
                         step = [s](int i) { s->setAddColor(i == 0 ? 0.5f : 1.0f); };
                         return s;
                     },
                     "add_color",
                     "u_color",
                     {0.5f, 0.5f, 0.5f},
                     {1, 1, 1}});
    cases.push_back({"hsv",
                     [](std::function<void(int)>& step) {
                         HsvSprite* s = HsvSprite::createWithSpriteFrameName(FRAME);
                         step = [s](int i) { s->setHsv(i == 0 ? 90.0f : 180.0f, 1, 0.5f); };
                         return s;
                     },
                     "hsv_shader",
                     "u_hsv",
                     {0.25f, 1, 0.5f},
                     {0.5f, 1, 0.5f}});
    cases.push_back({"uv",
                     [](std::function<void(int)>& step) {
                         UVSprite* s = UVSprite::create("Common/wave.png");
                         // Step 1 also covers the wrap: 1.75 is expected to arrive as 0.75.
                         step = [s](int i) { s->setUV(i == 0 ? 0.5f : 1.75f, 0.25f); };
                         return s;
                     },
                     "uv_shader",
                     "u_uv",
                     {0.5f, 0.25f},
                     {0.75f, 0.25f}});
    for (const Case& c : cases) {
        // The first frame must find no value in the shared state, so each case starts anew.
        fresh();
        std::function<void(int)> set;
        engine::Sprite* sprite = c.make(set);
        ASSERT_NE(sprite, nullptr) << c.name;
        sprite->setName("shaded");
        scene->addChild(sprite);
        EXPECT_TRUE(sprite->getGLProgramState()->isShared()) << c.name;
        set(0);
        frames(1);  // drawn before the push: nothing yet
        std::string program;
        // The program name is written although the result is null, so the next check still proves
        // that the sprite was drawn.
        EXPECT_EQ(drawnUniform("shaded", c.uniform, &program), nullptr) << c.name;
        EXPECT_EQ(program, c.program);
        set(1);
        frames(1);  // shows the value pushed at the end of the frame before
        const engine::UniformValue* value = drawnUniform("shaded", c.uniform);
        ASSERT_NE(value, nullptr) << c.name;
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_FLOAT_EQ(value->v[i], c.first[i]) << c.name;
        // The second value was set before the previous frame and pushed after that frame's draw,
        // so it shows only now.
        frames(1);
        value = drawnUniform("shaded", c.uniform);
        for (size_t i = 0; i < c.second.size(); ++i)
            EXPECT_FLOAT_EQ(value->v[i], c.second[i]) << c.name;
    }
}

TEST_F(ShaderSpriteTest, ANewHsvSpriteDrawsBlackWithZeros) {
    HsvSprite* sprite = HsvSprite::createWithSpriteFrameName(FRAME);
    sprite->setName("hsv");
    scene->addChild(sprite);
    // The first frame draws and then pushes the zeros; the second is the first draw that carries
    // them, though setHsv was never called.
    frames(2);
    const engine::UniformValue* value = drawnUniform("hsv", "u_hsv");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->asVec3(), engine::Vec3(0, 0, 0));
}

TEST_F(ShaderSpriteTest, SpritesOfOneKindShareTheLastValuePushed) {
    HsvSprite* a = HsvSprite::createWithSpriteFrameName(FRAME);
    HsvSprite* b = HsvSprite::createWithSpriteFrameName(FRAME);
    a->setName("a");
    b->setName("b");
    scene->addChild(a);
    scene->addChild(b);
    EXPECT_EQ(a->getGLProgramState(), b->getGLProgramState());
    a->setHsv(36, 1, 1);
    b->setHsv(72, 1, 1);
    // The hues are stored as 36 / 360 = 0.1 and 72 / 360 = 0.2. In each frame a draws, pushes 0.1,
    // then b draws and pushes 0.2, so from the second frame on each is drawn with the other's
    // value.
    frames(2);
    // a is drawn after the push of b of the frame before, b after a's of this frame.
    EXPECT_FLOAT_EQ(drawnUniform("a", "u_hsv")->v[0], 0.2f);
    EXPECT_FLOAT_EQ(drawnUniform("b", "u_hsv")->v[0], 0.1f);
}

TEST_F(ShaderSpriteTest, DestructionLeavesTheSharedStateNeutral) {
    struct Case {
        const char* name;
        std::function<engine::Sprite*()> make;
        const char* program;
        const char* uniform;
        std::vector<float> after;
    };
    const std::vector<Case> cases = {
        {"hsv back to (0, 1, 1)",
         [] {
             HsvSprite* s = HsvSprite::createWithSpriteFrameName(FRAME);
             s->setHsv(90, 0.5f, 0.5f);
             return s;
         },
         "hsv_shader",
         "u_hsv",
         {0, 1, 1}},
        {"uv back to (0, 0)",
         [] {
             UVSprite* s = UVSprite::createWithSpriteFrameName(FRAME);
             s->setUV(0.5f, 0.5f);
             return s;
         },
         "uv_shader",
         "u_uv",
         {0, 0}},
        {"add colour keeps its last colour",
         [] {
             AddColorSprite* s = AddColorSprite::createWithSpriteFrameName(FRAME);
             s->setAddColor(0.5f);
             return s;
         },
         "add_color",
         "u_color",
         {0.5f, 0.5f, 0.5f}},
    };
    // The cases use three different programs, so what one leaves in its shared state cannot affect
    // the next.
    for (const Case& c : cases) {
        engine::Sprite* sprite = c.make();
        scene->addChild(sprite);
        // The sprite has to be drawn once so that its own value reaches the shared state;
        // otherwise there would be nothing to reset or to keep.
        frames(1);
        // The test holds no reference of its own, so sprite must not be used after this.
        sprite->removeFromParent();
        frames(1);
        engine::GLProgramState* shared = engine::GLProgramState::getOrCreateWithGLProgram(
            engine::GLProgramCache::getInstance()->getGLProgram(c.program));
        const engine::UniformValue* value = shared->getUniformValue(c.uniform);
        ASSERT_NE(value, nullptr) << c.name;
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_FLOAT_EQ(value->v[i], c.after[i]) << c.name;
    }
}

TEST_F(ShaderSpriteTest, CreationFailsWithoutAPicture) {
    ::testing::internal::CaptureStderr();
    // The four failures are an unknown frame name, a null frame, a missing file and a null
    // texture. Standard error is captured around them to keep messages out of the test output.
    EXPECT_EQ(HsvSprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_EQ(AddColorSprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(UVSprite::create("Common/none.png"), nullptr);
    EXPECT_EQ(AddColorSprite::createWithTexture(nullptr, {0, 0, 1, 1}), nullptr);
    ::testing::internal::GetCapturedStderr();
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("Common/white.png");
    ASSERT_NE(texture, nullptr);
    AddColorSprite* tile = AddColorSprite::createWithTexture(texture, {0, 0, 64, 64});
    ASSERT_NE(tile, nullptr);
    // The size comes from the rectangle passed in.
    EXPECT_EQ(tile->getContentSize(), engine::Size(64, 64));
    EXPECT_EQ(tile->getGLProgram()->getName(), "add_color");
}

}  // namespace
