/*
 * Sets up window-sized layers and draws the coloured kind as one command. Every LayerColor init
 * path ends in the initWithColor that takes a size, the shorter ones filling in transparent black
 * or the window's size. Drawing then reads the node's displayed colour and opacity, not the colour
 * first passed in.
 */
#include "platform/engine/nodes/Layer.h"

#include "platform/engine/base/Director.h"
#include "platform/engine/rendering/Renderer.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer* Layer::create() { return createObject<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create() { return createObject<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    // The object is deleted if init fails, so the caller gets either an autoreleased layer or
    // null.
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size& size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a plain init() would dispatch back to LayerColor::init and
    // recurse. It also sets the window's size, so the requested size must be set after it.
    if (!Layer::init()) return false;
    setColor(color.rgb());
    // Alpha travels separately as opacity, since rgb() drops it.
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    DrawCommand command;
    command.node = this;
    command.name = getName();
    _worldQuad(transform, command.quad);
    command.color = getDisplayedColor();
    command.opacity = getDisplayedOpacity();
    command.globalZOrder = getGlobalZOrder();
    // The command is moved, so it must be completely filled in before this call.
    renderer->addCommand(std::move(command));
}

}  // namespace engine
