#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/engine/math/AffineTransform.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Mat4.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/rendering/BlendFunc.h"
#include "platform/engine/rendering/GLProgramState.h"

namespace engine {

class CustomCommand;
class Node;
class Texture2D;

// One textured piece of a draw: a quad of the world and the texture pixels it shows.
struct DrawPiece {
    Vec2 quad[4];  // world corners, in the order of DrawCommand::quad
    // Texture pixels from the texture's top left, as the picture shows (rotated: stored
    // turned 90 degrees clockwise, so it covers height x width pixels from the origin).
    Rect textureRect;
    bool rotated = false;
    // Not 0: a letter of a TrueType or system-font label, drawn over the quad by the
    // capture's font (see ScreenCapture); the texture is not used.
    char32_t character = 0;
    Color3B color = Color3B::WHITE;  // the piece's own tint, times the command's
    uint8_t opacity = 255;           // the piece's own opacity, times the command's
};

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

    // What fills the quad. COLOUR: the displayed colour (a colour layer, a hand-made
    // command). PICTURE: `picture` (when hasPicture) then `pieces`, each the texture's
    // pixels times the displayed colour; nothing else of the quad is drawn.
    enum class Kind { COLOUR, PICTURE };
    Kind kind = Kind::COLOUR;
    // Valid during the frame, like node; nullptr draws the pieces as opaque white.
    Texture2D* texture = nullptr;
    // The picture and pieces are only filled while the renderer records pictures (a screen
    // capture is pending, or a test asked), so that an ordinary frame spends nothing on them.
    // A sprite's picture: its frame's rectangle placed in the content rectangle (a trimmed
    // frame at its offset; the flips already applied to the corners' order).
    bool hasPicture = false;
    DrawPiece picture;
    // Letters of a label, slices of a nine-slice sprite, cells of a character map.
    std::vector<DrawPiece> pieces;
    // Drawn by a camera other than the scene's default: its projection from world
    // (x, y, 0, 1) to screen design units (x, y, w before the divide by w). Owned by the
    // renderer, valid until its next clear (as long as the draw list); nullptr for the
    // scene's default camera.
    const Mat4* screenFromWorld = nullptr;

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
    // A piece showing `textureRect` over `local` (the node's space) under `transform`;
    // a flip mirrors it inside `contentSize`.
    // The texture rectangle of `displayed` (pixels from the picture's top left) inside a
    // frame's `frameRect`, as DrawPiece::textureRect gives it.
    static Rect subTextureRect(const Rect& frameRect, bool rotated, const Rect& displayed);
    static DrawPiece pieceFor(const AffineTransform& transform, const Rect& local,
                              const Rect& textureRect, bool rotated, const Size& contentSize,
                              bool flippedX = false, bool flippedY = false);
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
    // `screenFromWorld`: the pass's camera projection to screen design units, nullptr for
    // the scene's default camera (world x, y show at x, y).
    void beginCameraPass(unsigned short cameraFlag, const Mat4* screenFromWorld = nullptr);
    // Renders the pass's queue (see above).
    void endCameraPass();
    unsigned short getCurrentCameraFlag() const { return _cameraFlag; }
    bool isInCameraPass() const { return _inPass; }

    // Whether nodes record their pieces (see DrawCommand::pieces). A count, so that
    // captures and tests may each ask: true while any request is held.
    void beginRecordingPictures() { ++_pictureRequests; }
    void endRecordingPictures() {
        if (_pictureRequests > 0) --_pictureRequests;
    }
    bool isRecordingPictures() const { return _pictureRequests > 0; }

    // The command takes the current camera flag and projection, clipping rectangle and
    // opacity scale.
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
    const Mat4* _screenFromWorld = nullptr;
    std::deque<Mat4> _projections;  // of this frame's passes; a deque keeps them in place
    int _pictureRequests = 0;
    bool _inPass = false;
    bool _flushing = false;
    unsigned int _customRuns = 0;
};

}  // namespace engine
