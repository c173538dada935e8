#pragma once

#include <deque>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "library/Utility.h"

namespace vexelLib {

// One table of one database, held whole in memory: the records in insertion order and an
// index from primary key to position (the integer itself for an integer key). Filled at
// construction, never reloaded; reads after that come from memory.
// A table read whole (every row of the fill read) knows that a key it lacks has no row: a
// miss then costs no read. Otherwise (a failed fill, or after cacheClear) a miss of get()
// reads the one row and caches it, and a key whose read found no row is remembered as
// missing, so asking again costs no read, until insertCache of a record of that key (what
// every writer does), createCache or cacheClear. Either way a miss caches the record of an
// empty row under that record's own key (0 or ""), and a row put into the database behind
// the table's back is not seen.
// The table does not own the data manager, which must outlive it (the accessors keep
// every manager alive for the run). Main thread only.
//
// Record needs: a constructor from a DataRow, a default constructor, getPrimaryKey();
// an integer-keyed record may also have int getPrimaryKeyValue() (else the key text is
// read as a decimal number).
// Key: int (key text in decimal) or std::string (used unchanged).
// Writers follow the write-through step: copy = get(key); change it; insertCache(copy);
// getDataManager().insertOrUpdate(getTableName(), copy.toString()).
template <class Record, class Key>
class DaoBase {
public:
    // Records keep their addresses while the table appends (a deque), so references from
    // find() and records() and the pointers of share() stay valid until cacheClear or
    // createCache; shared records outlive even those.
    using Records = std::deque<Record>;

    DaoBase(DataManager& dataManager, const std::string& tableName,
            const std::string& keyColumnName)
        : tableName(tableName),
          keyColumnName(keyColumnName),
          dataManager(dataManager),
          cachedRecords(std::make_shared<Records>()) {
        createCache();
    }

    // Empties the cache and reads the whole table again in one pass; a failing read leaves
    // what it read so far (nothing when the table is missing), and misses read rows again.
    void createCache() {
        cacheClear();
        readWhole = dataManager.forEachRow(tableName, [this](const DataRow& row) {
            Record record(row);
            _insert(std::move(record));
        });
    }

    // Empties the cache; records shared before stay as they were with their holders.
    void cacheClear() {
        cacheIndex.clear();
        if (cachedRecords.use_count() > 1)
            cachedRecords = std::make_shared<Records>();
        else
            cachedRecords->clear();
        missingKeys.clear();
        readWhole = false;
    }

    // Replaces the cached record of the same key in place, or appends a copy.
    void insertCache(const Record& record) { _insert(Record(record)); }

    // Null when not cached. The pointer is valid until cacheClear or createCache.
    const Record* getFromCache(const Key& key) const {
        auto found = cacheIndex.find(key);
        if (found == cacheIndex.end()) return nullptr;
        return &(*cachedRecords)[found->second];
    }

    // The cached record, without a copy (valid as getFromCache's). A miss reads the row
    // unless the key is known to have none (an empty row then), caches the record built
    // from it under that record's own key, and returns that.
    const Record& find(const Key& key) {
        if (const Record* cached = getFromCache(key)) return *cached;
        const bool known = readWhole || missingKeys.count(key) != 0;
        const DataRow row = known ? DataRow() : dataManager.get(tableName, key, keyColumnName);
        const bool none = row.empty();
        const size_t at = _insert(Record(row));
        if (none && !readWhole) missingKeys.insert(key);
        return (*cachedRecords)[at];
    }

    // A copy of find(key).
    Record get(const Key& key) { return find(key); }

    // A copy of every cached record, in cache order.
    std::vector<Record> getAll() const {
        return std::vector<Record>(cachedRecords->begin(), cachedRecords->end());
    }
    // Every cached record in cache order, in place (valid as getFromCache's pointers).
    const Records& records() const { return *cachedRecords; }
    // A cached record (one of records() or find()) shared with its holder: it stays alive
    // and unchanged by a later cacheClear or createCache, though an insertCache of its key
    // before those changes it in place.
    std::shared_ptr<const Record> share(const Record& cached) const {
        return std::shared_ptr<const Record>(cachedRecords, &cached);
    }

    // Whether the last fill read every row, so that a key the cache lacks has none.
    bool isReadWhole() const { return readWhole; }

    DataManager& getDataManager() const { return dataManager; }
#ifdef GAME_TEST_BUILD
    // Test builds only: every later miss reads the database again, as before any miss and
    // as if the fill had not read the whole table.
    void forgetMissingKeysForTest() {
        missingKeys.clear();
        readWhole = false;
    }
#endif
    const std::string& getTableName() const { return tableName; }
    const std::string& getKeyColumnName() const { return keyColumnName; }

protected:
    template <class R, class = void>
    struct HasKeyValue : std::false_type {};
    template <class R>
    struct HasKeyValue<R, std::void_t<decltype(std::declval<const R&>().getPrimaryKeyValue())>>
        : std::true_type {};

    static Key _keyOf(const Record& record) {
        if constexpr (std::is_same_v<Key, std::string>) {
            return record.getPrimaryKey();
        } else if constexpr (HasKeyValue<Record>::value) {
            return record.getPrimaryKeyValue();
        } else {
            return Utility::toInt(record.getPrimaryKey());
        }
    }

    // The record's place once cached.
    size_t _insert(Record&& record) {
        Key key = _keyOf(record);
        if (!missingKeys.empty()) missingKeys.erase(key);
        auto found = cacheIndex.find(key);
        if (found != cacheIndex.end()) {
            (*cachedRecords)[found->second] = std::move(record);
            return found->second;
        }
        const size_t at = cachedRecords->size();
        cacheIndex.emplace(std::move(key), at);
        cachedRecords->push_back(std::move(record));
        return at;
    }

    std::string tableName;
    std::string keyColumnName;
    DataManager& dataManager;
    std::unordered_map<Key, size_t> cacheIndex;
    std::shared_ptr<Records> cachedRecords;
    // Keys whose read found no row (and not cached under them since); unused while the
    // table was read whole.
    std::unordered_set<Key> missingKeys;
    bool readWhole = false;
};

}  // namespace vexelLib
