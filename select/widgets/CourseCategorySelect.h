#pragma once

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "data/types/CourseCategoryData.h"
#include "library/CreateFunc.h"
#include "platform/engine/nodes/Node.h"

namespace engine {
class ClippingRectangleNode;
}
namespace vexelLib {
class Button;
}

namespace murex {

class CourseCategoryItem;

// The course category carousel of course mode: an endless ring of cards, one per course
// version (1 to the newest of the master course table), stepped through with a left and a
// right arrow. Holding an arrow scrolls the band by 0.025 per frame; letting go snaps the
// next card in the direction of travel into the centre (a fifth of the way in the first
// frame, then half of what is left per frame) and reports that card's category at once,
// before the cards come to rest. Motion is per frame; the frame time is not used. Cards
// leaving the band are hidden and pooled for reuse.
//
// Ownership: made by create() (self-releasing); the categories belong to the carousel, the
// cards, arrows and clipping rectangle to the node tree. The callback is a copy, stored
// until replaced. Main thread only.
//
// Decisions:
// - A stored category that does not exist (any more) starts the carousel on the first
//   category, and that one is stored as the chosen category, so whatever filters by the
//   stored value agrees with the card shown.
// - Without any category nothing moves and nothing is reported: the per-frame update is
//   not scheduled, update() does nothing, and the callback never gets a null category.
// - The arrow that started a hold ends it: the release of the other arrow, pressed while
//   one was held, does nothing either.
class CourseCategorySelect : public engine::Node, public CreateFunc<CourseCategorySelect> {
public:
    using CreateFunc<CourseCategorySelect>::create;
    using ChangedCallback = std::function<void(CourseCategoryData*)>;

    enum State : int {
        Idle = 0,
        ScrollLeft = 1,    // the right arrow is held
        ReleaseLeft = 2,   // the right arrow was let go
        ScrollRight = 3,   // the left arrow is held
        ReleaseRight = 4,  // the left arrow was let go
        Snapping = 5,
    };

    static constexpr float SPACING = 0.25f;
    static constexpr float SCROLL_STEP = 0.025f;
    // The nudge of a touch begin: a short tap then advances by exactly one card.
    static constexpr float TOUCH_NUDGE = 0.001f;
    static constexpr float RELEASE_RATE = 0.2f;
    static constexpr float SNAP_RATE = 0.5f;
    static constexpr float SNAP_EPSILON = 0.00001f;
    static constexpr float ARROW_X = 115.0f;

    ~CourseCategorySelect() override;

    // Always succeeds (a missing course table gives a carousel of no category).
    bool init() override;
    // The per-frame step: fills the band, then moves it as the state says.
    void update(float dt) override;

    // The category of the card nearest the centre (the leftmost of a tie); null without one.
    CourseCategoryData* getCourseCategoryData() const;

    void setOnChanged(ChangedCallback callback) { onChanged = std::move(callback); }
    ChangedCallback getOnChanged() const { return onChanged; }

    // For tests and the scene's layout.
    int getState() const { return state; }
    float getSnapRemainder() const { return snapRemainder; }
    bool isHolding() const { return holding; }
    const std::vector<CourseCategoryData>& getCategories() const { return categories; }
    // Front = leftmost.
    const std::deque<CourseCategoryItem*>& getVisibleItems() const { return visibleItems; }
    size_t getPoolSize() const { return pool.size(); }
    vexelLib::Button* getLeftButton() const { return leftButton; }
    vexelLib::Button* getRightButton() const { return rightButton; }
    engine::ClippingRectangleNode* getClipper() const { return clipper; }

protected:
    CourseCategorySelect() = default;
    friend class CreateFunc<CourseCategorySelect>;

private:
    enum class Arrow { None, Left, Right };

    CourseCategoryItem* _getSelectedItem() const;
    CourseCategoryItem* _createItem();
    void _addHead();
    void _removeHead();
    void _addLast();
    void _removeLast();
    void _checkHead();
    void _checkLast();
    void _press(Arrow arrow);
    void _letGo(Arrow arrow);
    void _moveAll(float delta);

    std::vector<CourseCategoryData> categories;
    std::deque<CourseCategoryItem*> visibleItems;
    std::deque<CourseCategoryItem*> pool;
    float spacing = SPACING;
    int state = Idle;
    float snapRemainder = 0.0f;
    bool holding = false;
    Arrow holder = Arrow::None;
    vexelLib::Button* leftButton = nullptr;
    vexelLib::Button* rightButton = nullptr;
    engine::ClippingRectangleNode* clipper = nullptr;
    ChangedCallback onChanged;
};

}  // namespace murex
