/*
 * Keeps a short row of items moving past a fixed centre and turns the caller's list into an
 * endless loop. Arrow touches only set the state and nudge the row; update() then does the work
 * each frame, first adding or dropping items at both ends, then choosing this frame's shift from
 * the state, then applying it to the whole row. Items that leave the row go to a pool, and the
 * next addition draws from that pool before making a new item.
 */
#include "library/SelectUI.h"

#include <algorithm>
#include <cmath>

#include "library/Button.h"
#include "library/CreateFunc.h"
#include "platform/engine/nodes/ClippingRectangleNode.h"

namespace vexelLib {

SelectUI* SelectUI::create(const DataList& list, int32_t index) {
    return autoreleasedIfInit(new (std::nothrow) SelectUI(),
                              [&](SelectUI* carousel) { return carousel->init(list, index); });
}

SelectUI::~SelectUI() = default;

bool SelectUI::init(const DataList& list, int32_t index) {
    if (!engine::Node::init()) return false;
    dataList = list;
    setCascadeOpacityEnabled(true);

    // The window spans x -115 to 115 while the track runs from -220 to 220, so the places where
    // items join and leave lie outside it.
    clipper = engine::ClippingRectangleNode::create(engine::Rect(-115, -100, 230, 200));
    clipper->setCascadeOpacityEnabled(true);
    addChild(clipper, 0);

    leftButton = Button::create(LEFT_FRAME, "", true);
    leftButton->setCascadeOpacityEnabled(true);
    leftButton->setPosition(-115, 0);
    addChild(leftButton, 1);
    leftButton->setOnTouchBegin([this] { _onLeftPressed(); });
    leftButton->setOnTouchEnd([this] { _onLeftReleased(); });
    leftButton->setOnTouchCancel([this] { _onLeftReleased(); });

    rightButton = Button::create(RIGHT_FRAME, "", true);
    rightButton->setCascadeOpacityEnabled(true);
    rightButton->setPosition(115, 0);
    addChild(rightButton, 1);
    rightButton->setOnTouchBegin([this] { _onRightPressed(); });
    rightButton->setOnTouchEnd([this] { _onRightReleased(); });
    rightButton->setOnTouchCancel([this] { _onRightReleased(); });

    // The list is looked at only once it is known not to be empty.
    if (dataList.empty()) return true;
    const int32_t last = static_cast<int32_t>(dataList.size()) - 1;
    const int32_t start = std::clamp(index, 0, last);
    SelectUIItem* first = _createItem();
    items.push_back(first);
    first->setData(dataList[start], start);
    first->updateProgress(0.5f);

    // With the state at Rest this call moves nothing but fills the row before the first frame:
    // from 0.5 it adds neighbours at 0.25 and 0.75.
    update(0.0f);
    scheduleUpdate();
    return true;
}

SelectUIItem* SelectUI::_newItem() {
    SelectUIItem* item = SelectUIItem::create();
    item->setCascadeOpacityEnabled(true);
    return item;
}

SelectUIItem* SelectUI::_createItem() {
    if (!itemPool.empty()) {
        SelectUIItem* item = itemPool.back();
        itemPool.pop_back();
        item->setVisible(true);
        return item;
    }
    SelectUIItem* item = _newItem();
    item->setCascadeOpacityEnabled(true);
    // Added to the clipper once; a pooled item stays its child and is only hidden, which keeps the
    // plain pointer valid.
    clipper->addChild(item, 0);
    return item;
}

void SelectUI::_addHead() {
    SelectUIItem* front = items.front();
    SelectUIItem* item = _createItem();
    // Steps back with wrap-around: in a list of three, the item before index 0 shows index 2.
    int32_t index = front->getDataIndex() <= 0 ? static_cast<int32_t>(dataList.size()) - 1
                                               : front->getDataIndex() - 1;
    item->setData(dataList[index], index);
    item->updateProgress(front->getProgress() - itemInterval);
    items.push_front(item);
}

void SelectUI::_addLast() {
    SelectUIItem* back = items.back();
    SelectUIItem* item = _createItem();
    int32_t index = (back->getDataIndex() + 1) % static_cast<int32_t>(dataList.size());
    item->setData(dataList[index], index);
    item->updateProgress(back->getProgress() + itemInterval);
    items.push_back(item);
}

void SelectUI::_removeHead() {
    SelectUIItem* item = items.front();
    item->setVisible(false);
    items.pop_front();
    itemPool.push_back(item);
}

void SelectUI::_removeLast() {
    SelectUIItem* item = items.back();
    item->setVisible(false);
    items.pop_back();
    itemPool.push_back(item);
}

bool SelectUI::_checkHead() {
    if (items.empty()) return false;
    const float p = items.front()->getProgress();
    // Both limits are strict, so an item added from just above 0.25 lands just above 0 and is not
    // removed at once; that lets the loop in update() end.
    if (p > itemInterval) {
        _addHead();
        return true;
    }
    if (p < 0.0f) {
        _removeHead();
        return true;
    }
    return false;
}

bool SelectUI::_checkLast() {
    if (items.empty()) return false;
    const float p = items.back()->getProgress();
    if (p < 1.0f - itemInterval) {
        _addLast();
        return true;
    }
    if (p > 1.0f) {
        _removeLast();
        return true;
    }
    return false;
}

SelectUIItem* SelectUI::_getSelectedItem() const {
    SelectUIItem* best = nullptr;
    float bestDistance = 0.0f;
    for (SelectUIItem* item : items) {
        const float distance = std::fabs(0.5f - item->getProgress());
        if (!best || distance < bestDistance) {
            best = item;
            bestDistance = distance;
        }
    }
    return best;
}

std::shared_ptr<SelectUIData> SelectUI::getSelectedData() const {
    SelectUIItem* item = _getSelectedItem();
    return item ? item->getData() : nullptr;
}

void SelectUI::_moveAll(float delta) {
    for (SelectUIItem* item : items) item->updateProgress(item->getProgress() + delta);
}

void SelectUI::_onLeftPressed() {
    if (isHolding) return;
    isHolding = true;
    state = State::LeftHeld;
    // The nudge outweighs the tiny offset a finished glide can leave: a centre item resting at
    // 0.499995 moves to 0.500995, so even a release before the next frame picks its left neighbour
    // and not the item itself.
    _moveAll(0.001f);
}

void SelectUI::_onRightPressed() {
    if (isHolding) return;
    isHolding = true;
    state = State::RightHeld;
    _moveAll(-0.001f);
}

void SelectUI::_onLeftReleased() {
    isHolding = false;
    state = State::LeftReleased;
}

void SelectUI::_onRightReleased() {
    isHolding = false;
    state = State::RightReleased;
}

float SelectUI::_startGlide(SelectUIItem* target) {
    snapOffset = target ? 0.5f - target->getProgress() : 0.0f;
    // A target at 0.25 gives an offset of 0.25: this frame moves 0.05 and leaves 0.2 for the
    // Gliding frames.
    const float d = 0.2f * snapOffset;
    snapOffset -= d;
    state = State::Gliding;
    // Reported before the row has moved, so getSelectedData() called from the callback can still
    // give the old entry. A one-entry list reports the same entry again.
    if (target && onChanged) {
        const int32_t index = target->getDataIndex();
        if (index >= 0 && index < static_cast<int32_t>(dataList.size())) onChanged(dataList[index]);
    }
    return d;
}

void SelectUI::update(float) {
    if (items.empty()) return;
    while (_checkHead()) {
    }
    while (_checkLast()) {
    }

    float d = 0.0f;
    switch (state) {
        case State::RightHeld:
            d = -0.025f;
            break;
        case State::LeftHeld:
            d = 0.025f;
            break;
        case State::RightReleased: {
            SelectUIItem* target = nullptr;
            // Front to back is left to right, so the first item past the centre is the nearest one
            // on the right.
            for (SelectUIItem* item : items) {
                if (item->getProgress() > 0.5f) {
                    target = item;
                    break;
                }
            }
            d = _startGlide(target);
            break;
        }
        case State::LeftReleased: {
            SelectUIItem* target = nullptr;
            for (SelectUIItem* item : items) {
                if (!(item->getProgress() < 0.5f)) break;
                target = item;
            }
            d = _startGlide(target);
            break;
        }
        case State::Gliding:
            // Covers half of what is left each frame: 0.2 becomes 0.1, then 0.05, and falls below
            // the limit after 15 frames.
            d = 0.5f * snapOffset;
            snapOffset -= d;
            if (std::fabs(snapOffset) < 0.00001f) state = State::Rest;
            break;
        case State::Rest:
            break;
    }
    _moveAll(d);
}

}  // namespace vexelLib
