#pragma once

#include <string>

namespace engine {
class UserDefault;
}

namespace murex {

// Device-level flags, kept in the engine's preference store (not in the player database,
// so a save-data restore leaves them alone). The key texts must never change: stored
// values stay readable across versions.
extern const char* const LANGUAGE_KEY;
extern const char* const AD_COUNT_KEY;
extern const char* const READ_NOTIFICATION_KEY;
extern const char* const DB_OPEN_FAILED_COUNT_KEY;
extern const char* const TUTORIAL_KEY;
extern const char* const SHOW_SNS;
extern const char* const FIRST_TWITTER_KEY;

// The singleton is created on first use and never deleted; it does not own the store.
// Main thread only.
class UserData {
public:
    static UserData* getInstance();

    void setJapanese();
    void setEnglish();
    bool isEnglish() const;
    // No language chosen yet and the device does not report Japanese.
    bool isRequiredLanguageSetting() const;

    int getAdCount() const;
    void incrementAdCount();
    // Stores min(counter + add, max).
    void addAdCount(int add, int max);
    void resetAdCount();

    int getReadNotificationId() const;
    void setReadNotificationId(int id);

    // Consecutive starts at which the player database failed its check with a backup
    // present; above 1 the database is restored from the backup.
    bool isDBRestoreRequired() const;
    void incrementDBOpenFailedCount();
    void resetDBOpenFailedCount();

    bool isTutorial() const;
    void finishTutorial();
    bool isShowSns() const;
    void shownSns();
    bool isFirstTwitter() const;
    void setFirstTwitter();

    // The store writes through on every set; this writes it all once more.
    void flush();

private:
    UserData();
    void _setValue(const std::string& key, int value);
    void _setValue(const std::string& key, float value);
    void _setValue(const std::string& key, bool value);
    void _setValue(const std::string& key, const std::string& value);
    int _getValue(const std::string& key, int defaultValue) const;
    float _getValue(const std::string& key, float defaultValue) const;
    bool _getValue(const std::string& key, bool defaultValue) const;
    std::string _getValue(const std::string& key, const std::string& defaultValue) const;

    static UserData* _instance;
    engine::UserDefault* _store;
};

}  // namespace murex
