#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "library/SelectUIItem.h"
#include "platform/engine/nodes/Node.h"

namespace engine {
class ClippingRectangleNode;
}

namespace vexelLib {

class Button;

// An endlessly looping horizontal carousel of caller entries with two arrow buttons: the
// entry nearest the centre is full size, its neighbours (0.25 progress apart) smaller and
// fainter. Holding an arrow scrolls 0.025 progress per frame; releasing it glides to the
// next entry in the direction of travel and reports that entry once, as the glide starts.
// Speeds count frames, not time. Main thread only.
//
// Ownership: made by create (self-releasing). The items, arrows and clipper are children
// (the scene graph keeps them); the queues hold plain pointers. Items are never destroyed
// while the carousel lives: items leaving the track are hidden and pooled for reuse. The
// carousel shares ownership of the entries.
//
// Decisions: an empty list builds the arrows and no item, and nothing is scheduled (the
// arrows then change nothing that shows); a start index outside the list is clamped into it.
class SelectUI : public engine::Node {
public:
    using DataList = std::vector<std::shared_ptr<SelectUIData>>;
    using ChangedCallback = std::function<void(std::shared_ptr<SelectUIData>)>;

    // The motion of the track; a release lasts one frame, until the glide starts.
    enum class State : int32_t {
        Rest = 0,
        RightHeld = 1,  // moving left
        RightReleased = 2,
        LeftHeld = 3,  // moving right
        LeftReleased = 4,
        Gliding = 5,
    };

    static constexpr const char* LEFT_FRAME = "music_select_category_left.png";
    static constexpr const char* RIGHT_FRAME = "music_select_category_right.png";

    // Nothing when init fails (the object is then destroyed).
    static SelectUI* create(const DataList& list, int32_t index);

    SelectUI() = default;
    ~SelectUI() override;

    // The per-frame step: end maintenance, this frame's movement by state, placement.
    void update(float dt) override;

    virtual bool init(const DataList& list, int32_t index);
    // The item factory: a self-releasing item with opacity cascading on. A derived carousel
    // returns its own item type.
    virtual SelectUIItem* _newItem();
    virtual ChangedCallback getOnChanged() const { return onChanged; }
    virtual void setOnChanged(ChangedCallback callback) { onChanged = std::move(callback); }

    // The entry of the item nearest the centre (the leftmost on a tie); empty without items.
    std::shared_ptr<SelectUIData> getSelectedData() const;
    SelectUIItem* _getSelectedItem() const;

    SelectUIItem* _createItem();
    bool _checkHead();
    bool _checkLast();
    void _addHead();
    void _removeHead();
    void _addLast();
    void _removeLast();

    // For tests and derived carousels: the track, front (leftmost) first, and the state.
    const std::deque<SelectUIItem*>& getItems() const { return items; }
    size_t getPoolSize() const { return itemPool.size(); }
    State getState() const { return state; }
    Button* getLeftButton() const { return leftButton; }
    Button* getRightButton() const { return rightButton; }
    engine::ClippingRectangleNode* getClipper() const { return clipper; }

private:
    using engine::Node::init;
    void _onLeftPressed();
    void _onRightPressed();
    void _onLeftReleased();
    void _onRightReleased();
    void _moveAll(float delta);
    // Aims the glide at the target and reports its entry; the first frame's movement.
    float _startGlide(SelectUIItem* target);

    const float itemInterval = 0.25f;
    DataList dataList;
    std::deque<SelectUIItem*> items;
    std::deque<SelectUIItem*> itemPool;
    Button* leftButton = nullptr;
    Button* rightButton = nullptr;
    engine::ClippingRectangleNode* clipper = nullptr;
    float snapOffset = 0.0f;
    State state = State::Rest;
    bool isHolding = false;
    ChangedCallback onChanged;
};

}  // namespace vexelLib
