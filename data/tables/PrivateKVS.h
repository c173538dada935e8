#pragma once

#include <string>

#include "data/PlayerTable.h"
#include "data/records/KVSData.h"

namespace murex {

// The player's settings and small counters: key and integer pairs in the table "kvs" of
// "data.db", so they travel with a save-data backup. Reals are stored as thousandths
// (single-precision product, truncated), flags as 1 or 0 and read as "above 0".
// Most getters write their default when the key has no row; getVersion, getCoin,
// getSpecialPoint and isConverted read 0 and write nothing. An unchanged value is not
// written again. The singleton is created on first use (cache filled, then the table
// created when missing) and never destroyed. Main thread only.
//
// Decisions: a real whose thousandths do not fit in 32 bits (or NaN) is stored clamped
// (NaN as 0); counters and sums saturate at the 32-bit limits instead of wrapping.
class PrivateKVS : public PlayerTable<PrivateKVS, KVSData, std::string> {
public:
    static constexpr const char* TABLE_NAME = "kvs";
    static constexpr const char* CREATE_STATEMENT =
        "CREATE TABLE IF NOT EXISTS kvs("
        "id TEXT PRIMARY KEY,"
        "value INTEGER)";

    static constexpr const char* VERSION_KEY = "version";
    static constexpr const char* COIN_KEY = "coin";
    static constexpr const char* PENDING_COIN_KEY = "pending_coin";
    static constexpr const char* CONVERTED_KEY = "converted";
    static constexpr const char* RUNNING_SPECIAL_ID_KEY = "running_special_id";
    static constexpr const char* SPECIAL_POINT_KEY = "special_point";
    static constexpr const char* BGM_OFFSET_TIME_KEY = "bgm_offset_time_ms";
    // Tens of milliseconds, as versions up to 222 kept the offset; read only by convert().
    static constexpr const char* LEGACY_BGM_OFFSET_TIME_KEY = "bgm_offset_time";
    static constexpr const char* HI_SPEED_KEY = "hi_speed";
    static constexpr const char* AUTO_PLAY_KEY = "auto";
    static constexpr const char* SE_VOLUME_KEY = "se_volume";
    static constexpr const char* BGM_VOLUME_KEY = "bgm_volume";
    static constexpr const char* MIRROR_KEY = "mirror";
    static constexpr const char* HARD_KEY = "hard";
    static constexpr const char* FAST_SLOW_KEY = "fast_slow";
    static constexpr const char* TUTORIAL_KEY = "tutorial";
    static constexpr const char* SHOW_SNS = "sns";
    static constexpr const char* SHOW_QUESTIONNAIRE_HASH_KEY = "questionnaire";
    static constexpr const char* FIRST_TWITTER_KEY = "first_twitter";

    static constexpr int MAX_COIN = 99999;
    // Stored versions up to this one kept the offset in tens of milliseconds.
    static constexpr int LAST_LEGACY_OFFSET_VERSION = 222;

    void setValue(const std::string& key, int value);
    void setValue(const std::string& key, float value);
    void setValue(const std::string& key, bool value);
    // The stored value; a key without a row gets the default written and returns it.
    int getValue(const std::string& key, int defaultValue);
    float getValue(const std::string& key, float defaultValue);
    bool getValue(const std::string& key, bool defaultValue);

    int getVersion();
    void setVersion(int version);

    // Coins stay within 0 to MAX_COIN; a credit beyond the top is lost.
    int getCoin();
    void setCoin(int coin);
    void addCoin(int amount);

    // Coins of shown results that song selection has not credited yet. They are stored the
    // moment a result shows them, so a run cut off before the player leaves the result
    // keeps them; the credit moves them onto the coins in one transaction, exactly once.
    int getPendingCoin();
    void addPendingCoin(int amount);
    // Adds the pending coins to the coins and removes their row; gives the amount credited.
    int creditPendingCoin();

    bool isConverted();
    void converted();

    // At least 1: a missing or non-positive value is rewritten as 1.
    int getRunningSpecialId();
    void setRunningSpecialId(int id);
    void incrementRunningSpecialId();

    int getSpecialPoint();
    void setSpecialPoint(int point);
    void incrementSpecialPoint();
    void resetSpecialPoint();

    int getBgmOffsetTime();  // milliseconds, default 10
    void setBgmOffsetTime(int milliseconds);

    float getHiSpeed();  // default 4.0
    void setHiSpeed(float speed);
    bool getAutoPlay();
    void setAutoPlay(bool on);
    // Volumes 0 to 1 (the option screen keeps them in range); defaults 0.7 and 1.0.
    float getSeVolume();
    void setSeVolume(float volume);
    float getBgmVolume();
    void setBgmVolume(float volume);
    bool getMirror();
    void setMirror(bool on);
    bool getHard();
    void setHard(bool on);
    bool isFastSlow();
    void setFastSlow(bool on);
    bool isTutorial();  // default true
    void finishTutorial();
    bool isShowSns();  // default true
    void shownSns();
    bool getShowQuestionnaire();
    void setShowQuestionnaire(bool shown);
    bool isFirstTwitter();  // default true
    // Stores 0: the first share to X has been made.
    void setFirstTwitter();

    // Up to version 222 the offset was kept in tens of milliseconds: rewrites it in
    // milliseconds. Run before the current version code is stored.
    void convert();

private:
    friend class TableSingleton<PrivateKVS>;
    PrivateKVS();
    // The stored value, 0 when the key has no row; writes nothing.
    int _storedValue(const std::string& key);
};

}  // namespace murex
