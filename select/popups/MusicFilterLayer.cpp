/*
 * Builds the song filter popup and turns its state into the game's active filter. init creates a
 * toggle for each row of four static tables, lays them out under their titles and switches on
 * those whose conditions are in the global filter. Until apply runs, the toggles are only a draft;
 * apply collects the active ones into groups, stores them globally and starts the keyword search.
 * The close button calls apply and then close, whereas close alone applies nothing.
 */
#include "select/popups/MusicFilterLayer.h"

#include <new>

#include "data/GlobalVariables.h"
#include "data/tables/MasterMusicKeyword.h"
#include "library/Button.h"
#include "library/LayoutUtil.h"
#include "library/ToggleButton.h"
#include "platform/engine/controls/EditBox.h"
#include "platform/engine/controls/ScrollView.h"
#include "platform/engine/nodes/Scale9Sprite.h"
#include "platform/engine/nodes/Sprite.h"
#include "platform/engine/rendering/Texture2D.h"
#include "select/entries/TextNormalizer.h"

namespace murex {

// Static, so the text survives from one popup to the next. It holds the text as typed; only the
// copy given to the search is normalised.
std::string MusicFilterLayer::savedKeyword;

namespace {

struct ToggleRow {
    std::string onImage;
    std::string offImage;
    std::shared_ptr<FilterCondition> condition;
};
using ToggleTable = std::vector<ToggleRow>;

// The suffix is a borrowed pointer that only has to live until makeTable returns, since makeTable
// copies it into the file names.
struct RowSpec {
    const char* suffix;
    int id;
    int type;
    int value;
};

// Group "rank" with suffix "s_plus" gives music_select_filter_rank_on_s_plus.png and
// music_select_filter_rank_off_s_plus.png, with one condition of id 305 and value 6.
ToggleTable makeTable(const std::string& group, const std::vector<RowSpec>& rows) {
    ToggleTable table;
    for (const RowSpec& row : rows) {
        const std::string stem = "music_select_filter_" + group;
        table.push_back({stem + "_on_" + row.suffix + ".png", stem + "_off_" + row.suffix + ".png",
                         std::make_shared<FilterCondition>(row.id, row.type, row.value)});
    }
    return table;
}

// Shared by every popup: the active filter holds these very conditions.
const ToggleTable& categoryTable() {
    // Built on the first call and kept. Ids must differ across all four tables, because toggleById
    // is one map for the whole popup: 1 to 6 here, 100 to 112 for levels, 200 to 205 for states
    // and 300 to 305 for ranks.
    static const ToggleTable table =
        makeTable("category", {{"fav", 1, FilterCondition::Favorite, 0},
                               {"secret", 2, FilterCondition::Secret, 0},
                               {"chaos", 3, FilterCondition::Chaos, 0},
                               {"inst", 4, FilterCondition::Category, 4},
                               {"vocal", 5, FilterCondition::Category, 8},
                               {"pickup", 6, FilterCondition::Pickup, 0}});
    return table;
}

const ToggleTable& levelTable() {
    static const ToggleTable table = [] {
        std::vector<std::string> suffixes;
        std::vector<RowSpec> rows;
        for (int level = 1; level <= 13; ++level) suffixes.push_back(std::to_string(level));
        // A separate loop on purpose: the rows keep c_str() pointers into suffixes, and another
        // push_back could move the strings and leave those pointers dangling. Level 13 gets id 99
        // + 13 = 112.
        for (int level = 1; level <= 13; ++level)
            rows.push_back(
                {suffixes[level - 1].c_str(), 99 + level, FilterCondition::Level, level});
        return makeTable("level", rows);
    }();
    return table;
}

const ToggleTable& stateTable() {
    static const ToggleTable table =
        makeTable("state", {{"no_play", 200, FilterCondition::ClearState, 0},
                            {"failed", 201, FilterCondition::ClearState, 1},
                            {"clear", 202, FilterCondition::ClearState, 2},
                            {"hc", 203, FilterCondition::ClearState, 3},
                            {"fc", 204, FilterCondition::ClearState, 4},
                            {"ap", 205, FilterCondition::ClearState, 5}});
    return table;
}

const ToggleTable& rankTable() {
    // Rank values start at 1, so an id is 299 plus its value, while a state id is 200 plus its
    // value.
    static const ToggleTable table = makeTable("rank", {{"d", 300, FilterCondition::Rank, 1},
                                                        {"c", 301, FilterCondition::Rank, 2},
                                                        {"b", 302, FilterCondition::Rank, 3},
                                                        {"a", 303, FilterCondition::Rank, 4},
                                                        {"s", 304, FilterCondition::Rank, 5},
                                                        {"s_plus", 305, FilterCondition::Rank, 6}});
    return table;
}

// Returns a group even when no toggle is on; it is then empty, not null. The conditions are shared
// with the static tables, not copied.
std::shared_ptr<FilterConditions> groupOf(const MusicFilterLayer::Toggles& toggles) {
    auto group = std::make_shared<FilterConditions>();
    for (const auto& [toggle, condition] : toggles)
        if (toggle->isActive()) group->conditions.push_back(condition);
    return group;
}

}  // namespace

MusicFilterLayer* MusicFilterLayer::create() {
    MusicFilterLayer* layer = new (std::nothrow) MusicFilterLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

MusicFilterLayer::~MusicFilterLayer() = default;

bool MusicFilterLayer::init() {
    if (!vexelLib::PopupBase::initWithoutFrame()) return false;
    onClose = nullptr;

    engine::Sprite* back = vexelLib::LayoutUtil::createSprite(
        contentNode, "music_select_option_back.png", engine::Vec2(0, 0), 0);
    const engine::Size backSize = back->getContentSize();
    // Guards the divisions against an image without size. The back is stretched to 825 by 432; the
    // top and bottom pieces sit at half the height, 216, and the side pieces at 411, 1.5 inside
    // half the width.
    if (backSize.width > 0 && backSize.height > 0) {
        back->setScaleX(825.0f / backSize.width);
        back->setScaleY(432.0f / backSize.height);
    }
    vexelLib::LayoutUtil::createSprite(contentNode, "music_select_option_left.png",
                                       engine::Vec2(-411, 0), engine::Vec2(1, 0.5f), 0);
    vexelLib::LayoutUtil::createSprite(contentNode, "music_select_option_right.png",
                                       engine::Vec2(411, 0), engine::Vec2(0, 0.5f), 0);
    vexelLib::LayoutUtil::createSprite(contentNode, "music_select_option_top.png",
                                       engine::Vec2(0, 216), engine::Vec2(0.5f, 1), 0);
    vexelLib::LayoutUtil::createSprite(contentNode, "music_select_option_under.png",
                                       engine::Vec2(0, -216), engine::Vec2(0.5f, 0), 0);

    container = engine::Node::create();
    scrollView = engine::ScrollView::create(engine::Size(VIEW_WIDTH, VIEW_HEIGHT), container);
    if (!container || !scrollView) return false;
    scrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
    scrollView->setPosition(-VIEW_WIDTH * 0.5f, -VIEW_HEIGHT * 0.5f);
    scrollView->setContentSize(engine::Size(CONTAINER_WIDTH, CONTAINER_HEIGHT));
    contentNode->addChild(scrollView, 0);

    // Pairs each table with the member list it fills. The toggles are only created here;
    // createGroup places them later, in the same order as the table rows.
    const struct {
        const ToggleTable& table;
        Toggles& toggles;
    } groups[] = {{categoryTable(), categoryToggles},
                  {levelTable(), levelToggles},
                  {stateTable(), stateToggles},
                  {rankTable(), rankToggles}};
    for (const auto& group : groups) {
        for (const ToggleRow& row : group.table) {
            vexelLib::ToggleButton* toggle = createToggle(row.onImage, row.offImage, false);
            if (!toggle) return false;
            group.toggles.emplace_back(toggle, row.condition);
            toggleById[row.condition->id] = toggle;
        }
    }
    // The level table ends with 13, so back() is that toggle. It is only hidden: it stays in the
    // list and keeps its place in the layout.
    if (GlobalVariables::getInstance()->getRequiredVersion() < LEVEL_13_REQUIRED_VERSION)
        levelToggles.back().first->setVisible(false);

    closeButton = vexelLib::Button::create("music_select_timing_close.png", "", true);
    if (closeButton) {
        closeButton->setPosition(410, 210);
        closeButton->setOnTouchEnd([this] {
            // Applied before closing, so a close callback already finds the new filter in place.
            apply();
            close(false);
        });
        contentNode->addChild(closeButton);
    }

    // y is a cursor that moves down from the top of the container. createGroup takes it by
    // reference, so the order of the calls below is the order on screen.
    float y = CONTAINER_HEIGHT - 50.0f;
    resetButton = vexelLib::Button::create("music_select_filter_reset.png", "", true);
    if (resetButton) {
        resetButton->setPosition(700, y);
        resetButton->setOnTouchEnd([this] { _reset(); });
        container->addChild(resetButton);
    }

    // With no toggles this draws just the title and the line and moves y past them.
    createGroup("music_select_filter_keyword_title.png", {}, 0, y);
    y -= 10.0f;

    // The box is centred on y. createGroup leaves 20 below the line's own spacing and the step
    // above adds 10, which makes room for the 29.5 of its upper half.
    const engine::Size boxSize(600, 59);
    keywordBox = engine::EditBox::create(
        boxSize, engine::Scale9Sprite::createWithSpriteFrameName(
                     "music_select_filter_keyword_box.png", engine::Rect(20, 10, 66, 39)));
    if (keywordBox) {
        keywordBox->setAnchorPoint(engine::Vec2(0, 0.5f));
        keywordBox->setPosition(0, y);
        keywordBox->setPlaceHolder(PLACEHOLDER);
        keywordBox->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
        keywordBox->setTextHorizontalAlignment(engine::TextHAlignment::LEFT);
        keywordBox->setReturnType(engine::EditBox::KeyboardReturnType::DONE);
        keywordBox->setFontSize(30);
        keywordBox->setPlaceholderFontSize(30);
        keywordBox->setText(savedKeyword);
        container->addChild(keywordBox, 1000);
    }
    y -= boxSize.height;

    // Six categories at five per row take two rows, thirteen levels at seven per row take 7 and 6,
    // six states take 5 and 1, and six ranks fill a single row.
    createGroup("music_select_filter_category_title.png", categoryToggles, 5, y);
    createGroup("music_select_filter_level_title.png", levelToggles, 7, y);
    createGroup("music_select_filter_state_title.png", stateToggles, 5, y);
    createGroup("music_select_filter_rank_title.png", rankToggles, 6, y);

    // Matches by condition id, so it has to come after the toggles are created. Null groups, null
    // conditions and ids without a toggle are skipped.
    for (const std::shared_ptr<FilterConditions>& group :
         GlobalVariables::getInstance()->musicFilterConditions) {
        if (!group) continue;
        for (const std::shared_ptr<FilterCondition>& condition : group->conditions) {
            if (!condition) continue;
            if (vexelLib::ToggleButton* toggle = getToggle(condition->id)) toggle->setActive(true);
        }
    }

    scrollView->setOnScroll([this](engine::ScrollView*) { _updateTouchable(); });
    // The content is laid out downwards from CONTAINER_HEIGHT, so the view starts at the minimum
    // offset to show the top.
    scrollView->setContentOffset(scrollView->minContainerOffset(), false);
    // Sets the locks once by hand, so they are right before the player scrolls.
    _updateTouchable();
    return true;
}

vexelLib::ToggleButton* MusicFilterLayer::createToggle(const std::string& onImage,
                                                       const std::string& offImage, bool active) {
    vexelLib::ToggleButton* toggle = vexelLib::ToggleButton::create(onImage, offImage, active);
    if (toggle) container->addChild(toggle);
    return toggle;
}

void MusicFilterLayer::createGroup(const std::string& titleImage, const Toggles& toggles,
                                   int perRow, float& y) {
    engine::Sprite* title = vexelLib::LayoutUtil::createSprite(
        container, titleImage, engine::Vec2(0, y), engine::Vec2(0, 1), 0);
    y -= title->getContentSize().height + 10.0f;

    engine::Sprite* line = vexelLib::LayoutUtil::createSprite(
        container, "music_select_filter_line.png", engine::Vec2(0, y), engine::Vec2(0, 1), 0);
    // Aliased sampling keeps the line from blurring when it is stretched to the container's width
    // below.
    if (engine::Texture2D* texture = line->getTexture()) texture->setAliasTexParameters();
    const float lineWidth = line->getContentSize().width;
    if (lineWidth > 0) line->setScaleX(container->getContentSize().width / lineWidth);
    y -= line->getContentSize().height + 10.0f;

    float x = 0.0f;
    const size_t count = toggles.size();
    for (size_t k = 1; k <= count; ++k) {
        vexelLib::ToggleButton* toggle = toggles[k - 1].first;
        const engine::Size size = toggle->getContentSize();
        // A toggle is positioned by its centre, so half its size is added to the left edge. One
        // 100 wide at x = 0 is centred at 50, and the next starts at 120.
        toggle->setPosition(x + size.width * 0.5f, y - size.height * 0.5f);
        x += size.width + 20.0f;
        // The perRow test comes before the remainder, so 0 means no wrapping and never divides by
        // zero.
        const bool rowFull = k > 1 && perRow > 0 && k % static_cast<size_t>(perRow) == 0;
        // A last toggle that also fills its row moves y down just once. For 13 toggles at 7 per
        // row, y drops at k = 7 and k = 13, each time by the height of that row's last toggle.
        if (rowFull || k == count) {
            y -= size.height + 10.0f;
            x = 0.0f;
        }
    }
    y -= 20.0f;
}

void MusicFilterLayer::open(bool animated) {
    scrollView->setContentOffset(scrollView->minContainerOffset(), false);
    vexelLib::PopupBase::open(animated);
}

void MusicFilterLayer::close(bool animated) {
    if (keywordBox) keywordBox->closeKeyboard();
    if (onClose) {
        // Calls a copy, so the callback can replace or clear onClose without destroying the
        // function that is running.
        CloseCallback callback = onClose;
        callback(animated);
    }
    vexelLib::PopupBase::close(animated);
}

void MusicFilterLayer::apply() {
    // There are always four groups, in the order category, level, state, rank, even if some are
    // empty.
    std::vector<std::shared_ptr<FilterConditions>> groups{
        groupOf(categoryToggles), groupOf(levelToggles), groupOf(stateToggles),
        groupOf(rankToggles)};
    savedKeyword = keywordBox ? keywordBox->getText() : std::string();
    const std::string keyword = TextNormalizer::convert(savedKeyword);
    GlobalVariables::getInstance()->musicFilterConditions = std::move(groups);
    MasterMusicKeyword::getInstance()->search(keyword);
}

// Clears the toggles and the keyword but leaves the global conditions alone; the active filter
// changes when apply runs.
void MusicFilterLayer::_reset() {
    for (const Toggles* toggles : {&categoryToggles, &levelToggles, &stateToggles, &rankToggles})
        for (const auto& entry : *toggles) entry.first->setActive(false);
    savedKeyword.clear();
    if (keywordBox) keywordBox->setText("");
}

vexelLib::ToggleButton* MusicFilterLayer::getToggle(int conditionId) const {
    auto found = toggleById.find(conditionId);
    return found == toggleById.end() ? nullptr : found->second;
}

// Keeps buttons scrolled out of the window from taking taps. Only a button's position is tested,
// so one cut by the edge stays usable while that point is inside.
void MusicFilterLayer::_updateTouchable() {
    const engine::Rect window(engine::Vec2(), scrollView->getViewSize());
    auto inWindow = [&](engine::Node* node) {
        // The position is in container coordinates, which shift with scrolling, so it goes through
        // world space into the scroll view's fixed space, where the window starts at the origin.
        const engine::Vec2 world = container->convertToWorldSpace(node->getPosition());
        return window.containsPoint(scrollView->convertToNodeSpace(world));
    };
    for (const Toggles* toggles : {&categoryToggles, &levelToggles, &stateToggles, &rankToggles})
        for (const auto& entry : *toggles)
            entry.first->getButton()->setLockTouch(!inWindow(entry.first));
    if (resetButton) resetButton->setLockTouch(!inWindow(resetButton));
}

}  // namespace murex
