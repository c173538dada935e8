#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/math/Vec2.h"
#include "platform/engine/nodes/Node.h"
#include "select/entries/MusicSelectListData.h"

namespace vexelLib {
class ScrollBar;
}

namespace murex {

class MusicListInfo;
class MusicSelectDecideButton;
class MusicSelectListFixedItem;
class MusicSelectListItem;

// The endless vertical list of song selection: the selected entry sits in the panel (the
// fixed item, a child at z 10), the other entries scroll past it as rows and wrap around.
// Only rows on screen exist; a row that leaves the area goes to a pool and is reused, so
// scrolling makes no row once the first screen is filled. Drags come from the scene's
// touch listener; the scene forwards its frame to update(). Velocities are design units
// per frame, not per second.
//
// Ownership: rows and panel are children; the decide button, info panel and scroll bar
// belong to the scene. Entries are shared. Main thread only.
//
// Decision: with no shown entry the scroll bar's maximum is 0 and it is hidden; the list
// draws nothing and the decide button is locked, while the rest of the screen stays usable.
// Decision: a list that is or becomes empty keeps no motion (no speed, drag samples or
// jump), so the entries shown later start at rest on the selected one.
class MusicSelectList : public engine::Node {
public:
    using Entries = std::vector<std::shared_ptr<MusicSelectListData>>;
    using Rows = std::deque<MusicSelectListItem*>;

    static constexpr float ROW_HEIGHT = 51.0f;
    static constexpr float ROW_X = 21.0f;
    static constexpr int SCROLL_BAR_MIN_ENTRIES = 11;

    bool init(const Entries& entries, float topLimit, float bottomLimit, int selectedId,
              MusicSelectDecideButton* decideButton, MusicListInfo* infoPanel);
    // Re-filters and rebuilds the rows around the selected entry.
    void reset();

    void attachScrollBar(vexelLib::ScrollBar* bar);
    void detachScrollBar();
    float getPositionRatio() const;
    // Moves the rows to the ratio in the next frame, at once.
    void setPositionRatio(float ratio);

    void onScrollBegin(const engine::Vec2& location);
    void onScrolling(const engine::Vec2& location);
    void onScrollEnd();

    void update(float dt) override;
    virtual void enable();
    virtual void disable();
    virtual void changeSelectedDataIndex(int index);
    // Fills the shown entries and sets the selected index (the base shows nothing).
    virtual void applyFilter() {}

    // 0.15 s fades under the touch guard; the callback runs when the fade has finished.
    void fadeOut(const std::function<void()>& callback);
    void fadeIn(const std::function<void()>& callback);
    void fadeAndApplyFilter();

    void setSelectedDataChangeCallback(const std::function<void()>& callback) {
        selectedDataChangeCallback = callback;
    }
    std::shared_ptr<MusicSelectListData> getSelectedData() const;
    void removeAll();

    int getSelectedIndex() const { return selectedIndex; }
    int getSelectedId() const { return selectedId; }
    const Entries& getShownEntries() const { return shownEntries; }
    const Entries& getAllEntries() const { return allEntries; }
    MusicSelectListFixedItem* getFixedItem() const { return fixedItem; }
    const Rows& getUpperRows() const { return upperRows; }
    const Rows& getLowerRows() const { return lowerRows; }
    const Rows& getRowPool() const { return rowPool; }
    float getVelocity() const { return velocity; }
    bool isDragging() const { return dragging; }
    vexelLib::ScrollBar* getScrollBar() const { return scrollBar; }
    MusicSelectDecideButton* getDecideButton() const { return decideButton; }
    MusicListInfo* getInfoPanel() const { return infoPanel; }
    // Rows made since the list was built (pool reuse makes none).
    int getCreatedRowCount() const { return createdRowCount; }

protected:
    virtual MusicSelectListFixedItem* createFixedItem() = 0;
    virtual MusicSelectListItem* createItem() = 0;

    MusicSelectListItem* createItem(int index);
    // Shows the entries kept by the test, in order, staying on the selected entry when it is
    // kept; the info panel shows only with entries, the decide button locks without any.
    // Returns whether an entry is shown.
    bool showEntries(const std::function<bool(const MusicSelectListData&)>& keep);
    void addHead(Rows& rows, int count);
    void addLast(Rows& rows, int count);
    void removeHead(Rows& rows);
    void removeLast(Rows& rows);
    bool checkTop();
    bool checkBottom();

    int selectedIndex = 0;
    int selectedId = 0;
    Entries shownEntries;
    Entries allEntries;
    MusicSelectListFixedItem* fixedItem = nullptr;
    MusicSelectDecideButton* decideButton = nullptr;
    MusicListInfo* infoPanel = nullptr;

private:
    using engine::Node::init;
    void _updateScrollBarRange();
    void _stopMotion();
    int _count() const { return static_cast<int>(shownEntries.size()); }

    float topLimit = 0.0f;
    float bottomLimit = 0.0f;
    bool dragging = false;
    float velocity = 0.0f;
    float lastTouchY = 0.0f;
    bool jumpPending = false;
    float jumpOffset = 0.0f;
    std::deque<float> dragSamples;
    Rows upperRows;
    Rows lowerRows;
    Rows rowPool;
    vexelLib::ScrollBar* scrollBar = nullptr;
    std::function<void()> selectedDataChangeCallback;
    int createdRowCount = 0;
};

}  // namespace murex
