/*
 * Reads and writes the device flags through one preference store, each under its own fixed key.
 * Public calls go to the typed _getValue and _setValue overloads, which pass key and value
 * straight to the store, so nothing is cached here. A missing key is not an error: each getter
 * supplies the value that stands for a device with nothing recorded yet.
 */
#include "data/UserData.h"

#include <algorithm>

#include "data/Saturating.h"
#include "platform/engine/base/Device.h"
#include "platform/engine/files/UserDefault.h"

namespace murex {

const char* const LANGUAGE_KEY = "jigorkl;dp42jsjaa";
const char* const AD_COUNT_KEY = "jfjjfidjfaheuahdjafye";
const char* const READ_NOTIFICATION_KEY = "jf9843podjki983nkdfsnklds";
const char* const DB_OPEN_FAILED_COUNT_KEY = "jivofay982";
const char* const TUTORIAL_KEY = "fjdaowjeifadvdnka;thei";
const char* const SHOW_SNS = "fdjk574980phjfdhu9q3rew";
const char* const FIRST_TWITTER_KEY = "21943781jfkd;q";

namespace {
// These numbers are what is stored, so renumbering them changes the meaning of a saved choice. 0
// is also the default for a missing key and must not become a language.
const int LANGUAGE_NONE = 0;
const int LANGUAGE_JAPANESE = 1;
const int LANGUAGE_ENGLISH = 2;
const int AD_COUNT_DEFAULT = 2;
}  // namespace

UserData* UserData::_instance = nullptr;

UserData* UserData::getInstance() {
    if (_instance == nullptr) _instance = new UserData();
    return _instance;
}

UserData::UserData() : _store(engine::UserDefault::getInstance()) {}

// The value's type picks the overload and with it the store's setter. Pass text as std::string: a
// string literal would convert to bool and land in the bool overload.
void UserData::_setValue(const std::string& key, int value) { _store->setInt(key, value); }
void UserData::_setValue(const std::string& key, float value) { _store->setFloat(key, value); }
void UserData::_setValue(const std::string& key, bool value) { _store->setBool(key, value); }
void UserData::_setValue(const std::string& key, const std::string& value) {
    _store->setString(key, value);
}
int UserData::_getValue(const std::string& key, int defaultValue) const {
    return _store->getInt(key, defaultValue);
}
float UserData::_getValue(const std::string& key, float defaultValue) const {
    return _store->getFloat(key, defaultValue);
}
bool UserData::_getValue(const std::string& key, bool defaultValue) const {
    return _store->getBool(key, defaultValue);
}
std::string UserData::_getValue(const std::string& key, const std::string& defaultValue) const {
    return _store->getString(key, defaultValue);
}

void UserData::setJapanese() { _setValue(LANGUAGE_KEY, LANGUAGE_JAPANESE); }
void UserData::setEnglish() { _setValue(LANGUAGE_KEY, LANGUAGE_ENGLISH); }
bool UserData::isEnglish() const {
    return _getValue(LANGUAGE_KEY, LANGUAGE_NONE) == LANGUAGE_ENGLISH;
}
bool UserData::isRequiredLanguageSetting() const {
    return _getValue(LANGUAGE_KEY, LANGUAGE_NONE) == LANGUAGE_NONE && !engine::Device::isJapanese();
}

// Counts from 2 until the first write: a first incrementAdCount() stores 3, while after
// resetAdCount() the next one stores 1.
int UserData::getAdCount() const { return _getValue(AD_COUNT_KEY, AD_COUNT_DEFAULT); }
void UserData::incrementAdCount() { _setValue(AD_COUNT_KEY, saturatingAdd(getAdCount(), 1)); }
// max also pulls down a counter already above it: counter 9, add 0, max 6 stores 6.
void UserData::addAdCount(int add, int max) {
    _setValue(AD_COUNT_KEY, std::min(saturatingAdd(getAdCount(), add), max));
}
void UserData::resetAdCount() { _setValue(AD_COUNT_KEY, 0); }

int UserData::getReadNotificationId() const { return _getValue(READ_NOTIFICATION_KEY, 0); }
void UserData::setReadNotificationId(int id) { _setValue(READ_NOTIFICATION_KEY, id); }

bool UserData::isDBRestoreRequired() const { return _getValue(DB_OPEN_FAILED_COUNT_KEY, 0) > 1; }
void UserData::incrementDBOpenFailedCount() {
    _setValue(DB_OPEN_FAILED_COUNT_KEY, saturatingAdd(_getValue(DB_OPEN_FAILED_COUNT_KEY, 0), 1));
}
void UserData::resetDBOpenFailedCount() { _setValue(DB_OPEN_FAILED_COUNT_KEY, 0); }

// The three flags from here on start true and are only written false, so each change is one-way.
bool UserData::isTutorial() const { return _getValue(TUTORIAL_KEY, true); }
void UserData::finishTutorial() { _setValue(TUTORIAL_KEY, false); }
bool UserData::isShowSns() const { return _getValue(SHOW_SNS, true); }
void UserData::shownSns() { _setValue(SHOW_SNS, false); }
bool UserData::isFirstTwitter() const { return _getValue(FIRST_TWITTER_KEY, true); }
void UserData::setFirstTwitter() { _setValue(FIRST_TWITTER_KEY, false); }

void UserData::flush() { _store->flush(); }

}  // namespace murex
