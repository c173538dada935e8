#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/types/TextId.h"

namespace murex {

// The fixed texts of the game's own dialogs and buttons, in Japanese and English (UTF-8).
// The table is built before main() and never changes; read on the main thread.
class MasterText {
public:
    // Per id: element 0 Japanese, element 1 English.
    static const std::map<TextId, std::vector<std::string>> textMap;

    // The text in the device's current language, asked anew on every call. An id outside
    // the table gives the empty text and leaves the table as it is.
    static std::string getText(TextId id);
};

}  // namespace murex
