/*
 * Closes a camera pass by sorting only the commands recorded since it began, so earlier passes
 * keep their place.
 */
#include "platform/engine/Renderer.h"

#include <algorithm>

namespace engine {

void Renderer::endCameraPass() {
    std::stable_sort(
        _commands.begin() + static_cast<std::ptrdiff_t>(_passStart), _commands.end(),
        [](const DrawCommand& a, const DrawCommand& b) { return a.globalZOrder < b.globalZOrder; });
    _passStart = _commands.size();
    _cameraFlag = 1;
}

}  // namespace engine
