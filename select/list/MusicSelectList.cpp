/*
 * Scrolls an endless list by moving rows past a fixed panel and recycling them at the edges. Touch
 * and scroll bar calls record a speed or a pending jump; update then moves the rows and selects
 * the entry nearest the panel. upperRows and lowerRows both run from top to bottom, with indexes
 * that rise downwards and wrap. reset places one row on each side of the panel, and the next
 * update fills the rest.
 */
#include "select/list/MusicSelectList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "library/AudioManager.h"
#include "library/ScrollBar.h"
#include "library/TouchUtil.h"
#include "library/Tween.h"
#include "select/list/MusicSelectListFixedItem.h"
#include "select/list/MusicSelectListItem.h"
#include "select/widgets/MusicListInfo.h"
#include "select/widgets/MusicSelectDecideButton.h"

namespace murex {

namespace {
constexpr float FADE_DURATION = 0.15f;
constexpr float DRAG_SOFT_LIMIT = 20.0f;
constexpr float DRAG_SOFT_FACTOR = 0.25f;
constexpr float MAX_VELOCITY = 40.0f;
constexpr float SNAP_BELOW_VELOCITY = 10.0f;
constexpr float SHORT_SOUND_VELOCITY = 20.0f;
constexpr size_t DRAG_SAMPLES = 3;
constexpr float EPSILON = 0.001f;
}  // namespace

bool MusicSelectList::init(const Entries& entries, float top, float bottom, int id,
                           MusicSelectDecideButton* button, MusicListInfo* info) {
    if (!engine::Node::init()) return false;
    decideButton = button;
    infoPanel = info;
    setCascadeOpacityEnabled(true);
    topLimit = top;
    bottomLimit = bottom;
    // The button and info panel are stored before this call because subclasses pass them to the
    // panel they create.
    fixedItem = createFixedItem();
    if (!fixedItem) return false;
    addChild(fixedItem, 10);
    selectedId = id;
    selectedIndex = 0;
    allEntries = entries;
    reset();
    return true;
}

void MusicSelectList::reset() {
    applyFilter();
    while (!upperRows.empty()) removeLast(upperRows);
    while (!lowerRows.empty()) removeLast(lowerRows);
    _updateScrollBarRange();
    const int n = _count();
    if (n == 0) {
        _stopMotion();
        if (decideButton) decideButton->lock();
        fixedItem->setVisible(false);
        return;
    }
    if (selectedIndex < 0 || selectedIndex >= n) selectedIndex = 0;
    fixedItem->setVisible(true);
    fixedItem->setData(shownEntries[static_cast<size_t>(selectedIndex)]);

    // Neighbours wrap: with 5 entries and index 0, 4 is above and 1 below. A single entry
    // neighbours itself.
    MusicSelectListItem* above = createItem(selectedIndex <= 0 ? n - 1 : selectedIndex - 1);
    above->setPosition(fixedItem->getTopPosition());
    upperRows.push_back(above);

    MusicSelectListItem* below = createItem((selectedIndex + 1) % n);
    const engine::Vec2 panelBottom = fixedItem->getBottomPosition();
    below->setPosition(panelBottom.x, panelBottom.y - ROW_HEIGHT);
    lowerRows.push_back(below);
}

// A position is index / n, so the last entry lies at (n - 1) / n, for example 0.95 with 20
// entries.
void MusicSelectList::_updateScrollBarRange() {
    if (!scrollBar) return;
    const int n = _count();
    // An empty list has nothing to scroll to.
    scrollBar->setMaxValue(n > 0 ? static_cast<float>(n - 1) / static_cast<float>(n) : 0.0f);
    scrollBar->setVisible(n >= SCROLL_BAR_MIN_ENTRIES);
}

void MusicSelectList::attachScrollBar(vexelLib::ScrollBar* bar) {
    scrollBar = bar;
    if (!scrollBar) return;
    _updateScrollBarRange();
    scrollBar->setOnValueChanged([this](float value) { setPositionRatio(value); });
}

// The bar belongs to the scene and its callback holds this list's pointer, so the callback is
// cleared first.
void MusicSelectList::detachScrollBar() {
    if (scrollBar) scrollBar->setOnValueChanged({});
    scrollBar = nullptr;
}

// Measures the distance from entry 0 as a share of one full turn. With 20 entries and front row 2,
// its top 153 units above the panel's, (153 + 2 * 51) / 1020 gives 0.25, entry 5. fmod handles a
// front row that has wrapped.
float MusicSelectList::getPositionRatio() const {
    const int n = _count();
    if (upperRows.empty() || n == 0) return 0.0f;
    const MusicSelectListItem* front = upperRows.front();
    const float panelTop = fixedItem->getTopPosition().y;
    return static_cast<float>(std::fmod((front->getTopPosition().y - panelTop +
                                         ROW_HEIGHT * static_cast<float>(front->getIndex())) /
                                            (ROW_HEIGHT * static_cast<float>(n)),
                                        1.0));
}

void MusicSelectList::setPositionRatio(float ratio) {
    velocity = 0.0f;
    // Positive offsets move the rows up, towards later entries: from 0.25 to 0.5 with 20 entries
    // is 255 units, or 5 rows.
    jumpOffset = (ratio - getPositionRatio()) * ROW_HEIGHT * static_cast<float>(_count());
    jumpPending = true;
}

void MusicSelectList::onScrollBegin(const engine::Vec2& location) {
    dragSamples.clear();
    dragging = true;
    lastTouchY = location.y;
}

void MusicSelectList::onScrolling(const engine::Vec2& location) {
    if (_count() == 0) {
        lastTouchY = location.y;
        return;
    }
    // Beyond 20 units per touch event only a quarter of the extra counts, so a move of 60 gives
    // 30, and from 100 on the cap of 40 holds.
    float d = location.y - lastTouchY;
    if (d > DRAG_SOFT_LIMIT)
        d = (d - DRAG_SOFT_LIMIT) * DRAG_SOFT_FACTOR + DRAG_SOFT_LIMIT;
    else if (d < -DRAG_SOFT_LIMIT)
        d = (d + DRAG_SOFT_LIMIT) * DRAG_SOFT_FACTOR - DRAG_SOFT_LIMIT;
    velocity = std::fmax(-MAX_VELOCITY, std::fmin(MAX_VELOCITY, d));
    dragSamples.push_front(velocity);
    if (dragSamples.size() > DRAG_SAMPLES) dragSamples.pop_back();
    lastTouchY = location.y;
}

// Averages the latest samples into the release speed: three of 7.6 run 7, 14, 21 and give 7.
// Without samples the speed stays as it is.
void MusicSelectList::onScrollEnd() {
    dragging = false;
    if (_count() == 0) _stopMotion();
    if (dragSamples.empty()) return;
    // The running sum is cut to whole units after every addition.
    float sum = 0.0f;
    for (float sample : dragSamples) sum = std::trunc(sum + sample);
    velocity = sum / static_cast<float>(dragSamples.size());
}

void MusicSelectList::update(float dt) {
    const int n = _count();
    if (n == 0) return;
    // Settle the rows first: after reset each side has just one, and the selection below needs the
    // last upper row at the panel's top edge.
    while (checkTop()) {
    }
    while (checkBottom()) {
    }

    const MusicSelectListItem* back = upperRows.back();
    const float panelTop = fixedItem->getTopPosition().y;
    // The nearer edge of the back row wins. If the rows moved up 30 from entry 4, the back row is
    // 4 with toTop -30 and toBottom 21, so entry 5 is selected with 21 units to go.
    const float toTop = panelTop - back->getTopPosition().y;
    const float toBottom = panelTop - back->getBottomPosition().y;
    int selection;
    float snap;
    if (std::fabs(toTop) < std::fabs(toBottom)) {
        selection = back->getIndex();
        snap = toTop;
    } else {
        selection = (back->getIndex() + 1) % n;
        snap = toBottom;
    }
    changeSelectedDataIndex(selection);

    // Each slow frame closes half of the remaining gap, so 12 units shrink to 6, 3, 1.5. A held
    // finger suspends this.
    if (!dragging && std::fabs(velocity) < SNAP_BELOW_VELOCITY) velocity = snap * 0.5f;
    const bool jumped = jumpPending;
    if (jumped) {
        velocity = jumpOffset;
        jumpOffset = 0.0f;
    }
    for (Rows* rows : {&upperRows, &lowerRows})
        for (MusicSelectListItem* row : *rows)
            row->setPosition(ROW_X, row->getPositionY() + velocity);
    while (checkTop()) {
    }
    while (checkBottom()) {
    }
    if (jumped) {
        velocity = 0.0f;
        jumpPending = false;
    } else if (scrollBar) {
        scrollBar->setValue(getPositionRatio(), false);
    }
    // The speed loses 5 percent per frame: from 40 it takes 28 frames to fall below 10, where
    // snapping takes over.
    velocity = static_cast<float>(static_cast<double>(velocity) * 0.95);
    fixedItem->update(dt);
}

void MusicSelectList::_stopMotion() {
    velocity = 0.0f;
    dragSamples.clear();
    jumpPending = false;
    jumpOffset = 0.0f;
}

// The index must already be wrapped into 0 to n - 1. Pooled rows are hidden but still children, so
// only new ones are added.
MusicSelectListItem* MusicSelectList::createItem(int index) {
    MusicSelectListItem* row = nullptr;
    if (!rowPool.empty()) {
        row = rowPool.back();
        rowPool.pop_back();
        row->setVisible(true);
    } else {
        row = createItem();
        addChild(row);
        ++createdRowCount;
    }
    row->setData(index, shownEntries[static_cast<size_t>(index)]);
    return row;
}

// Puts a row k places above the front. k may exceed the entry count, hence the loop: with 5
// entries, front 1 and k 8, -7 becomes -2, then 3.
void MusicSelectList::addHead(Rows& rows, int k) {
    const int n = _count();
    const MusicSelectListItem* front = rows.front();
    int index = front->getIndex() - k;
    while (index < 0) index += n;
    const float bottom = front->getTopPosition().y + ROW_HEIGHT * static_cast<float>(k - 1);
    const float x = front->getPositionX();
    MusicSelectListItem* row = createItem(index);
    row->setPosition(x, bottom);
    rows.push_front(row);
}

void MusicSelectList::addLast(Rows& rows, int k) {
    const int n = _count();
    const MusicSelectListItem* back = rows.back();
    const int index = (back->getIndex() + k) % n;
    const float bottom = back->getBottomPosition().y - ROW_HEIGHT * static_cast<float>(k);
    const float x = back->getPositionX();
    MusicSelectListItem* row = createItem(index);
    row->setPosition(x, bottom);
    rows.push_back(row);
}

void MusicSelectList::removeHead(Rows& rows) {
    MusicSelectListItem* row = rows.front();
    rows.pop_front();
    row->setVisible(false);
    rowPool.push_back(row);
}

void MusicSelectList::removeLast(Rows& rows) {
    MusicSelectListItem* row = rows.back();
    rows.pop_back();
    row->setVisible(false);
    rowPool.push_back(row);
}

namespace {
// Rounds down so the new row does not overshoot, as 130 units skip 2 rows; the minimum of 1 makes
// each step of the caller's loop advance.
int rowsToSkip(float distance) {
    return std::max(1, static_cast<int>(distance / MusicSelectList::ROW_HEIGHT));
}
}  // namespace

// Makes at most one change and returns whether it did; update repeats it until the rows cover the
// span from the panel to topLimit. Additions come before removals, so a row is left to measure
// from. After a long jump, a front 510 units below the panel's top gets its new row 10 places up
// at once.
bool MusicSelectList::checkTop() {
    if (upperRows.empty()) return false;
    const MusicSelectListItem* front = upperRows.front();
    const MusicSelectListItem* back = upperRows.back();
    const float panelTop = fixedItem->getTopPosition().y;
    const float frontTop = front->getTopPosition().y;
    const float backBottom = back->getBottomPosition().y;
    if (frontTop < topLimit) {
        addHead(upperRows, frontTop < panelTop ? rowsToSkip(panelTop - frontTop) : 1);
        return true;
    }
    // Without the tolerance, rounding could put the new row's top just under the panel edge, to be
    // removed and added again endlessly.
    if (backBottom > panelTop + EPSILON) {
        addLast(upperRows, backBottom > topLimit ? rowsToSkip(backBottom - topLimit) : 1);
        return true;
    }
    if (front->getBottomPosition().y > topLimit) {
        removeHead(upperRows);
        return true;
    }
    if (back->getTopPosition().y < panelTop) {
        removeLast(upperRows);
        return true;
    }
    return false;
}

// Works like checkTop, for the span from the panel's bottom edge down to bottomLimit.
bool MusicSelectList::checkBottom() {
    if (lowerRows.empty()) return false;
    const MusicSelectListItem* front = lowerRows.front();
    const MusicSelectListItem* back = lowerRows.back();
    const float panelBottom = fixedItem->getBottomPosition().y;
    const float frontTop = front->getTopPosition().y;
    const float backBottom = back->getBottomPosition().y;
    if (frontTop < panelBottom - EPSILON) {
        addHead(lowerRows, frontTop < bottomLimit ? rowsToSkip(bottomLimit - frontTop) : 1);
        return true;
    }
    if (backBottom > bottomLimit) {
        addLast(lowerRows, backBottom > panelBottom ? rowsToSkip(backBottom - panelBottom) : 1);
        return true;
    }
    if (front->getBottomPosition().y > panelBottom) {
        removeHead(lowerRows);
        return true;
    }
    if (back->getTopPosition().y < bottomLimit) {
        removeLast(lowerRows);
        return true;
    }
    return false;
}

// If the remembered id is not kept, index and id both become 0. Of several kept entries with that
// id, the last is selected.
bool MusicSelectList::showEntries(const std::function<bool(const MusicSelectListData&)>& keep) {
    const int rememberedId = selectedId;
    selectedIndex = 0;
    selectedId = 0;
    shownEntries.clear();
    for (const std::shared_ptr<MusicSelectListData>& entry : allEntries) {
        if (!keep(*entry)) continue;
        shownEntries.push_back(entry);
        if (entry->getId() == rememberedId) {
            selectedId = rememberedId;
            selectedIndex = static_cast<int>(shownEntries.size()) - 1;
        }
    }
    if (!shownEntries.empty()) {
        if (infoPanel) infoPanel->setVisible(true);
        return true;
    }
    if (infoPanel) infoPanel->setVisible(false);
    if (decideButton) decideButton->lock();
    return false;
}

void MusicSelectList::enable() {
    const bool empty = shownEntries.empty();
    if (empty) {
        fixedItem->setData(nullptr);
        if (decideButton) decideButton->lock();
    }
    if (infoPanel) infoPanel->setVisible(!empty);
    fixedItem->enable();
}

void MusicSelectList::disable() { fixedItem->disable(); }

void MusicSelectList::changeSelectedDataIndex(int index) {
    const int n = _count();
    if (index != selectedIndex) {
        vexelLib::AudioManager* audio = vexelLib::AudioManager::getInstance();
        if (std::fabs(velocity) < SHORT_SOUND_VELOCITY)
            audio->playMusicSelectSe();
        else
            audio->playMusicSelectShortSe(0.2f);
        if (index >= 0 && index < n) fixedItem->setData(shownEntries[static_cast<size_t>(index)]);
        if (selectedDataChangeCallback) selectedDataChangeCallback();
    }
    selectedIndex = index;
    // Runs for an unchanged index too: showEntries may have left index 0 with id 0, and the next
    // update corrects the id here.
    if (index >= 0 && index < n) selectedId = shownEntries[static_cast<size_t>(index)]->getId();
}

void MusicSelectList::fadeOut(const std::function<void()>& callback) {
    vexelLib::TouchUtil::pushTouchGuard();
    vexelLib::Tween::single(FADE_DURATION)
        ->alpha(0.0f)
        ->hideAtLast()
        ->onComplete([callback] {
            // The callback runs before the guard is popped, so a fadeIn started from it pushes its
            // own guard first and touches stay blocked in between.
            if (callback) callback();
            vexelLib::TouchUtil::popTouchGuard();
        })
        ->play(this, 0.0f);
}

void MusicSelectList::fadeIn(const std::function<void()>& callback) {
    vexelLib::TouchUtil::pushTouchGuard();
    vexelLib::Tween::single(FADE_DURATION)
        ->_visible(true)
        ->alpha(1.0f)
        ->onComplete([callback] {
            if (callback) callback();
            vexelLib::TouchUtil::popTouchGuard();
        })
        ->play(this, 0.0f);
}

void MusicSelectList::fadeAndApplyFilter() {
    fadeOut([this] {
        reset();
        fadeIn({});
    });
}

std::shared_ptr<MusicSelectListData> MusicSelectList::getSelectedData() const {
    if (selectedIndex < 0 || selectedIndex >= _count()) return nullptr;
    return shownEntries[static_cast<size_t>(selectedIndex)];
}

// update reads upperRows.back(), so while entries are shown, reset has to rebuild the rows before
// the next frame.
void MusicSelectList::removeAll() {
    while (!upperRows.empty()) removeLast(upperRows);
    while (!lowerRows.empty()) removeLast(lowerRows);
}

}  // namespace murex
