#pragma once

#include "select/list/MusicSelectListFixedItem.h"

namespace murex {

// The selected course in the middle of the course list: name and sub-name, the player's
// course record on the info panel, play or secret on the decide button. While enabled the
// selection music loops. Deciding an unlocked course starts a fresh run at its first song;
// a locked one opens its unlock conditions and changes nothing. Main thread only.
class MusicSelectCourseListFixedItem : public MusicSelectListFixedItem {
public:
    static constexpr float HEIGHT = 128.0f;
    static constexpr const char* SELECT_BGM = "SystemSound/Bgm/music_select.ogg";

    static MusicSelectCourseListFixedItem* create(MusicSelectDecideButton* decideButton,
                                                  MusicListInfo* infoPanel);
    bool init(MusicSelectDecideButton* decideButton, MusicListInfo* infoPanel) override;

    void enable() override;
    void disable() override;
    float getHeight() const override { return HEIGHT; }
    void setData(std::shared_ptr<MusicSelectListData> entry) override;
    void decide() override;

    void refresh();
    void showSecretUnlockCondition();
};

}  // namespace murex
