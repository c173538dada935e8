#pragma once

#include "select/list/MusicSelectListItem.h"

namespace murex {

// A song row: the title, or seven question marks for a hidden song still locked; grey for
// the song that triggers a hidden song's unlock, else the pickup, chaos or normal colour.
class MusicSelectMusicListItem : public MusicSelectListItem {
public:
    static MusicSelectMusicListItem* create();
    void setData(int index, std::shared_ptr<MusicSelectListData> entry) override;
};

}  // namespace murex
