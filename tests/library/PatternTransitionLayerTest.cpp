/*
 * Runs an image-driven screen wipe on 50 ms frames, first as a bare layer and then inside a whole
 * scene change. The tests start a run, advance the director, and read the progress back from the
 * uniforms of the layer's program state, so no pixels are examined. A cover takes u_percent from 1
 * down to 0 and a reveal takes it from 0 up to 1. The scene change plays both on one layer and
 * swaps the scenes between them. The last test leaves the engine aside and hands shader texts to
 * an external validator.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "library/PatternTransitionLayer.h"
#include "library/PatternTransitionShader.h"
#include "library/TransitionPattern.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/GLProgram.h"
#include "platform/engine/rendering/GLProgramState.h"
#include "platform/engine/rendering/TextureCache.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/library/TempDir.h"

using Type = PatternTransitionLayer::TransitionType;

namespace {

// 512 x 256 in the demo pack.
const std::string PATTERN = std::string(GAME_DATA_DIR) + "/Splash/splash.png";

class PatternTransitionTest : public libtest::LibraryTest {
protected:
    // The base goes first so that the director and its scene are reset before the texture cache
    // that the pattern sprites draw from.
    void TearDown() override {
        LibraryTest::TearDown();
        engine::TextureCache::getInstance()->resetForTest();
    }

    // Returns null when create does, so callers assert on it before use. The callback adds to one
    // counter shared by all layers of a test.
    PatternTransitionLayer* layerOnScene(bool softEdge) {
        PatternTransitionLayer* layer = PatternTransitionLayer::create(PATTERN, softEdge);
        if (layer) {
            scene->addChild(layer);
            layer->setFinishedCallback([this](PatternTransitionLayer*) { ++finished; });
        }
        return layer;
    }

    // Gives -1 when the uniform was never set. Progress stays within 0 to 1, so the marker can't
    // be mistaken for a real value.
    static float percent(PatternTransitionLayer* layer) {
        const engine::UniformValue* v = layer->getProgramState()->getUniformValue("u_percent");
        return v ? v->asFloat() : -1.0f;
    }
    static float stlength(PatternTransitionLayer* layer) {
        const engine::UniformValue* v = layer->getProgramState()->getUniformValue("u_stlength");
        return v ? v->asFloat() : -1.0f;
    }

    int finished = 0;
};

TEST_F(PatternTransitionTest, ThePatternFillsTheLayerHiddenWithItsOwnProgram) {
    PatternTransitionLayer* layer = layerOnScene(false);
    ASSERT_NE(layer, nullptr);
    engine::Sprite* sprite = layer->getPatternSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), layer);
    // The two axes are scaled separately, 1.875 across and about 2.11 up, so the image is
    // stretched over the whole 960 x 540 window rather than cropped.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 960.0f / 512.0f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 540.0f / 256.0f);
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(480, 270));
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getGLProgramState(), layer->getProgramState());
    // An unshared state gives the layer uniforms of its own; with a shared one, two layers would
    // overwrite each other's progress.
    EXPECT_FALSE(layer->getProgramState()->isShared());
    engine::GLProgram* program = layer->getProgramState()->getGLProgram();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->getFragmentSource(), SHADER_PATTERN_TRANSITION_F);
    EXPECT_NE(program->getUniformLocation("u_percent"), -1);
    EXPECT_EQ(program->getName(), "");  // not in the program cache
    EXPECT_EQ(stlength(layer), -1.0f);
    EXPECT_FALSE(layer->isTransitionRunning());
}

TEST_F(PatternTransitionTest, TheSoftEdgedLayerStartsWithHalfAnEdge) {
    PatternTransitionLayer* layer = layerOnScene(true);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getProgramState()->getGLProgram()->getFragmentSource(),
              SHADER_PATTERN_TRANSITION_ALPHA_F);
    EXPECT_FLOAT_EQ(stlength(layer), 0.5f);
}

TEST_F(PatternTransitionTest, AMissingImageMakesNoLayer) {
    EXPECT_EQ(PatternTransitionLayer::create("no/such/pattern.png", false), nullptr);
    engine::Scene* next = engine::Scene::create();
    // The transition can't work without its layer, so a missing image has to give null here too,
    // even though the next scene is valid.
    EXPECT_EQ(TransitionPattern::create(1.0f, next, "no/such/pattern.png", false), nullptr);
}

TEST_F(PatternTransitionTest, ACoverOfOneSecondFallsToZeroAndFinishesOnce) {
    PatternTransitionLayer* layer = layerOnScene(false);
    ASSERT_NE(layer, nullptr);
    layer->beginTransition(Type::Cover, 1.0f);
    EXPECT_TRUE(layer->getPatternSprite()->isVisible());
    EXPECT_FLOAT_EQ(percent(layer), 1.0f);
    // Five frames of 50 ms: 1 - 0.25 / 1.0 = 0.75. The first frame after the start already counts
    // in full.
    seconds(0.25);
    EXPECT_NEAR(percent(layer), 0.75f, 1e-5);
    // A second start while running changes nothing.
    layer->beginTransition(Type::Reveal, 0.1f);
    EXPECT_EQ(layer->getTransitionType(), Type::Cover);
    seconds(0.25);
    EXPECT_NEAR(percent(layer), 0.5f, 1e-5);
    EXPECT_EQ(finished, 0);
    // Running 0.2 s over the end shows that the value stops at 0 instead of going on to -0.2.
    seconds(0.7);  // 1.2 s in all
    EXPECT_FLOAT_EQ(percent(layer), 0.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(layer->isTransitionRunning());
    EXPECT_TRUE(layer->getPatternSprite()->isVisible());
    // The further second shows that a finished run is not stepped again, which would call back
    // twice.
    seconds(1.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(PatternTransitionTest, ARevealRisesToOne) {
    PatternTransitionLayer* layer = layerOnScene(true);
    ASSERT_NE(layer, nullptr);
    layer->beginTransition(Type::Reveal, 2.0f);
    EXPECT_FLOAT_EQ(percent(layer), 0.0f);
    // 0.5 s of 2 s gives 0.25. The next wait brings the total to 2.1 s, past the end, where the
    // value has to rest at exactly 1.
    seconds(0.5);
    EXPECT_NEAR(percent(layer), 0.25f, 1e-5);
    seconds(1.6);
    EXPECT_FLOAT_EQ(percent(layer), 1.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(PatternTransitionTest, ARunOfNoLengthEndsAtItsFirstStep) {
    PatternTransitionLayer* layer = layerOnScene(false);
    ASSERT_NE(layer, nullptr);
    // With a length of zero there is no fraction of time to work out, so one frame has to bring
    // both the end value and the callback.
    layer->beginTransition(Type::Reveal, 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(percent(layer), 1.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(PatternTransitionTest, TheEdgeLengthIsSetOnlyOnAnIdleSoftLayerWithinZeroToOne) {
    struct Case {
        bool softEdge;
        bool running;
        float length;
        float expected;
    } cases[] = {
        {true, false, 0.3f, 0.3f},   {true, false, 0.0f, 0.0f},  {true, false, 1.0f, 1.0f},
        {true, false, 1.5f, 0.5f},   {true, false, -0.1f, 0.5f}, {true, true, 0.3f, 0.5f},
        {false, false, 0.3f, -1.0f},
    };
    // An expected 0.5 means that the value was refused and the starting edge kept: 1.5 on an idle
    // soft layer still reads 0.5. The ends 0 and 1 are accepted. The hard-edged case expects -1
    // because that layer never gets the uniform.
    for (const Case& c : cases) {
        PatternTransitionLayer* layer = layerOnScene(c.softEdge);
        ASSERT_NE(layer, nullptr);
        if (c.running) layer->beginTransition(Type::Cover, 1.0f);
        layer->setStlength(c.length);
        EXPECT_FLOAT_EQ(stlength(layer), c.expected) << c.softEdge << c.running << c.length;
        // The second setter gets the same value after the first, so a refused length must not slip
        // in through it either.
        layer->_setStlength(c.length);
        EXPECT_FLOAT_EQ(stlength(layer), c.expected) << c.softEdge << c.running << c.length;
        layer->removeFromParent();
    }
}

TEST_F(PatternTransitionTest, TheTransitionCoversSwapsRevealsAndFinishes) {
    engine::Scene* outgoing = scene;
    engine::Scene* incoming = engine::Scene::create();
    // The 2 s are split evenly: one second to cover the old scene and one to reveal the new.
    TransitionPattern* transition = TransitionPattern::create(2.0f, incoming, PATTERN, false);
    ASSERT_NE(transition, nullptr);
    PatternTransitionLayer* layer = transition->getLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(transition->getChildByTag(TransitionPattern::kSceneFade), layer);
    EXPECT_EQ(layer->getLocalZOrder(), 2);
    EXPECT_EQ(TransitionPattern::kSceneFade, -86050082);
    layer->retain();  // to look at it after the transition lets it go

    director->replaceScene(transition);
    frames(1);  // the transition comes in
    ASSERT_EQ(director->getRunningScene(), transition);
    EXPECT_FALSE(incoming->isVisible());
    EXPECT_TRUE(outgoing->isVisible());
    EXPECT_EQ(layer->getTransitionType(), Type::Cover);
    EXPECT_FLOAT_EQ(percent(layer), 1.0f);

    seconds(0.5);
    EXPECT_NEAR(percent(layer), 0.5f, 1e-5);
    EXPECT_FALSE(transition->isSecondHalf());

    // This makes 1.05 s since the transition came in, one frame beyond the half.
    seconds(0.55);  // past the first second: swapped, revealing
    EXPECT_TRUE(transition->isSecondHalf());
    EXPECT_TRUE(incoming->isVisible());
    EXPECT_FALSE(outgoing->isVisible());
    EXPECT_EQ(layer->getTransitionType(), Type::Reveal);
    EXPECT_EQ(director->getRunningScene(), transition);

    seconds(0.5);
    // The reveal's exact starting frame is not pinned down, so its progress is only held to a band
    // around one half.
    EXPECT_GT(percent(layer), 0.3f);
    EXPECT_LT(percent(layer), 0.7f);
    EXPECT_FALSE(transition->isFinished());

    seconds(0.55);  // past two seconds
    EXPECT_EQ(director->getRunningScene(), incoming);
    EXPECT_TRUE(incoming->isVisible());
    EXPECT_EQ(layer->getParent(), nullptr);
    // The layer has left the graph by now, and only the retain above keeps it readable.
    EXPECT_FLOAT_EQ(percent(layer), 1.0f);
    layer->release();
}

// The compile test of shaders/ links same-named pairs; the soft-edged fragment shares the
// vertex stage of the hard-edged one, so link that pair here.
TEST_F(PatternTransitionTest, TheSoftEdgedFragmentLinksWithTheVertexStage) {
    // A build that found no validator passes an empty or NOTFOUND path; the test is then skipped,
    // not failed.
    std::string validator = GLSLANG_VALIDATOR_PATH;
    if (validator.empty() || validator.find("NOTFOUND") != std::string::npos)
        GTEST_SKIP() << "glslangValidator not found";
    libtest::TempDir temp;
    const std::string dir = temp.path();
    ASSERT_FALSE(dir.empty());
    // The version directive has to come first in a GLSL text. The line directive restarts the
    // numbering after the prelude, so reported errors match the shader's own lines. The stream
    // closes when the lambda returns, so each file is complete before the command reads it.
    auto write = [&](const std::string& name, const char* text) {
        std::ofstream out(dir + "/" + name, std::ios::binary);
        out << "#version 100\n" << engine::GLProgram::GLSL_PRELUDE << "#line 1\n" << text;
    };
    write("t.vert", SHADER_PATTERN_TRANSITION_V);
    write("t.frag", SHADER_PATTERN_TRANSITION_ALPHA_F);
    // The quotes keep paths with spaces whole, and error output is merged into the pipe so that a
    // failure can print it.
    std::string command = "'" + validator + "' -l '" + dir + "/t.vert' '" + dir + "/t.frag' 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pclose(pipe);
    // The exit code has a meaning only if the process ended normally, so that is asked first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
}

}  // namespace
