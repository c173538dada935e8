#pragma once

#include <memory>
#include <vector>

#include "data/records/MusicData.h"
#include "data/types/SortType.h"
#include "select/entries/MusicSelectListData.h"

namespace murex {

// The song list's orders. Names compare as byte strings (the stored UTF-8), a prefix first;
// no case, width or locale folding. Any type but Music and Artist orders by id. Stateless.
class SortUtils {
public:
    // Ties of Music and Artist are broken by id, so the order is fully determined; course
    // entries (no sort names) come first under those two.
    static void sort(SortType type, std::vector<std::shared_ptr<MusicSelectListData>>& entries);
    // The same keys without the id tie-break: records of equal names keep no defined order.
    static void sort(SortType type, std::vector<MusicData>& songs);
};

}  // namespace murex
