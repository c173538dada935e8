#pragma once

#include "library/CreateFunc.h"
#include "library/PopupBase.h"

namespace engine {
class Sprite;
}
namespace vexelLib {
class CustomLabel;
}

namespace murex {

// Lists up to three unlock conditions of a locked chart or course, each with its text
// (verbatim, in the language of the records) and a satisfied or not-satisfied mark. The
// opener calls setNoteId, then open(true); the close button closes and removes it. Built
// per use. Main thread only.
class MusicSelectSecretUnlockConditionPopup
    : public vexelLib::PopupBase,
      public CreateFunc<MusicSelectSecretUnlockConditionPopup> {
public:
    using CreateFunc<MusicSelectSecretUnlockConditionPopup>::create;
    static constexpr int ROWS = 3;
    static constexpr float LABEL_MAX_WIDTH = 520.0f;
    static constexpr float LABEL_SCALE = 0.6f;

    bool init();
    // Asks the unlock rules for the target's conditions and whether each holds now.
    void setNoteId(int id);

    vexelLib::CustomLabel* conditionLabels[ROWS] = {};
    engine::Sprite* satisfiedMarks[ROWS] = {};
    engine::Sprite* unsatisfiedMarks[ROWS] = {};
    vexelLib::CustomLabel* titleLabel = nullptr;

private:
    void _placeRows(const float* ys);
};

}  // namespace murex
