/*
 * Runs the plain node initialisation and resets the touch guard only once that has succeeded.
 */
#include "library/SceneBase.h"

#include "library/TouchUtil.h"

namespace vexelLib {

SceneBase::~SceneBase() = default;

bool SceneBase::init() {
    if (!engine::Node::init()) return false;
    TouchUtil::resetTouchGuard();
    return true;
}

void SceneBase::onEnterTransitionDidFinish() { engine::Node::onEnterTransitionDidFinish(); }

}  // namespace vexelLib
