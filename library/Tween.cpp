/*
 * Collects start values, steps, waits and end steps through chained calls and turns them into one
 * engine action tree. Nothing touches the node until play, which stops what the node is running,
 * calls getAction and hands the tree to the action manager. getAction calls itself for child
 * tweens and joins start values, play delay, repeated body and end steps in that order. isParallel
 * decides whether the body's steps run together or in turn. The tree holds no pointer back to the
 * tween, so the tween may be dropped once play returns.
 */
#include "library/Tween.h"

#include <cstdio>

#include "library/ActionCallback.h"
#include "platform/engine/actions/ActionEase.h"
#include "platform/engine/actions/ActionInstant.h"
#include "platform/engine/actions/ActionInterval.h"
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/actions/Animation.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/nodes/Node.h"
#include "platform/engine/nodes/SpriteFrame.h"
#include "platform/engine/nodes/SpriteFrameCache.h"

namespace vexelLib {

namespace {

using engine::FiniteTimeAction;

// Opacity from a fraction: times 255, truncated toward zero, clamped to 0..255.
int32_t opacityOf(float fraction) {
    // A fraction of 0.5 gives 127.5 and so 127. The range tests come before the cast because
    // converting NaN or an out-of-range float to an integer is undefined.
    const float scaled = fraction * 255.0f;
    if (!(scaled > 0.0f)) return 0;  // NaN too
    if (scaled >= 255.0f) return 255;
    return static_cast<int32_t>(scaled);
}

// Stands in where a group of actions would otherwise be empty.
FiniteTimeAction* noOp() {
    return engine::CallFunc::create([] {});
}

// A frame-name format takes exactly one integer ("%d", "%02d", ...); anything else would make
// the formatting read an argument that is not there.
bool isFrameFormat(const std::string& format) {
    // For "%02d" the flag loop takes the 0, the width loop the 2, and d is counted. "%d_%d" counts
    // two and is refused; a doubled percent sign is literal text and counts as none.
    int integers = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        ++i;
        if (i < format.size() && format[i] == '%') continue;
        while (i < format.size() && std::string("-+ #0").find(format[i]) != std::string::npos) ++i;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
        if (i < format.size() && format[i] == '.') {
            ++i;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
        }
        // Length modifiers and star widths fail here too: the l in "%ld" is not an accepted
        // conversion. So does a lone percent sign at the end of the text.
        if (i >= format.size() || std::string("diuxXo").find(format[i]) == std::string::npos)
            return false;
        ++integers;
    }
    return integers == 1;
}

std::string frameName(const std::string& format, int index) {
    // The first call only measures. "walk_%d" with 12 needs 7 characters, so the buffer gets 8 for
    // the terminator and is cut back to 7 afterwards. The format must have passed isFrameFormat,
    // as it goes to snprintf unchanged.
    const int length = std::snprintf(nullptr, 0, format.c_str(), index);
    if (length < 0) return std::string();
    std::string name(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(name.data(), name.size(), format.c_str(), index);
    name.resize(static_cast<size_t>(length));
    return name;
}

}  // namespace

Tween::Tween(float duration, bool isParallel) : isParallel(isParallel), duration(duration) {
    // Seeds the end steps so that their sequence is not empty. The constructor for children leaves
    // the list empty, and getAction fills it when needed.
    FiniteTimeAction* step = noOp();
    step->retain();
    lastActions.push_back(step);
}

Tween::Tween(float duration, bool isParallel, const std::vector<Tween*>& children)
    : isParallel(isParallel), duration(duration), children(children) {}

Tween::~Tween() {
    // Balances the retains made in the constructor, addFirst, addLast and getAction; a new place
    // that fills these lists must retain as well.
    for (FiniteTimeAction* action : lastActions) action->release();
    for (FiniteTimeAction* action : firstActions) action->release();
}

std::shared_ptr<Tween> Tween::single(float duration) {
    // A single tween is parallel, so steps chained on it, such as a scale and a fade, run at the
    // same time. The chained calls return a raw pointer, so the shared_ptr made here must live
    // until play has returned.
    return std::make_shared<Tween>(duration, true);
}

std::shared_ptr<Tween> Tween::parallel(const std::vector<Tween*>& children) {
    // Children are kept as raw pointers and not owned; their shared_ptr owners must outlast the
    // call that builds the tree.
    return std::make_shared<Tween>(0.0f, true, children);
}

std::shared_ptr<Tween> Tween::serial(const std::vector<Tween*>& children) {
    return std::make_shared<Tween>(0.0f, false, children);
}

// ---- Start values ----

Tween* Tween::_scale(float s) {
    startScaleX = s;
    startScaleY = s;
    return this;
}

Tween* Tween::_scaleX(float s) {
    startScaleX = s;
    return this;
}

Tween* Tween::_scaleY(float s) {
    startScaleY = s;
    return this;
}

Tween* Tween::_scaleXY(float sx, float sy) {
    startScaleX = sx;
    startScaleY = sy;
    return this;
}

Tween* Tween::_alpha(float a) {
    startAlpha = opacityOf(a);
    return this;
}

Tween* Tween::_x(float x) {
    startX = x;
    return this;
}

Tween* Tween::_y(float y) {
    startY = y;
    return this;
}

Tween* Tween::_xy(float x, float y) {
    startX = x;
    startY = y;
    return this;
}

Tween* Tween::_xy(const engine::Vec2& point) { return _xy(point.x, point.y); }

Tween* Tween::_visible(bool visible) {
    startVisible = visible;
    return this;
}

Tween* Tween::_color(const Color& color) {
    startColor = color;
    return this;
}

Tween* Tween::_rotation(float degrees) {
    startRotation = degrees;
    return this;
}

// ---- Interval steps ----

void Tween::_addInterval(FiniteTimeAction* action) {
    // Unlike firstActions and lastActions, this list does not retain its entries, so the tree has
    // to be built while the steps are still alive.
    if (action) actions.push_back(action);
}

Tween* Tween::scale(float s) {
    _addInterval(engine::ScaleTo::create(duration, s));
    return this;
}

Tween* Tween::scaleXY(float sx, float sy) {
    _addInterval(engine::ScaleTo::create(duration, sx, sy));
    return this;
}

Tween* Tween::alpha(float a) {
    _addInterval(engine::FadeTo::create(duration, static_cast<uint8_t>(opacityOf(a))));
    return this;
}

Tween* Tween::rotation(float degrees) {
    _addInterval(engine::RotateTo::create(duration, degrees));
    return this;
}

// The $ forms are relative and use the engine's By actions, the plain forms its To actions. From
// 30 degrees, $rotation(90) ends at 120 and rotation(90) at 90.
Tween* Tween::$rotation(float degrees) {
    _addInterval(engine::RotateBy::create(duration, degrees));
    return this;
}

Tween* Tween::$scale(float factor) {
    _addInterval(engine::ScaleBy::create(duration, factor));
    return this;
}

Tween* Tween::$scaleXY(float fx, float fy) {
    _addInterval(engine::ScaleBy::create(duration, fx, fy));
    return this;
}

// ScaleBy multiplies, so the factor 1 leaves the other axis alone; the moves below add, so they
// pass 0 for it.
Tween* Tween::$scaleX(float factor) { return $scaleXY(factor, 1.0f); }

Tween* Tween::$scaleY(float factor) { return $scaleXY(1.0f, factor); }

Tween* Tween::$x(float distance) { return $xy(distance, 0.0f); }

Tween* Tween::$y(float distance) { return $xy(0.0f, distance); }

Tween* Tween::$xy(float dx, float dy) {
    _addInterval(engine::MoveBy::create(duration, engine::Vec2(dx, dy)));
    return this;
}

Tween* Tween::$xy(const engine::Vec2& delta) { return $xy(delta.x, delta.y); }

Tween* Tween::xy(float x, float y) {
    _addInterval(engine::MoveTo::create(duration, engine::Vec2(x, y)));
    return this;
}

Tween* Tween::xy(const engine::Vec2& point) { return xy(point.x, point.y); }

Tween* Tween::color(const Color& target, ColorTransition::Type type,
                    ColorTransition::Callback callback) {
    _addInterval(ColorTransition::create(duration, target, type, std::move(callback)));
    return this;
}

Tween* Tween::colorHSVtBlack(const Color& target, ColorTransition::Callback callback) {
    return color(target, ColorTransition::Type::HSVtBlack, std::move(callback));
}

Tween* Tween::colorHSVtWhite(const Color& target, ColorTransition::Callback callback) {
    return color(target, ColorTransition::Type::HSVtWhite, std::move(callback));
}

Tween* Tween::onUpdate(std::function<void(float)> callback) {
    _addInterval(ActionCallback::create(duration, std::move(callback)));
    return this;
}

Tween* Tween::animate(const std::string& format, int count) {
    std::vector<engine::Ref*> frames;
    if (count >= 1 && isFrameFormat(format)) {
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        for (int i = 0; i < count; ++i) {
            // Indices run from 0 to count - 1, and names the cache does not hold are skipped.
            if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(frameName(format, i)))
                frames.push_back(frame);
        }
    }
    // The time per frame comes from count, not from the frames found: 1 s and a count of 4 give
    // 0.25 s each, and if one frame is missing the other three take 0.75 s. A count below 1 leaves
    // frames empty, so the division is not reached.
    engine::Animation* animation =
        frames.empty() ? nullptr
                       : engine::Animation::create(frames, duration / static_cast<float>(count));
    if (!animation) {
        // Nothing to show: keep the timing the description was written with.
        _addInterval(engine::DelayTime::create(duration));
        return this;
    }
    // The sprite goes back to the frame it showed before once the animation ends.
    animation->setRestoreOriginalFrame(true);
    _addInterval(engine::Animate::create(animation));
    return this;
}

// ---- Easing ----

template <class Ease>
Tween* Tween::_ease() {
    // Wraps the steps added so far, so the place in the chain matters: scale, easeSineOut, alpha
    // eases the scale and leaves the fade linear. A second ease call wraps the already eased steps
    // again. Child tweens and waits are not touched.
    for (FiniteTimeAction*& action : actions) {
        auto* interval = dynamic_cast<engine::ActionInterval*>(action);
        // Instant actions passed to add have no time to ease and stay as they are.
        if (!interval) continue;
        if (FiniteTimeAction* eased = Ease::create(interval)) action = eased;
    }
    return this;
}

Tween* Tween::easeBackOut() { return _ease<engine::EaseBackOut>(); }
Tween* Tween::easeBackIn() { return _ease<engine::EaseBackIn>(); }
Tween* Tween::easeSineOut() { return _ease<engine::EaseSineOut>(); }
Tween* Tween::easeSineIn() { return _ease<engine::EaseSineIn>(); }
Tween* Tween::easeSineInOut() { return _ease<engine::EaseSineInOut>(); }

// ---- Waits, repetition, end steps ----

Tween* Tween::delay(float seconds) { return addFirst(engine::DelayTime::create(seconds)); }

Tween* Tween::repeat(int n) {
    // Stored as given; getAction treats values below 1 as one pass.
    repeatCount = n;
    return this;
}

Tween* Tween::hideAtLast() { return addLast(engine::Hide::create()); }

Tween* Tween::removeAtLast() { return addLast(engine::RemoveSelf::create(true)); }

Tween* Tween::onComplete(std::function<void()> callback) {
    // Shares the list with hideAtLast and removeAtLast, so end steps run in the order they were
    // chained.
    return addLast(engine::CallFunc::create(std::move(callback)));
}

Tween* Tween::add(FiniteTimeAction* action) {
    if (action) actions.push_back(action);
    return this;
}

Tween* Tween::addFirst(FiniteTimeAction* action) {
    if (action) {
        // Keeps the action alive until the destructor releases it.
        action->retain();
        firstActions.push_back(action);
    }
    return this;
}

Tween* Tween::addLast(FiniteTimeAction* action) {
    if (action) {
        action->retain();
        lastActions.push_back(action);
    }
    return this;
}

// ---- The tree ----

FiniteTimeAction* Tween::getAction(engine::Node* node, float playDelay) {
    std::vector<FiniteTimeAction*> main;
    for (Tween* child : children) {
        // Children get no play delay of their own, since this tween's delay already precedes them.
        // A child's start values are part of its own action, so in a serial tween the second
        // child's are set after the first child has finished.
        if (child) main.push_back(child->getAction(node, 0.0f));
    }
    // The tween's own steps follow the children; in a serial tween they therefore run last.
    main.insert(main.end(), actions.begin(), actions.end());
    if (main.empty()) main.push_back(noOp());

    if (lastActions.empty()) {
        FiniteTimeAction* step = noOp();
        // The destructor releases the entries of this list, so the no-op needs a retain too.
        step->retain();
        lastActions.push_back(step);
    }
    FiniteTimeAction* end = engine::Sequence::create(lastActions);

    // Values are captured now; the steps set them on whatever node runs the tree.
    std::vector<FiniteTimeAction*> start;
    auto set = [&start](std::function<void(engine::Node*)> apply) {
        start.push_back(engine::CallFuncN::create([apply](engine::Node* n) {
            if (n) apply(n);
        }));
    };
    // A step is made just for values that were set; a start value of 0 counts as set, and the
    // others leave the node's property alone.
    if (startAlpha) {
        const auto opacity = static_cast<uint8_t>(*startAlpha);
        set([opacity](engine::Node* n) { n->setOpacity(opacity); });
    }
    if (startX) set([x = *startX](engine::Node* n) { n->setPositionX(x); });
    if (startY) set([y = *startY](engine::Node* n) { n->setPositionY(y); });
    if (startVisible) set([v = *startVisible](engine::Node* n) { n->setVisible(v); });
    if (startScaleX) set([s = *startScaleX](engine::Node* n) { n->setScaleX(s); });
    if (startScaleY) set([s = *startScaleY](engine::Node* n) { n->setScaleY(s); });
    if (startColor) set([c = startColor->toColor3B()](engine::Node* n) { n->setColor(c); });
    if (startRotation) set([r = *startRotation](engine::Node* n) { n->setRotation(r); });
    if (start.empty()) start.push_back(noOp());
    FiniteTimeAction* startGroup = engine::Spawn::create(start);

    FiniteTimeAction* body = nullptr;
    if (isParallel) {
        FiniteTimeAction* together = engine::Spawn::create(main);
        if (!firstActions.empty()) {
            // The waits come before the group as a sequence; placed inside the Spawn they would
            // run beside the steps and delay nothing.
            body = engine::Sequence::create({engine::Sequence::create(firstActions), together});
        } else {
            body = engine::Sequence::create({together});
        }
    } else {
        std::vector<FiniteTimeAction*> list = main;
        // Inserting at the front reverses the order: waits A and B become B, A, then the steps.
        // For plain delays the total is the same.
        for (FiniteTimeAction* wait : firstActions) list.insert(list.begin(), wait);
        body = engine::Sequence::create(list);
    }
    const unsigned int passes = repeatCount < 1 ? 1u : static_cast<unsigned int>(repeatCount);
    // The waits from delay are inside the body and recur on each pass; start values, playDelay and
    // end steps happen once. A 0.3 s step with delay 0.2, repeat 2 and playDelay 1 reaches its end
    // steps after 1 + 2 * 0.5 = 2 s.
    FiniteTimeAction* repeated = engine::Repeat::create(body, passes);

    // Start values are set ahead of the delay, so the node already has its starting look while it
    // waits.
    return engine::Sequence::create(
        {startGroup, engine::DelayTime::create(playDelay), repeated, end});
}

void Tween::play(engine::Node* node, float playDelay) {
    if (!node) return;
    // Stops whatever runs on the node, including an earlier tween, whose onComplete then does not
    // run.
    node->stopAllActions();
    FiniteTimeAction* tree = getAction(node, playDelay);
    // The false adds the tree unpaused.
    if (tree) engine::Director::getInstance()->getActionManager()->addAction(tree, node, false);
}

}  // namespace vexelLib
