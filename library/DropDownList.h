#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/nodes/Node.h"

namespace engine {
class Sprite;
}

namespace vexelLib {

class Button;

// A header button that unrolls a column of item buttons downwards in 0.3 s; an item tap
// reports the item's value, shows the item's selected node in the header in place of the
// placeholder, and rolls the column back up. Main thread only.
//
// Ownership: made by create (self-releasing). Every node is a child of the list (item nodes
// of their item buttons); the lists hold plain pointers. addItem takes the caller's nodes
// into the tree. onSelect is stored until replaced.
//
// getSelectedValue gives the value passed to init: choices are reported through onSelect
// only. Decisions: a header or placeholder frame missing from the cache shows nothing (an
// empty sprite) rather than failing; select with an index that was never added is ignored.
class DropDownList : public engine::Node {
public:
    using SelectCallback = std::function<void(int32_t)>;

    static constexpr const char* ITEM_BACK_FRAME = "filter_back.png";
    static constexpr float ROLL_DURATION = 0.3f;

    // Nothing only when allocation fails.
    static DropDownList* create(const std::string& headerFrame, std::string placeholderFrame,
                                int32_t value, float placeholderX);

    DropDownList() = default;
    ~DropDownList() override;

    virtual SelectCallback getOnSelect() const { return onSelect; }
    virtual void setOnSelect(SelectCallback callback) { onSelect = std::move(callback); }
    virtual int32_t getSelectedValue() const { return selectedValue; }

    // Always true.
    bool init(const std::string& headerFrame, std::string placeholderFrame, int32_t value,
              float placeholderX);
    // Appends an item: itemNode (placed by the caller in the item button's coordinates) on a
    // stretched "filter_back.png", and the node that the header shows while it is the choice.
    void addItem(engine::Node* itemNode, engine::Node* selectedNode, int32_t value);

    void open();
    // Rolls up from the fully unrolled layout, whatever the state.
    void close();
    void select(int32_t index);
    // Item i at y = itemHeight x (i - n f), shown exactly while below the header (y < 0).
    void updateItemPosition(float fraction);

    bool getIsOpen() const { return isOpen; }
    bool getIsMoving() const { return isMoving; }
    float getItemWidth() const { return itemWidth; }
    float getItemHeight() const { return itemHeight; }
    Button* getHeaderButton() const { return headerButton; }
    engine::Sprite* getPlaceholder() const { return placeholder; }
    const std::vector<Button*>& getItemButtons() const { return itemButtons; }
    const std::vector<engine::Node*>& getSelectedNodes() const { return selectedNodes; }

private:
    using engine::Node::init;

    void _onHeaderTapped();

    float itemWidth = 0.0f;
    float itemHeight = 0.0f;
    bool isOpen = false;
    bool isMoving = false;
    Button* headerButton = nullptr;
    engine::Sprite* placeholder = nullptr;
    std::vector<int32_t> values;
    std::vector<Button*> itemButtons;
    std::vector<engine::Node*> selectedNodes;
    SelectCallback onSelect;
    int32_t selectedValue = 0;
};

}  // namespace vexelLib
