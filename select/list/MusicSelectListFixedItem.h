#pragma once

#include <memory>
#include <string>

#include "platform/engine/nodes/Node.h"
#include "select/entries/MusicSelectListData.h"

namespace vexelLib {
class CustomLabel;
}

namespace murex {

class MusicListInfo;
class MusicSelectDecideButton;

// The enlarged panel of the circular list: the selected entry, shown at a fixed place
// while the rows scroll past it. A child of the list; the decide button and the info panel
// are the scene's (not owned). Subclasses make the three labels and say how tall they are.
// Main thread only.
class MusicSelectListFixedItem : public engine::Node {
public:
    static constexpr float TEXT_TAIL_MAX_WIDTH = 450.0f;
    static constexpr float FADE_DURATION = 0.5f;

    virtual bool init(MusicSelectDecideButton* decideButton, MusicListInfo* infoPanel);
    // Binds the decide button's tap to decide().
    virtual void enable();
    virtual void disable() {}
    // The panel is centred on its position.
    virtual engine::Vec2 getTopPosition() const {
        return getPosition() + engine::Vec2(0, getHeight() / 2);
    }
    virtual engine::Vec2 getBottomPosition() const {
        return getPosition() - engine::Vec2(0, getHeight() / 2);
    }
    virtual float getHeight() const = 0;
    virtual void setData(std::shared_ptr<MusicSelectListData> entry) { data = std::move(entry); }
    virtual void decide() {}

    // The first character of the title in the head label, the rest in the tail label (at
    // most 450 units wide), the subtitle below. Either may be empty: an empty artist shows
    // as empty, not as the previous entry's.
    void setText(const std::string& title, const std::string& subtitle);

    // Leaves song selection for the chosen chart: every touch listener and the scene's
    // update stop, the music and the preview go, and a 0.5 s fade leads to the download
    // screen when the chart's audio must be fetched, else to the play scene. The caller
    // has written the current selection first.
    static void gotoNextScene(int songId, int chartId);

    const std::shared_ptr<MusicSelectListData>& getData() const { return data; }
    vexelLib::CustomLabel* getTitleHeadLabel() const { return titleHeadLabel; }
    vexelLib::CustomLabel* getTitleTailLabel() const { return titleTailLabel; }
    vexelLib::CustomLabel* getSubTitleLabel() const { return subTitleLabel; }
    MusicSelectDecideButton* getDecideButton() const { return decideButton; }
    MusicListInfo* getInfoPanel() const { return infoPanel; }

protected:
    using engine::Node::init;

    std::shared_ptr<MusicSelectListData> data;
    vexelLib::CustomLabel* titleHeadLabel = nullptr;
    vexelLib::CustomLabel* titleTailLabel = nullptr;
    vexelLib::CustomLabel* subTitleLabel = nullptr;
    MusicSelectDecideButton* decideButton = nullptr;
    MusicListInfo* infoPanel = nullptr;
};

}  // namespace murex
