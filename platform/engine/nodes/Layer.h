#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/nodes/Node.h"

namespace engine {

// A plain layer: ignores its anchor (lower-left corner at its position), anchor (0.5, 0.5),
// and init gives it the window's size at the origin. Node::init alone leaves the size at
// zero (a subclass may call it instead). Main thread only.
class Layer : public Node {
public:
    Layer();
    static Layer* create();
    bool init() override;
};

// A layer filled with one colour: its colour and opacity come from the four-byte colour.
// init() is transparent black; initialised with a colour alone it takes the window's
// size. Draws one command of its content rectangle. Main thread only.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
};

}  // namespace engine
