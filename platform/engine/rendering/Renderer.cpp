/*
 * Records a frame's drawing as a list of commands instead of sending it to a GPU. Commands added
 * inside a camera pass first take on the pass's camera and the current clip and opacity, then wait
 * in one queue shared by draws and custom callbacks. Ending the pass, or beginning another over
 * it, sorts the queue by global z and plays it back, filling in each draw's program and uniforms.
 * Outside a pass the same steps run at once, without sorting.
 */
#include "platform/engine/rendering/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/nodes/Node.h"
#include "platform/engine/rendering/CustomCommand.h"
#include "platform/engine/rendering/GLProgram.h"

namespace engine {

DrawCommand DrawCommand::forNode(const Node& node, const AffineTransform& transform) {
    DrawCommand command;
    command.node = &node;
    command.name = node.getName();
    const Size& size = node.getContentSize();
    command.quad[0] = transform.apply({0.0f, 0.0f});
    command.quad[1] = transform.apply({size.width, 0.0f});
    command.quad[2] = transform.apply({size.width, size.height});
    command.quad[3] = transform.apply({0.0f, size.height});
    command.color = node.getDisplayedColor();
    command.opacity = node.getDisplayedOpacity();
    command.globalZOrder = node.getGlobalZOrder();
    command.programState = node.getGLProgramState();
    return command;
}

// The result keeps the size as displayed, even when rotated. Example: frame (100, 50) of 30 x 20,
// rotated, with displayed (5, 2) of 10 x 4 gives x = 100 + 20 - 2 - 4 = 114 and y = 50 + 5 = 55.
Rect DrawCommand::subTextureRect(const Rect& frameRect, bool rotated, const Rect& displayed) {
    if (!rotated)
        return Rect(frameRect.origin.x + displayed.origin.x,
                    frameRect.origin.y + displayed.origin.y, displayed.size.width,
                    displayed.size.height);
    // Stored turned clockwise: the picture's top edge is the stored right edge.
    return Rect(
        frameRect.origin.x + frameRect.size.height - displayed.origin.y - displayed.size.height,
        frameRect.origin.y + displayed.origin.x, displayed.size.width, displayed.size.height);
}

// With a content width of 100, a flipped piece from x 10 to 30 gets x0 = 90 and x1 = 70, so its
// left corners land on the right.
DrawPiece DrawCommand::pieceFor(const AffineTransform& transform, const Rect& local,
                                const Rect& textureRect, bool rotated, const Size& contentSize,
                                bool flippedX, bool flippedY) {
    float x0 = local.getMinX(), x1 = local.getMaxX();
    float y0 = local.getMinY(), y1 = local.getMaxY();
    // Mirrored in the content, and the corners swapped so the picture reads backwards.
    if (flippedX) x0 = contentSize.width - x0, x1 = contentSize.width - x1;
    if (flippedY) y0 = contentSize.height - y0, y1 = contentSize.height - y1;
    DrawPiece piece;
    piece.quad[0] = transform.apply({x0, y0});
    piece.quad[1] = transform.apply({x1, y0});
    piece.quad[2] = transform.apply({x1, y1});
    piece.quad[3] = transform.apply({x0, y1});
    piece.textureRect = textureRect;
    piece.rotated = rotated;
    return piece;
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

// The picture requests are left alone: a capture may hold one across the clear that starts the
// next frame.
void Renderer::clear() {
    _commands.clear();
    _pendingDraws.clear();
    _queue.clear();
    _clipStack.clear();
    _opacityStack.clear();
    _cameraFlag = 1;
    _screenFromWorld = nullptr;
    _projections.clear();
    _inPass = false;
    _customRuns = 0;
}

void Renderer::beginCameraPass(unsigned short cameraFlag, const Mat4* screenFromWorld) {
    if (_inPass) _flush();
    _cameraFlag = cameraFlag;
    _screenFromWorld = nullptr;
    if (screenFromWorld) {
        // Commands keep this address, so it must not move when a later pass adds its own matrix.
        _projections.push_back(*screenFromWorld);
        _screenFromWorld = &_projections.back();
    }
    _inPass = true;
}

void Renderer::endCameraPass() {
    _flush();
    _inPass = false;
    _cameraFlag = 1;
    _screenFromWorld = nullptr;
}

void Renderer::addCommand(DrawCommand command) {
    command.cameraFlag = _cameraFlag;
    command.screenFromWorld = _screenFromWorld;
    if (!_opacityStack.empty()) {
        // Opacity 255 under a scale of 0.5 is 127.5 and becomes 128.
        float scaled = std::round(static_cast<float>(command.opacity) * _opacityStack.back());
        command.opacity = static_cast<uint8_t>(std::clamp(scaled, 0.0f, 255.0f));
    }
    if (!_clipStack.empty()) {
        command.clipped = true;
        command.clipRect = _clipStack.back();
    }
    if (!_inPass) {
        _render(command);
        return;
    }
    // The index is taken before the push, so it names the slot the command is about to fill.
    // Sorting then moves only the small queue items.
    _queue.push_back({command.globalZOrder, _pendingDraws.size(), nullptr});
    _pendingDraws.push_back(std::move(command));
}

void Renderer::addCommand(CustomCommand* command) {
    if (!command) return;
    if (!_inPass) {
        _run(command);
        return;
    }
    _queue.push_back({command->getGlobalZOrder(), 0, command});
}

void Renderer::_render(DrawCommand& command) {
    // Read here rather than when queued, so a custom command played earlier can still change what
    // this draw records.
    if (GLProgramState* state = command.programState) {
        state->apply();
        if (GLProgram* program = state->getGLProgram()) {
            program->use();
            command.programName = program->getName();
        }
        command.uniforms = state->getUniformValues();
    }
    _commands.push_back(std::move(command));
}

void Renderer::_run(CustomCommand* command) {
    // A command with an empty callback is counted too.
    ++_customRuns;
    if (command->func) command->func();
}

void Renderer::_flush() {
    // A callback that begins or ends a pass comes back here; the outer loop picks up what it
    // queued.
    if (_flushing) return;
    _flushing = true;
    // A callback may queue more commands; they are rendered after this batch. The batch
    // buffers keep their capacity from frame to frame.
    while (!_queue.empty()) {
        // Callbacks add to the emptied queue, so the batch being walked never changes under the
        // loop.
        _batchQueue.swap(_queue);
        _batchDraws.swap(_pendingDraws);
        _queue.clear();
        _pendingDraws.clear();
        auto byZ = [](const QueueItem& a, const QueueItem& b) {
            return a.globalZOrder < b.globalZOrder;
        };
        // Global z is 0 almost everywhere: most batches are already in order.
        if (!std::is_sorted(_batchQueue.begin(), _batchQueue.end(), byZ))
            std::stable_sort(_batchQueue.begin(), _batchQueue.end(), byZ);
        for (const QueueItem& item : _batchQueue) {
            if (item.custom)
                _run(item.custom);
            else
                _render(_batchDraws[item.drawIndex]);
        }
        _batchQueue.clear();
        _batchDraws.clear();
    }
    _flushing = false;
}

void Renderer::pushClippingRect(const Rect& worldRect) {
    Rect r = worldRect;
    if (!_clipStack.empty()) {
        const Rect& c = _clipStack.back();
        float minX = std::max(r.getMinX(), c.getMinX());
        float minY = std::max(r.getMinY(), c.getMinY());
        float maxX = std::min(r.getMaxX(), c.getMaxX());
        float maxY = std::min(r.getMaxY(), c.getMaxY());
        // Rectangles that do not meet give a size of 0, not a negative one: x 0 to 100 against 150
        // to 200 gives width 0. It is still pushed, so that pops stay matched.
        r = Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
    }
    _clipStack.push_back(r);
}

void Renderer::popClippingRect() {
    if (!_clipStack.empty()) _clipStack.pop_back();
}

void Renderer::pushOpacityScale(float scale) {
    // Stored as the running product: 0.5 inside 0.5 stores 0.25, and a pop brings back 0.5.
    _opacityStack.push_back(std::clamp(scale, 0.0f, 1.0f) * getOpacityScale());
}

void Renderer::popOpacityScale() {
    if (!_opacityStack.empty()) _opacityStack.pop_back();
}

}  // namespace engine
