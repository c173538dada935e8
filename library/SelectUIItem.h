#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/nodes/Node.h"

namespace vexelLib {

// The caller's entry type for the carousel: derive from it. The carousel never looks
// inside; it only hands shared pointers around.
class SelectUIData {
public:
    virtual ~SelectUIData() = default;
};

// One slot of the carousel's track, placed by its progress (0 the left end, 0.5 the centre,
// 1 the right end). The base draws nothing: a derived item draws its entry in setData.
// Items belong to the carousel's clipper (the scene graph keeps them); the item shares
// ownership of its entry. Main thread only.
class SelectUIItem : public engine::Node {
public:
    // Self-releasing, opacity cascading on.
    static SelectUIItem* create();

    // Turns on opacity cascading; true.
    bool init() override;

    // Stores the entry and its index in the carousel's list.
    virtual void setData(std::shared_ptr<SelectUIData> entry, int32_t index);
    virtual float getProgress() const { return progress; }
    // Stores the value only; updateProgress also places the item.
    virtual void setProgress(float value) { progress = value; }
    virtual int32_t getDataIndex() const { return dataIndex; }
    virtual void setDataIndex(int32_t index) { dataIndex = index; }

    // Stores p and places the item: x = 440 p - 220 (y kept), scale s = 1 - |p - 0.5|,
    // opacity 255 s truncated.
    void updateProgress(float p);

    const std::shared_ptr<SelectUIData>& getData() const { return data; }

protected:
    std::shared_ptr<SelectUIData> data;
    float progress = 0.0f;
    int32_t dataIndex = 0;
};

}  // namespace vexelLib
