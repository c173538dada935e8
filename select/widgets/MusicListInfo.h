#pragma once

#include "data/records/CourseScoreData.h"
#include "data/records/ScoreData.h"
#include "library/CreateFunc.h"
#include "platform/engine/nodes/Node.h"

namespace engine {
class Sprite;
}
namespace vexelLib {
class CustomLabel;
}

namespace murex {

// The record panel beside the list: best score, combo, rank and clear type of a chart, or
// achievement and clear type of a course. Every part is made once in init and shown or
// hidden by setData. Owned by the scene graph. Main thread only.
class MusicListInfo : public engine::Node, public CreateFunc<MusicListInfo> {
public:
    using CreateFunc<MusicListInfo>::create;
    bool init() override;
    void setData(const ScoreData& score);
    // A state outside 1 to 5 (never played) hides the clear image and the achievement.
    void setData(const CourseScoreData& course);

    engine::Sprite* songBackground = nullptr;
    engine::Sprite* courseBackground = nullptr;
    engine::Sprite* rankImage = nullptr;
    engine::Sprite* clearImage = nullptr;
    vexelLib::CustomLabel* scoreLabel = nullptr;
    vexelLib::CustomLabel* comboLabel = nullptr;
    vexelLib::CustomLabel* achievementLabel = nullptr;
};

}  // namespace murex
