#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math/AffineTransform.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/rendering/BlendFunc.h"
#include "platform/engine/rendering/GLProgramState.h"

namespace engine {

class CustomCommand;
class Node;

// One recorded draw: what the player would see of one drawn node in one camera pass.
// A node queues it (Renderer::addCommand) from its draw(); the renderer completes the
// program fields when it reaches the command, so they show the values in force at that
// point of the frame (a custom command queued after it changes only later draws).
struct DrawCommand {
    const Node* node = nullptr;  // valid while the node lives; do not keep across frames
    std::string name;            // the node's name when recorded
    Vec2 quad[4];                // world corners: lower left, lower right, upper right, upper left
    Color3B color;               // displayed colour
    uint8_t opacity = 255;       // displayed opacity (times the renderer's opacity scale)
    float globalZOrder = 0.0f;
    unsigned short cameraFlag = 1;

    std::string frameName;    // the sprite frame drawn, or ""
    std::string textureName;  // the texture (image file or sheet) drawn, or ""
    BlendFunc blendFunc;      // premultiplied alpha unless the node draws otherwise
    bool flippedX = false;    // the picture mirrored left to right inside the quad
    bool flippedY = false;    // the picture mirrored top to bottom inside the quad
    // The node's program state when queued; valid only during the frame. nullptr: the
    // node has no program of its own (the layer's default drawing).
    GLProgramState* programState = nullptr;
    std::string programName;                  // filled when rendered: the program's cache name
    std::vector<NamedUniformValue> uniforms;  // filled when rendered: the state's values
    bool clipped = false;                     // a clipping rectangle was in force when queued
    Rect clipRect;                            // that rectangle, in world space

    // Fills node, name, quad (the content rectangle under `transform`), displayed colour
    // and opacity, global z and program state from the node.
    static DrawCommand forNode(const Node& node, const AffineTransform& transform);
};

// No GPU: the renderer records the frame's draw list. The director owns it, clears it at
// the start of each visit and runs one pass per camera of the running scene, from the
// lowest depth. Within a pass, queued commands (draw commands and custom commands) are
// rendered at endCameraPass in order of global z, then queue order: a draw command is
// appended to the draw list with its uniform snapshot, a custom command's callback runs.
// Outside a pass (a test visiting a node by hand) commands are rendered as they are
// added. Main thread only.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Empties the draw list, the queue and the clipping and opacity stacks.
    void clear();
    void beginCameraPass(unsigned short cameraFlag);
    // Renders the pass's queue (see above).
    void endCameraPass();
    unsigned short getCurrentCameraFlag() const { return _cameraFlag; }
    bool isInCameraPass() const { return _inPass; }

    // The command takes the current camera flag, clipping rectangle and opacity scale.
    void addCommand(DrawCommand command);
    // Not owned; see CustomCommand for its lifetime.
    void addCommand(CustomCommand* command);

    // The draw commands rendered since the last clear (the last frame, after a frame).
    const std::vector<DrawCommand>& getDrawList() const { return _commands; }
    // Custom commands run since the last clear.
    unsigned int getCustomCommandRunCount() const { return _customRuns; }

    // Clipping (rectangle clipping node, scroll view): the rectangle, in world space, is
    // intersected with the one in force; pop restores the previous one.
    void pushClippingRect(const Rect& worldRect);
    void popClippingRect();
    bool hasClippingRect() const { return !_clipStack.empty(); }
    Rect getClippingRect() const { return _clipStack.empty() ? Rect() : _clipStack.back(); }

    // Multiplies the opacity of the commands queued until the matching pop (cross-fade).
    void pushOpacityScale(float scale);
    void popOpacityScale();
    float getOpacityScale() const { return _opacityStack.empty() ? 1.0f : _opacityStack.back(); }

private:
    struct QueueItem {
        float globalZOrder;
        size_t drawIndex;  // into _pendingDraws when custom is null
        CustomCommand* custom;
    };
    void _render(DrawCommand& command);
    void _run(CustomCommand* command);
    void _flush();

    std::vector<DrawCommand> _commands;
    std::vector<DrawCommand> _pendingDraws;
    std::vector<QueueItem> _queue;
    std::vector<QueueItem> _batchQueue;
    std::vector<DrawCommand> _batchDraws;
    std::vector<Rect> _clipStack;
    std::vector<float> _opacityStack;
    unsigned short _cameraFlag = 1;
    bool _inPass = false;
    bool _flushing = false;
    unsigned int _customRuns = 0;
};

}  // namespace engine
