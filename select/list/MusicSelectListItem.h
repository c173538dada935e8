#pragma once

#include <memory>
#include <string>

#include "platform/engine/nodes/Node.h"
#include "select/entries/MusicSelectListData.h"

namespace vexelLib {
class CustomLabel;
}

namespace murex {

// One plain row of the circular list: a frame and a title label, 51 units high, its
// position the bottom-left corner. Rows are made by the list, kept as its children and
// reused for other entries; the entry is shared with the list. Main thread only.
class MusicSelectListItem : public engine::Node {
public:
    static constexpr float HEIGHT = 51.0f;
    static constexpr float TEXT_MAX_WIDTH = 550.0f;

    bool init() override;
    virtual void setData(int index, std::shared_ptr<MusicSelectListData> entry);
    // Sets the text and shrinks the label to at most 550 units wide.
    void setText(const std::string& text);

    engine::Vec2 getTopPosition() const { return getPosition() + engine::Vec2(0, HEIGHT); }
    engine::Vec2 getBottomPosition() const { return getPosition(); }
    float getHeight() const { return HEIGHT; }
    int getIndex() const { return index; }
    const std::shared_ptr<MusicSelectListData>& getData() const { return data; }
    vexelLib::CustomLabel* getLabel() const { return label; }

protected:
    vexelLib::CustomLabel* label = nullptr;
    int index = 0;
    std::shared_ptr<MusicSelectListData> data;
};

}  // namespace murex
