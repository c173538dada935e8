#pragma once

// The engine's process-wide drawing state, dropped as a new process would not have it.

#include "library/LayoutUtil.h"
#include "platform/engine/files/FileUtils.h"
#include "platform/engine/nodes/SpriteFrameCache.h"
#include "platform/engine/rendering/GLProgramCache.h"
#include "platform/engine/rendering/TextureCache.h"
#include "platform/engine/text/BMFontConfiguration.h"

namespace testsupport {

// The caches of programs, pictures and fonts, the file search paths and the layout band.
inline void dropScreenState() {
    engine::GLProgramCache::destroyInstance();
    engine::SpriteFrameCache::getInstance()->resetForTest();
    engine::TextureCache::getInstance()->resetForTest();
    engine::BMFontConfiguration::resetForTest();
    engine::FileUtils::getInstance()->resetForTest();
    vexelLib::LayoutUtil::resetForTests();
}

}  // namespace testsupport
