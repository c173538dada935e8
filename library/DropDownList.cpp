/*
 * Builds a header with item buttons stacked behind it and rolls them with a tween that feeds a
 * fraction from 0 to 1 into updateItemPosition. A header tap opens or closes the column; an item
 * tap goes through select, which changes the header's node, reports the value and closes. The
 * buttons, values and selected nodes sit in three lists that share one index.
 */
#include "library/DropDownList.h"

#include "library/Button.h"
#include "library/CreateFunc.h"
#include "library/LayoutUtil.h"
#include "library/Tween.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/Texture2D.h"

namespace vexelLib {

DropDownList* DropDownList::create(const std::string& headerFrame, std::string placeholderFrame,
                                   int32_t value, float placeholderX) {
    return autoreleasedIfInit(new (std::nothrow) DropDownList(), [&](DropDownList* list) {
        return list->init(headerFrame, std::move(placeholderFrame), value, placeholderX);
    });
}

DropDownList::~DropDownList() = default;

bool DropDownList::init(const std::string& headerFrame, std::string placeholderFrame, int32_t value,
                        float placeholderX) {
    engine::Node::init();
    isOpen = false;
    isMoving = false;

    engine::Sprite* header = LayoutUtil::createSprite(nullptr, headerFrame);
    // The header's size becomes the size of the items, so it has to be known before addItem is
    // called.
    itemWidth = header->getContentSize().width;
    itemHeight = header->getContentSize().height;
    headerButton = Button::create(header, false);
    headerButton->setOnTouchEnd([this] { _onHeaderTapped(); });
    // Items lie at order 0, the header at 1 and the placeholder and selected nodes at 2, so the
    // column slides out from behind the header.
    addChild(headerButton, 1);

    selectedValue = value;

    placeholder = LayoutUtil::createSprite(nullptr, placeholderFrame);
    placeholder->setPosition(placeholderX, 0);
    addChild(placeholder, 2);
    return true;
}

void DropDownList::addItem(engine::Node* itemNode, engine::Node* selectedNode, int32_t value) {
    engine::Sprite* back = LayoutUtil::createSprite(nullptr, ITEM_BACK_FRAME);
    const engine::Size& backSize = back->getContentSize();
    // A missing frame gives an empty sprite, and its zero size must not be divided by. A 100 x 40
    // frame in a 200 x 60 item is scaled by 2 and 1.5.
    if (backSize.width > 0.0f && backSize.height > 0.0f)
        back->setScale(itemWidth / backSize.width, itemHeight / backSize.height);
    if (back->getTexture()) back->getTexture()->setAliasTexParameters();

    Button* button = Button::create(back, false);
    button->setTouchAreaSize(itemWidth, itemHeight);
    // Taken before the push below, so it equals the item's place in the lists.
    const int32_t index = static_cast<int32_t>(itemButtons.size());
    button->setOnTouchEnd([this, index] { select(index); });
    addChild(button, 0);
    if (itemNode) button->addChild(itemNode, 0);
    // The same layout as updateItemPosition(0): everything at or above the header and hidden.
    button->setPosition(0, itemHeight * static_cast<float>(index));
    button->setVisible(false);

    if (selectedNode) {
        selectedNode->setPosition(placeholder->getPosition());
        selectedNode->setVisible(false);
        addChild(selectedNode, 2);
    }

    itemButtons.push_back(button);
    values.push_back(value);
    // Stored even when null, to keep the three lists aligned.
    selectedNodes.push_back(selectedNode);
}

void DropDownList::updateItemPosition(float fraction) {
    const float n = static_cast<float>(itemButtons.size());
    for (size_t i = 0; i < itemButtons.size(); ++i) {
        Button* button = itemButtons[i];
        // Three items of height 40 stand at 0, 40 and 80 for fraction 0 (all hidden), at -60, -20
        // and 20 for 0.5 (two shown), and at -120, -80 and -40 for 1.
        const float y = itemHeight * (static_cast<float>(i) - n * fraction);
        button->setPositionY(y);
        button->setVisible(y < 0.0f);
    }
}

void DropDownList::open() {
    // Stays set until the tween completes; header taps are ignored meanwhile.
    isMoving = true;
    Tween::single(ROLL_DURATION)
        ->onUpdate([this](float progress) { updateItemPosition(progress); })
        ->onComplete([this] {
            updateItemPosition(1.0f);
            isOpen = true;
            isMoving = false;
        })
        ->easeSineOut()
        ->play(this, 0);
}

void DropDownList::close() {
    isMoving = true;
    Tween::single(ROLL_DURATION)
        ->onUpdate([this](float progress) { updateItemPosition(1.0f - progress); })
        ->onComplete([this] {
            updateItemPosition(0.0f);
            isOpen = false;
            isMoving = false;
        })
        ->easeSineIn()
        ->play(this, 0);
}

void DropDownList::select(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(itemButtons.size())) return;
    placeholder->setVisible(false);
    for (engine::Node* node : selectedNodes)
        if (node) node->setVisible(false);
    // An item added without a selected node leaves the header without one.
    if (selectedNodes[index]) selectedNodes[index]->setVisible(true);
    // The callback may take the list off the screen: keep it alive for the close.
    retain();
    if (onSelect) onSelect(values[index]);
    close();
    // This may drop the last reference, so no member may be touched after it.
    release();
}

void DropDownList::_onHeaderTapped() {
    if (isMoving) return;
    if (isOpen)
        close();
    else
        open();
}

}  // namespace vexelLib
