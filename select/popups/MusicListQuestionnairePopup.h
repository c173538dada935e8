#pragma once

#include "library/CreateFunc.h"
#include "library/PopupBase.h"

namespace vexelLib {
class Button;
}

namespace murex {

// Asks for feedback: the report button opens the feedback form, the write button the store
// page, the later button nothing; each then closes and removes the popup. No screen opens
// it today. Built per use. Main thread only.
class MusicListQuestionnairePopup : public vexelLib::PopupBase,
                                    public CreateFunc<MusicListQuestionnairePopup> {
public:
    using CreateFunc<MusicListQuestionnairePopup>::create;
    bool init();

    vexelLib::Button* reportButton = nullptr;
    vexelLib::Button* writeButton = nullptr;
    vexelLib::Button* laterButton = nullptr;
};

}  // namespace murex
