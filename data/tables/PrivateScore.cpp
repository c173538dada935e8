#include "data/tables/PrivateScore.h"

namespace murex {

PrivateScore* PrivateScore::instance = nullptr;

PrivateScore* PrivateScore::getInstance() {
    if (instance == nullptr) instance = new PrivateScore();
    return instance;
}

PrivateScore::PrivateScore()
    : vexelLib::DaoBase<ScoreData, int>(*vexelLib::DataManager::getPrivateDataManager(), TABLE_NAME,
                                        "note_id") {
    dataManager.executeQuery(CREATE_STATEMENT);
}

}  // namespace murex
