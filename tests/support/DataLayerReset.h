#pragma once

// The data layer's process-wide state, dropped as a new process would not have it. Every
// fixture calls these, so that a new singleton of the data layer is added here once.

#include "data/CourseUtils.h"
#include "data/DataManager.h"
#include "data/GlobalVariables.h"
#include "data/SpecialUtils.h"
#include "data/UnknownUtils.h"
#include "data/UnlockManager.h"
#include "data/UserData.h"
#include "data/tables/MasterCourse.h"
#include "data/tables/MasterMusic.h"
#include "data/tables/MasterMusicKeyword.h"
#include "data/tables/MasterNote.h"
#include "data/tables/MasterNotification.h"
#include "data/tables/MasterSpecial.h"
#include "data/tables/MasterUnknown.h"
#include "data/tables/MasterUnlock.h"
#include "data/tables/PrivateCourseScore.h"
#include "data/tables/PrivateFavoriteMusic.h"
#include "data/tables/PrivateKVS.h"
#include "data/tables/PrivateMusicHash.h"
#include "data/tables/PrivateScore.h"

namespace testsupport {

// The player's side: the player database's tables and the values of the running session.
inline void dropPlayerLayer() {
    murex::UnlockManager::purgeForTest();
    murex::PrivateScore::resetForTest();
    murex::PrivateCourseScore::resetForTest();
    murex::PrivateFavoriteMusic::resetForTest();
    murex::PrivateMusicHash::resetForTest();
    murex::PrivateKVS::resetForTest();
    murex::GlobalVariables::resetForTest();
    murex::CourseUtils::clear();
    murex::SpecialUtils::resetForTest();
    murex::UnknownUtils::resetForTest();
}

// The master database's tables and the database connections.
inline void dropMasterLayer() {
    murex::MasterCourse::resetForTest();
    murex::MasterMusic::resetForTest();
    murex::MasterMusicKeyword::resetForTest();
    murex::MasterNote::resetForTest();
    murex::MasterNotification::resetForTest();
    murex::MasterSpecial::resetForTest();
    murex::MasterUnknown::resetForTest();
    murex::MasterUnlock::resetForTest();
    vexelLib::DataManager::resetInstancesForTest();
}

// The whole data layer.
inline void dropDataLayer() {
    dropPlayerLayer();
    dropMasterLayer();
}

}  // namespace testsupport
