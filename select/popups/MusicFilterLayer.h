#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/types/FilterCondition.h"
#include "library/PopupBase.h"

namespace engine {
class EditBox;
class Node;
class ScrollView;
}  // namespace engine
namespace vexelLib {
class Button;
class ToggleButton;
}  // namespace vexelLib

namespace murex {

// The song filter of the song-selection scene: a keyword box and four rows of toggles
// (category, chart level 1 to 13, clear state, rank) in a vertical scroll area. Only the
// close button changes the active filter: it writes the four groups of conditions that are
// on (category, level, clear state, rank, always four) to the current selection and the
// normalised keyword to the keyword search, tells the owner through onClose, then slides
// out. Reset switches every toggle off and empties the box without applying anything. A
// new popup shows the filter in force and the keyword as last typed.
//
// Ownership: create returns a self-releasing popup; the scene adds it (hidden) and keeps
// it for its life; it closes with close(false) and stays a hidden child. The condition
// tables are process-wide, built on first use and shared by every popup and by the groups
// of the active filter. Main thread only.
//
// Decisions:
// - The scroll area does not clip touches, so a toggle (or the reset button) takes taps
//   only while its centre lies inside the visible window; one scrolled out of sight
//   ignores them.
// - Closing puts the keyboard away: words typed later never go to the hidden box.
class MusicFilterLayer : public vexelLib::PopupBase {
public:
    using Toggles =
        std::vector<std::pair<vexelLib::ToggleButton*, std::shared_ptr<FilterCondition>>>;
    using CloseCallback = std::function<void(bool)>;

    static constexpr float CONTAINER_WIDTH = 800.0f;
    static constexpr float CONTAINER_HEIGHT = 970.0f;
    static constexpr float VIEW_WIDTH = 800.0f;
    static constexpr float VIEW_HEIGHT = 400.0f;
    // Level 13 came with this app version: older apps keep its toggle hidden.
    static constexpr int LEVEL_13_REQUIRED_VERSION = 252;
    static constexpr const char* PLACEHOLDER = "Keyword:";

    static MusicFilterLayer* create();
    ~MusicFilterLayer() override;

    // False only when the popup base cannot be initialised.
    bool init() override;
    // Back to the top of the scroll area, then the base's open (the flag as the base's).
    void open(bool animated) override;
    // Puts the keyboard away, calls onClose with the flag, then the base's close.
    void close(bool animated) override;
    // Writes the toggles and the keyword as the active filter.
    void apply();

    // A toggle showing onImage while on and offImage while off, added to the container.
    vexelLib::ToggleButton* createToggle(const std::string& onImage, const std::string& offImage,
                                         bool active);
    // Lays out one group (title, divider, toggles perRow to a row) from y downwards.
    void createGroup(const std::string& titleImage, const Toggles& toggles, int perRow, float& y);

    void setOnClose(CloseCallback callback) { onClose = std::move(callback); }
    CloseCallback getOnClose() const { return onClose; }

    const Toggles& getCategoryToggles() const { return categoryToggles; }
    const Toggles& getLevelToggles() const { return levelToggles; }
    const Toggles& getStateToggles() const { return stateToggles; }
    const Toggles& getRankToggles() const { return rankToggles; }
    // Null for an id no toggle owns.
    vexelLib::ToggleButton* getToggle(int conditionId) const;
    engine::EditBox* getKeywordBox() const { return keywordBox; }
    engine::ScrollView* getScrollView() const { return scrollView; }
    engine::Node* getContainer() const { return container; }
    vexelLib::Button* getResetButton() const { return resetButton; }
    vexelLib::Button* getCloseButton() const { return closeButton; }

    // The box's text as last applied or reset (not normalised).
    static const std::string& getSavedKeyword() { return savedKeyword; }

#ifdef GAME_TEST_BUILD
    // Test builds only: the keyword of a new process.
    static void resetForTest() { savedKeyword.clear(); }
#endif

protected:
    MusicFilterLayer() = default;

private:
    void _reset();
    // Locks what lies out of the scroll area's window.
    void _updateTouchable();

    Toggles categoryToggles;
    Toggles levelToggles;
    Toggles stateToggles;
    Toggles rankToggles;
    engine::EditBox* keywordBox = nullptr;
    engine::Node* container = nullptr;
    engine::ScrollView* scrollView = nullptr;
    vexelLib::Button* resetButton = nullptr;
    vexelLib::Button* closeButton = nullptr;
    std::unordered_map<int, vexelLib::ToggleButton*> toggleById;
    CloseCallback onClose;

    static std::string savedKeyword;
};

}  // namespace murex
