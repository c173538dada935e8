#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"

namespace engine {

class Node;

// One recorded draw: what the player would see of one drawn node in one camera pass.
struct DrawCommand {
    const Node* node = nullptr;  // valid while the node lives; do not keep across frames
    std::string name;            // the node's name when recorded
    Vec2 quad[4];                // world corners: lower left, lower right, upper right, upper left
    Color3B color;               // displayed colour
    uint8_t opacity = 255;       // displayed opacity
    float globalZOrder = 0.0f;
    unsigned short cameraFlag = 1;
};

// No GPU: the renderer records the frame's draw list. The director owns it, clears it at
// the start of each visit and runs one pass per camera of the running scene, from the
// lowest depth; within a pass, commands are ordered by global z, then by visit order.
// Main thread only.
class Renderer {
public:
    void clear() { _commands.clear(); }
    void beginCameraPass(unsigned short cameraFlag) {
        _cameraFlag = cameraFlag;
        _passStart = _commands.size();
    }
    // Sorts the pass's commands by global z, keeping visit order among equals.
    void endCameraPass();
    unsigned short getCurrentCameraFlag() const { return _cameraFlag; }

    void addCommand(DrawCommand command) {
        command.cameraFlag = _cameraFlag;
        _commands.push_back(std::move(command));
    }
    const std::vector<DrawCommand>& getDrawList() const { return _commands; }

private:
    std::vector<DrawCommand> _commands;
    size_t _passStart = 0;
    unsigned short _cameraFlag = 1;
};

}  // namespace engine
