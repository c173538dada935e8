/*
 * Leaves initialisation entirely to the engine's layer and adds nothing.
 */
#include "library/DebugLayer.h"

namespace vexelLib {

bool DebugLayer::init() { return engine::Layer::init(); }

}  // namespace vexelLib
