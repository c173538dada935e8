#pragma once

// The widgets' world: the demo pack as the shell sets it up (DemoPackTest), and at the end
// a check that every frame a widget asked for is in the pack.

#include <string>

#include "platform/engine/nodes/SpriteFrameCache.h"
#include "tests/library/LibraryTestSupport.h"

namespace libtest {

class WidgetTest : public DemoPackTest {
public:
    void TearDown() override {
        // Tests name missing frames "no_such...".
        for (const std::string& name :
             engine::SpriteFrameCache::getInstance()->getMissingFrameNames())
            EXPECT_EQ(name.rfind("no_such", 0), 0u) << "not in the demo pack: " << name;
        DemoPackTest::TearDown();
    }

    // A touch that begins and ends at one point, delivered at once.
    void tap(float x, float y, int id = 1) {
        began(id, x, y);
        ended(id, x, y);
    }
};

}  // namespace libtest
