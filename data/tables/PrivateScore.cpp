/*
 * Binds the chart results to the player data manager, keyed by "note_id", and creates the table
 * when missing.
 */
#include "data/tables/PrivateScore.h"

namespace murex {

PrivateScore::PrivateScore()
    : vexelLib::DaoBase<ScoreData, int>(*vexelLib::DataManager::getPrivateDataManager(), TABLE_NAME,
                                        "note_id") {
    dataManager.executeQuery(CREATE_STATEMENT);
}

}  // namespace murex
