/*
 * Fills a song row by letting the base row take the entry, then setting the title and a colour by
 * the first matching rule: unlock trigger, pickup, chaos, normal.
 */
#include "select/list/MusicSelectMusicListItem.h"

#include "data/UnknownUtils.h"
#include "library/CreateFunc.h"
#include "library/CustomLabel.h"

namespace murex {

MusicSelectMusicListItem* MusicSelectMusicListItem::create() {
    return vexelLib::autoreleasedIfInit(new (std::nothrow) MusicSelectMusicListItem(),
                                        [](MusicSelectMusicListItem* row) { return row->init(); });
}

void MusicSelectMusicListItem::setData(int newIndex, std::shared_ptr<MusicSelectListData> entry) {
    // The entry is moved away here, so the code below must read data; with no data, text and
    // colour are left as they are.
    MusicSelectListItem::setData(newIndex, std::move(entry));
    if (!data) return;
    setText(data->isUnknown() ? "???????" : data->getTitle());
    using ColorType = vexelLib::CustomLabel::ColorType;
    if (UnknownUtils::isUnlockTriggerMusic(data->getId()))
        label->setColorMode(ColorType::GrayScale);
    else if (data->isPickup())
        label->setColorMode(ColorType::Pickup);
    else if (data->isChaos())
        label->setColorMode(ColorType::Chaos);
    else
        label->setColorMode(ColorType::Normal);
}

}  // namespace murex
