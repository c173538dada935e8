/*
 * Keeps settings and counters as integers under text keys. The float and bool setters convert
 * their value and end in the int setValue(), which skips unchanged values; the getters with a
 * default compare the record's id with the key, to tell a stored 0 from a missing row. Earned
 * coins wait in a row of their own until creditPendingCoin() moves them to the balance. convert()
 * depends on the old version still being stored when it runs.
 */
#include "data/tables/PrivateKVS.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/Saturating.h"
#include "data/WriteThrough.h"

namespace murex {

namespace {

// Thousandths as the product in single precision, truncated toward zero.
int toThousandths(float value) {
    const float product = value * 1000.0f;
    // Tested first: NaN fails both range tests below, and casting it to int is undefined.
    if (std::isnan(product)) return 0;
    // The bound is 2 to the power 31, which a float holds exactly, unlike INT_MAX; casting a
    // product this large would be undefined.
    if (product >= 2147483648.0f) return INT_MAX;
    if (product <= -2147483648.0f) return INT_MIN;
    // 1.2345 gives 1234 and -1.2345 gives -1234.
    return static_cast<int>(product);
}

}  // namespace

PrivateKVS::PrivateKVS() : PlayerTable(TABLE_NAME, "id", CREATE_STATEMENT) {}

void PrivateKVS::setValue(const std::string& key, int value) {
    KVSData record = get(key);
    // The id test matters for 0: a missing key also reads as 0, and without the test a first 0
    // would never get its row.
    if (record.id == key && record.value == value) return;
    record.id = key;
    record.value = value;
    writeThrough(*this, record);
}

void PrivateKVS::setValue(const std::string& key, float value) {
    setValue(key, toThousandths(value));
}

// 1 and 0 are ints, so this reaches the int overload and not itself.
void PrivateKVS::setValue(const std::string& key, bool value) { setValue(key, value ? 1 : 0); }

int PrivateKVS::getValue(const std::string& key, int defaultValue) {
    const KVSData record = get(key);
    if (record.id == key) return record.value;
    setValue(key, defaultValue);
    return defaultValue;
}

float PrivateKVS::getValue(const std::string& key, float defaultValue) {
    const KVSData record = get(key);
    if (record.id == key) return static_cast<float>(record.value) / 1000.0f;
    setValue(key, defaultValue);
    // The caller gets the default unrounded, while later reads give the stored form: 1.2345 now,
    // 1.234 afterwards.
    return defaultValue;
}

bool PrivateKVS::getValue(const std::string& key, bool defaultValue) {
    const KVSData record = get(key);
    if (record.id == key) return record.value > 0;
    setValue(key, defaultValue);
    return defaultValue;
}

int PrivateKVS::_storedValue(const std::string& key) { return get(key).value; }

int PrivateKVS::getVersion() { return _storedValue(VERSION_KEY); }
void PrivateKVS::setVersion(int version) { setValue(VERSION_KEY, version); }

int PrivateKVS::getCoin() { return _storedValue(COIN_KEY); }
void PrivateKVS::setCoin(int coin) { setValue(COIN_KEY, std::clamp(coin, 0, MAX_COIN)); }
void PrivateKVS::addCoin(int amount) {
    // In 64 bits: a large credit on top of the stored coins must not wrap before the clamp.
    const long long sum = static_cast<long long>(getCoin()) + amount;
    // With 99990 coins, adding 20 stores 99999; a negative amount larger than the balance stores
    // 0.
    setValue(COIN_KEY, static_cast<int>(std::clamp<long long>(sum, 0, MAX_COIN)));
}

// A negative stored value counts as nothing waiting, so a credit cannot take coins away.
int PrivateKVS::getPendingCoin() { return std::max(0, _storedValue(PENDING_COIN_KEY)); }
void PrivateKVS::addPendingCoin(int amount) {
    // Leaves no row behind when there is nothing to add.
    if (amount == 0) return;
    const long long sum = static_cast<long long>(getPendingCoin()) + amount;
    // The top is INT_MAX here; MAX_COIN applies only when the coins are credited.
    setValue(PENDING_COIN_KEY, static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX)));
}
int PrivateKVS::creditPendingCoin() {
    const int pending = getPendingCoin();
    if (pending == 0) return 0;
    // Both rows or neither: a cut between them would credit twice or lose the coins.
    vexelLib::DataManager& data = getDataManager();
    // When this gives false the credit below still runs, but neither commit nor rollback is called
    // here.
    const bool inTransaction = data.beginTransaction();
    addCoin(pending);
    // Nothing waits: the row goes, as before any coins were earned.
    KVSData none;
    none.id = PENDING_COIN_KEY;
    // Puts a record with value 0 in the cache, so getPendingCoin() reads 0 at once; the DELETE is
    // plain SQL on the database and does not go through the cache.
    insertCache(none);
    data.executeQuery(std::string("DELETE FROM kvs WHERE id = ") +
                      vexelLib::DataManager::toSqlText(PENDING_COIN_KEY));
    if (inTransaction && !data.commit()) data.rollback();
    // The whole pending amount, even if the clamp cut it: 50 pending on 99980 coins returns 50 but
    // raises the balance by 19.
    return pending;
}

bool PrivateKVS::isConverted() { return _storedValue(CONVERTED_KEY) > 0; }
void PrivateKVS::converted() { setValue(CONVERTED_KEY, 1); }

int PrivateKVS::getRunningSpecialId() {
    const KVSData record = get(RUNNING_SPECIAL_ID_KEY);
    if (record.id == RUNNING_SPECIAL_ID_KEY && record.value > 0) return record.value;
    setValue(RUNNING_SPECIAL_ID_KEY, 1);
    return 1;
}
void PrivateKVS::setRunningSpecialId(int id) { setValue(RUNNING_SPECIAL_ID_KEY, id); }
void PrivateKVS::incrementRunningSpecialId() {
    // The getter turns a missing row into 1 first, so the first increment stores 2.
    setValue(RUNNING_SPECIAL_ID_KEY, saturatingAdd(getRunningSpecialId(), 1));
}

int PrivateKVS::getSpecialPoint() { return _storedValue(SPECIAL_POINT_KEY); }
void PrivateKVS::setSpecialPoint(int point) { setValue(SPECIAL_POINT_KEY, point); }
void PrivateKVS::incrementSpecialPoint() {
    // A missing row reads as 0 here, so the first increment stores 1.
    setValue(SPECIAL_POINT_KEY, saturatingAdd(getSpecialPoint(), 1));
}
void PrivateKVS::resetSpecialPoint() { setValue(SPECIAL_POINT_KEY, 0); }

int PrivateKVS::getBgmOffsetTime() { return getValue(BGM_OFFSET_TIME_KEY, 10); }
void PrivateKVS::setBgmOffsetTime(int milliseconds) { setValue(BGM_OFFSET_TIME_KEY, milliseconds); }

// The f suffix selects the float overload; 4.0 is stored as 4000.
float PrivateKVS::getHiSpeed() { return getValue(HI_SPEED_KEY, 4.0f); }
void PrivateKVS::setHiSpeed(float speed) { setValue(HI_SPEED_KEY, speed); }
bool PrivateKVS::getAutoPlay() { return getValue(AUTO_PLAY_KEY, false); }
void PrivateKVS::setAutoPlay(bool on) { setValue(AUTO_PLAY_KEY, on); }
float PrivateKVS::getSeVolume() { return getValue(SE_VOLUME_KEY, 0.7f); }
void PrivateKVS::setSeVolume(float volume) { setValue(SE_VOLUME_KEY, volume); }
float PrivateKVS::getBgmVolume() { return getValue(BGM_VOLUME_KEY, 1.0f); }
void PrivateKVS::setBgmVolume(float volume) { setValue(BGM_VOLUME_KEY, volume); }
bool PrivateKVS::getMirror() { return getValue(MIRROR_KEY, false); }
void PrivateKVS::setMirror(bool on) { setValue(MIRROR_KEY, on); }
bool PrivateKVS::getHard() { return getValue(HARD_KEY, false); }
void PrivateKVS::setHard(bool on) { setValue(HARD_KEY, on); }
bool PrivateKVS::isFastSlow() { return getValue(FAST_SLOW_KEY, false); }
void PrivateKVS::setFastSlow(bool on) { setValue(FAST_SLOW_KEY, on); }
// The first read stores 1, and the flag stays set until finishTutorial() stores 0.
bool PrivateKVS::isTutorial() { return getValue(TUTORIAL_KEY, true); }
void PrivateKVS::finishTutorial() { setValue(TUTORIAL_KEY, false); }
bool PrivateKVS::isShowSns() { return getValue(SHOW_SNS, true); }
void PrivateKVS::shownSns() { setValue(SHOW_SNS, false); }
bool PrivateKVS::getShowQuestionnaire() { return getValue(SHOW_QUESTIONNAIRE_HASH_KEY, false); }
void PrivateKVS::setShowQuestionnaire(bool shown) { setValue(SHOW_QUESTIONNAIRE_HASH_KEY, shown); }
bool PrivateKVS::isFirstTwitter() { return getValue(FIRST_TWITTER_KEY, true); }
void PrivateKVS::setFirstTwitter() { setValue(FIRST_TWITTER_KEY, false); }

void PrivateKVS::convert() {
    // A missing version reads as 0 and so is converted too. Until a version above the limit is
    // stored, each call overwrites the millisecond offset from the legacy key, dropping any change
    // made since.
    if (getVersion() > LAST_LEGACY_OFFSET_VERSION) return;
    // Without a legacy row this stores 1, which becomes 10 ms, the same as the default in
    // getBgmOffsetTime(); a legacy 5 becomes 50 ms.
    const int legacy = getValue(LEGACY_BGM_OFFSET_TIME_KEY, 1);
    setValue(BGM_OFFSET_TIME_KEY, saturatingMultiply(legacy, 10));
}

}  // namespace murex
