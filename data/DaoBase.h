#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/DataManager.h"
#include "library/Utility.h"

namespace vexelLib {

// One table of one database, held whole in memory: the records in insertion order and an
// index from primary-key text to position. Filled at construction, never reloaded; reads
// after that come from memory, and a miss of get() reads the one row and caches it. A key
// whose read found no row is remembered as missing, so asking again costs no read, until
// insertCache of a record of that key (what every writer does), createCache or cacheClear;
// a row put into the database behind the table's back after that is not seen.
// The table does not own the data manager, which must outlive it (the accessors keep
// every manager alive for the run). Main thread only.
//
// Record needs: a constructor from a DataRow, a default constructor, getPrimaryKey().
// Key: int (key text in decimal) or std::string (used unchanged).
// Writers follow the write-through step: copy = get(key); change it; insertCache(copy);
// getDataManager().insertOrUpdate(getTableName(), copy.toString()).
template <class Record, class Key>
class DaoBase {
public:
    DaoBase(DataManager& dataManager, const std::string& tableName,
            const std::string& keyColumnName)
        : tableName(tableName),
          keyColumnName(keyColumnName),
          dataManager(dataManager),
          cachedRecords(std::make_shared<std::vector<Record>>()) {
        createCache();
    }

    // Empties the cache and reads the whole table again; a failing read leaves it empty.
    void createCache() {
        cacheClear();
        for (const DataRow& row : dataManager.getAll(tableName)) insertCache(Record(row));
    }

    void cacheClear() {
        cacheIndex.clear();
        cachedRecords->clear();
        missingKeys.clear();
    }

    // Replaces the cached record of the same key in place, or appends a copy.
    void insertCache(const Record& record) {
        const std::string key = record.getPrimaryKey();
        missingKeys.erase(key);
        auto found = cacheIndex.find(key);
        if (found != cacheIndex.end()) {
            (*cachedRecords)[static_cast<size_t>(found->second)] = record;
            return;
        }
        cacheIndex.emplace(key, static_cast<int>(cachedRecords->size()));
        cachedRecords->push_back(record);
    }

    // Null when not cached. The pointer is valid until the next insertCache that appends.
    const Record* getFromCache(const Key& key) const {
        auto found = cacheIndex.find(_keyText(key));
        if (found == cacheIndex.end()) return nullptr;
        return &(*cachedRecords)[static_cast<size_t>(found->second)];
    }

    // A copy. A miss reads the row (an empty row when there is none), caches the record
    // built from it under that record's own key, and returns it; a key known to be missing
    // gives the record of an empty row without a read.
    Record get(const Key& key) {
        if (const Record* cached = getFromCache(key)) return *cached;
        if (missingKeys.count(_keyText(key)) != 0) return Record(DataRow());
        const DataRow row = dataManager.get(tableName, key, keyColumnName);
        Record record(row);
        insertCache(record);
        if (row.empty()) missingKeys.insert(_keyText(key));
        return record;
    }

    // A copy of every cached record, in cache order.
    std::vector<Record> getAll() const { return *cachedRecords; }

    DataManager& getDataManager() const { return dataManager; }
#ifdef GAME_TEST_BUILD
    // Test builds only: every later miss reads the database again, as before any miss.
    void forgetMissingKeysForTest() { missingKeys.clear(); }
#endif
    const std::string& getTableName() const { return tableName; }
    const std::string& getKeyColumnName() const { return keyColumnName; }

protected:
    static std::string _keyText(int key) { return Utility::toString<int>(key); }
    static const std::string& _keyText(const std::string& key) { return key; }

    std::string tableName;
    std::string keyColumnName;
    DataManager& dataManager;
    std::unordered_map<std::string, int> cacheIndex;
    std::shared_ptr<std::vector<Record>> cachedRecords;
    // Keys whose read found no row (and not cached under them since).
    std::unordered_set<std::string> missingKeys;
};

}  // namespace vexelLib
