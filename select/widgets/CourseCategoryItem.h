#pragma once

#include "data/types/CourseCategoryData.h"
#include "library/CreateFunc.h"
#include "platform/engine/nodes/Node.h"

namespace engine {
class Sprite;
}

namespace murex {

// One card of the course category carousel: a category's picture placed by its position
// on the carousel's band (0 the left edge, 0.5 the centre, 1 the right edge), largest and
// opaque in the centre, half size and half transparent at the edges. Its opacity cascades
// to the picture. The data is not owned: the carousel owns the categories and outlives its
// cards. Made by create() (self-releasing); main thread only.
class CourseCategoryItem : public engine::Node, public CreateFunc<CourseCategoryItem> {
public:
    using CreateFunc<CourseCategoryItem>::create;

    static constexpr float BAND_WIDTH = 440.0f;
    static constexpr const char* DEFAULT_IMAGE = "music_select_category_version_1.png";

    bool init() override;

    // Stores both and shows the category's picture; null keeps the picture shown.
    void setData(CourseCategoryData* category, int index);
    // Null until setData gave one.
    CourseCategoryData* getData() const { return data; }

    // Moves the card to p on the band: x = p x 440 - 220, scale 1 - |p - 0.5|, opacity of
    // that scale (0 to 255, rounded down).
    void updateProgress(float p);
    // Plain accessors: setProgress does not move the card.
    float getProgress() const { return progress; }
    void setProgress(float p) { progress = p; }
    int getDataIndex() const { return dataIndex; }
    void setDataIndex(int index) { dataIndex = index; }

    engine::Sprite* getSprite() const { return sprite; }

private:
    engine::Sprite* sprite = nullptr;
    CourseCategoryData* data = nullptr;
    int dataIndex = 0;
    float progress = 0.0f;
};

}  // namespace murex
