/*
 * Drives a ring of pooled cards from a small state machine that update() steps once per frame.
 * Arrow touches only set the state and nudge the cards; the next update() fills or trims both ends
 * of the band, picks the step for the state, moves the cards together and lastly reports a newly
 * chosen category. visibleItems stays ordered from left to right, one spacing apart, and both the
 * end checks and the choice of the snap target rely on that order.
 */
#include "select/widgets/CourseCategorySelect.h"

#include <cmath>
#include <cstdio>

#include "data/GlobalVariables.h"
#include "data/tables/MasterCourse.h"
#include "library/Button.h"
#include "platform/engine/nodes/ClippingRectangleNode.h"
#include "select/widgets/CourseCategoryItem.h"

namespace murex {

namespace {

constexpr float CENTRE = 0.5f;

// Version 3 gives "music_select_category_version_3.png". Even the longest int makes 45 characters,
// so the buffer never truncates the name.
std::string imageOf(int version) {
    char name[64];
    std::snprintf(name, sizeof name, "music_select_category_version_%d.png", version);
    return name;
}

}  // namespace

CourseCategorySelect::~CourseCategorySelect() = default;

bool CourseCategorySelect::init() {
    if (!engine::Node::init()) return false;
    setCascadeOpacityEnabled(true);
    onChanged = nullptr;

    // The window spans x -115 to 115, the arrows' own positions. A neighbour resting at progress
    // 0.25 has its middle at x = -110, so it is cut near the arrow. The arrows are children of
    // this node, not of the clipper, and stay whole.
    clipper = engine::ClippingRectangleNode::create(engine::Rect(-115, -100, 230, 200));
    clipper->setClippingEnabled(true);
    clipper->setCascadeOpacityEnabled(true);
    addChild(clipper, 0);

    // Swallowing: a press on an arrow must not also drag the list under the carousel.
    leftButton = vexelLib::Button::create("music_select_category_left.png", "", true);
    rightButton = vexelLib::Button::create("music_select_category_right.png", "", true);
    if (leftButton) {
        leftButton->setPositionX(-ARROW_X);
        leftButton->setOnTouchBegin([this] { _press(Arrow::Left); });
        leftButton->setOnTouchEnd([this] { _letGo(Arrow::Left); });
        // A cancelled touch counts as a release; otherwise the hold would never end and the band
        // would keep scrolling.
        leftButton->setOnTouchCancel([this] { _letGo(Arrow::Left); });
        addChild(leftButton, 1);
    }
    if (rightButton) {
        rightButton->setPositionX(ARROW_X);
        rightButton->setOnTouchBegin([this] { _press(Arrow::Right); });
        rightButton->setOnTouchEnd([this] { _letGo(Arrow::Right); });
        rightButton->setOnTouchCancel([this] { _letGo(Arrow::Right); });
        addChild(rightButton, 1);
    }

    // The vector must be complete before the first setData: cards keep pointers to its elements,
    // and growing it later could move them.
    const int newest = MasterCourse::getInstance()->getNewestVersion();
    for (int version = 1; version <= newest; ++version)
        categories.emplace_back(version, imageOf(version));

    CourseCategoryItem* first = _createItem();
    if (!first) return true;
    visibleItems.push_back(first);
    if (!categories.empty()) {
        GlobalVariables* selection = GlobalVariables::getInstance();
        const CourseCategoryData::CategoryType stored = selection->getCourseFilterCategoryType();
        size_t index = 0;
        while (index < categories.size() && categories[index].categoryType != stored) ++index;
        if (index == categories.size()) {
            index = 0;
            selection->setCourseFilterCategoryType(categories[0].categoryType);
        }
        first->setData(&categories[index], static_cast<int>(index));
    }
    // New cards take their place from their neighbour, so the first one has to be centred before
    // the band is filled. Without categories it stays here with its default picture.
    first->updateProgress(CENTRE);

    if (!categories.empty()) {
        // Fills the band right away: from one card at 0.5 it adds one at 0.25 and one at 0.75,
        // with no motion as the state is Idle.
        update(0);
        scheduleUpdate();
    }
    return true;
}

// A pooled card is still a child of the clipper, so only a new one is added. It comes back with
// its old data and position, which the caller must overwrite. Null when a card can't be created.
CourseCategoryItem* CourseCategorySelect::_createItem() {
    if (!pool.empty()) {
        CourseCategoryItem* item = pool.back();
        pool.pop_back();
        item->setVisible(true);
        return item;
    }
    CourseCategoryItem* item = CourseCategoryItem::create();
    if (item) clipper->addChild(item, 0);
    return item;
}

void CourseCategorySelect::_addHead() {
    CourseCategoryItem* front = visibleItems.front();
    const int count = static_cast<int>(categories.size());
    // Adding count keeps the remainder from going negative: with 5 categories, the card before
    // index 0 is (0 - 1 + 5) % 5 = 4. With a single category the same one repeats.
    const int index = (front->getDataIndex() - 1 + count) % count;
    CourseCategoryItem* item = _createItem();
    if (!item) return;
    item->setData(&categories[index], index);
    item->updateProgress(front->getProgress() - spacing);
    visibleItems.push_front(item);
}

void CourseCategorySelect::_removeHead() {
    CourseCategoryItem* item = visibleItems.front();
    visibleItems.pop_front();
    item->setVisible(false);
    pool.push_back(item);
}

void CourseCategorySelect::_addLast() {
    CourseCategoryItem* back = visibleItems.back();
    const int count = static_cast<int>(categories.size());
    const int index = (back->getDataIndex() + 1) % count;
    CourseCategoryItem* item = _createItem();
    if (!item) return;
    item->setData(&categories[index], index);
    item->updateProgress(back->getProgress() + spacing);
    visibleItems.push_back(item);
}

void CourseCategorySelect::_removeLast() {
    CourseCategoryItem* item = visibleItems.back();
    visibleItems.pop_back();
    item->setVisible(false);
    pool.push_back(item);
}

// The band always keeps one card, so both ends stay defined.
void CourseCategorySelect::_checkHead() {
    // Adds or trims in one call, never both. A front card at exactly 0.25 needs no neighbour, as
    // the next would sit at 0, the band's edge.
    if (visibleItems.front()->getProgress() > spacing) {
        while (visibleItems.front()->getProgress() > spacing) {
            // An unchanged size means no card could be created; without this exit the loop would
            // never end.
            const size_t before = visibleItems.size();
            _addHead();
            if (visibleItems.size() == before) return;
        }
    } else {
        while (visibleItems.size() > 1 && visibleItems.front()->getProgress() < 0.0f) _removeHead();
    }
}

// Mirror of _checkHead: a last card at 0.725 gets a neighbour at 0.975, and cards past 1 are
// pooled.
void CourseCategorySelect::_checkLast() {
    if (visibleItems.back()->getProgress() < 1.0f - spacing) {
        while (visibleItems.back()->getProgress() < 1.0f - spacing) {
            const size_t before = visibleItems.size();
            _addLast();
            if (visibleItems.size() == before) return;
        }
    } else {
        while (visibleItems.size() > 1 && visibleItems.back()->getProgress() > 1.0f) _removeLast();
    }
}

void CourseCategorySelect::update(float) {
    if (categories.empty() || visibleItems.empty()) return;
    // Filling comes before the state is handled, so a release finds cards on both sides of the
    // centre to choose from.
    _checkHead();
    _checkLast();

    float move = 0.0f;
    CourseCategoryData* released = nullptr;
    switch (state) {
        case ScrollLeft:
            move = -SCROLL_STEP;
            break;
        case ScrollRight:
            move = SCROLL_STEP;
            break;
        case ReleaseLeft:
        case ReleaseRight: {
            CourseCategoryItem* target = nullptr;
            if (state == ReleaseLeft) {
                // Cards travel left here, so the next to reach the centre is the first one to the
                // right of it; for ReleaseRight below it is the last one to the left.
                for (CourseCategoryItem* item : visibleItems) {
                    if (item->getProgress() > CENTRE) {
                        target = item;
                        break;
                    }
                }
            } else {
                for (CourseCategoryItem* item : visibleItems) {
                    if (!(item->getProgress() < CENTRE)) break;
                    target = item;
                }
            }
            if (!target) {
                state = Idle;
                break;
            }
            // Tap on the left arrow at rest: the nudge puts the cards at 0.251 and 0.501, the
            // target is the one at 0.251 and the remainder 0.249. This frame moves 0.0498 and
            // leaves 0.1992 to Snapping.
            snapRemainder = CENTRE - target->getProgress();
            move = RELEASE_RATE * snapRemainder;
            snapRemainder -= move;
            state = Snapping;
            released = target->getData();
            break;
        }
        case Snapping:
            move = SNAP_RATE * snapRemainder;
            snapRemainder -= move;
            // Halving 0.1992 takes 15 frames to fall below the limit. The tiny rest is not
            // applied, so a card may stop just off 0.5; TOUCH_NUDGE is far larger and still
            // carries it past the centre.
            if (std::fabs(snapRemainder) < SNAP_EPSILON) state = Idle;
            break;
        default:
            break;
    }
    _moveAll(move);

    // Last, so that a callback that takes the carousel down finds it settled.
    if (released && onChanged) {
        // The local copy keeps the callable alive while it runs, even if it replaces onChanged.
        ChangedCallback callback = onChanged;
        callback(released);
    }
}

void CourseCategorySelect::_moveAll(float delta) {
    for (CourseCategoryItem* item : visibleItems) item->updateProgress(item->getProgress() + delta);
}

// The band moves opposite to the arrow's side: the left arrow brings in cards from the left. A
// press during Snapping simply takes over, since the next release computes a new remainder.
void CourseCategorySelect::_press(Arrow arrow) {
    if (holding || categories.empty()) return;
    holding = true;
    holder = arrow;
    state = arrow == Arrow::Left ? ScrollRight : ScrollLeft;
    _moveAll(arrow == Arrow::Left ? TOUCH_NUDGE : -TOUCH_NUDGE);
}

void CourseCategorySelect::_letGo(Arrow arrow) {
    if (!holding || arrow != holder) return;
    holding = false;
    holder = Arrow::None;
    state = arrow == Arrow::Left ? ReleaseRight : ReleaseLeft;
}

CourseCategoryItem* CourseCategorySelect::_getSelectedItem() const {
    CourseCategoryItem* nearest = nullptr;
    float best = 0.0f;
    for (CourseCategoryItem* item : visibleItems) {
        const float distance = std::fabs(item->getProgress() - CENTRE);
        if (!nearest || distance < best) {
            nearest = item;
            best = distance;
        }
    }
    return nearest;
}

// Goes by position, not by the last report: right after a short tap the old card is still nearest,
// so inside the callback this can differ from the category passed to it.
CourseCategoryData* CourseCategorySelect::getCourseCategoryData() const {
    CourseCategoryItem* item = _getSelectedItem();
    return item ? item->getData() : nullptr;
}

}  // namespace murex
