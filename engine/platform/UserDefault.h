#pragma once
// The settings store: bool, int and string values under text keys, kept in memory and written
// to one file on flush. A flush writes the whole store to a new file and renames it over the old
// one, so a crash at any moment leaves either the old or the new complete file.
#include <chrono>
#include <string>

#include "engine/platform/SettingsFileFormat.h"

namespace eng {

class UserDefault {
public:
    // The store's file in the writable folder, unless setFilePath names another.
    static constexpr const char* kFileName = "UserDefault.dat";
    // Flushes are made power-loss durable (fsync) at most this often by default; see sync().
    static constexpr double kDefaultDurableIntervalSeconds = 5.0;

    static UserDefault& getInstance();

    // Values of another kind are read through their text form ("12" reads as int 12; a bool is
    // "1" or "0"); a key that is absent gives the default.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteValueForKey(const std::string& key);
    // Removes every key (the in-process data wipe); the file changes on the next flush.
    void clear();

    // Writes the store if anything changed since the last flush; false when writing failed (the
    // changes stay pending and the next flush tries again). Cheap: no fsync, except that one flush
    // every durable interval is written durably.
    bool flush();
    // Flushes and makes the stored state survive a power loss (fsync of file and folder). The app
    // calls it when going to the background and before exiting.
    bool sync();
    // While a batch is open, flush() only records that a flush is due; closing the outermost batch
    // flushes once. A turn that saves a dozen counters then costs one file write, not twelve.
    class FlushBatch {
    public:
        FlushBatch() { ++UserDefault::getInstance().batchDepth_; }
        ~FlushBatch();
        FlushBatch(const FlushBatch&) = delete;
        FlushBatch& operator=(const FlushBatch&) = delete;
    };

    // Seconds between durable flushes (0: every flush is durable).
    void setDurableIntervalSeconds(double seconds) { durableInterval_ = seconds; }

    // Points the store at a file and loads it (tests and the writable-folder set-up use this).
    // A file that does not parse is renamed aside ("<file>.corrupt-<time>") and logged; the last
    // durable copy ("<file>.bak") is loaded instead when it is sound, else the store is empty.
    // Unflushed changes of the previous file are dropped.
    void setFilePath(const std::string& path);
    const std::string& getFilePath() const;

private:
    UserDefault() = default;
    void ensureLoaded() const;
    void load();
    bool loadFile(const std::string& path, bool setAsideWhenCorrupt);
    bool writeFile(bool durable);
    void set(const std::string& key, SettingsEntry::Kind kind, std::string text);
    const SettingsEntry* find(const std::string& key) const;

    SettingsMap values_;
    mutable std::string path_;
    mutable bool loaded_ = false;
    bool dirty_ = false;
    bool durablePending_ = false;  // flushed since the last durable write
    double durableInterval_ = kDefaultDurableIntervalSeconds;
    std::chrono::steady_clock::time_point lastDurable_{};
    bool everDurable_ = false;
    int batchDepth_ = 0;
    bool batchedFlushDue_ = false;
};

}  // namespace eng
