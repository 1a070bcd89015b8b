#pragma once
// The settings store: bool, int and string values under text keys, kept in memory and written
// to one file on flush. A flush writes the whole store to a new file and renames it over the old
// one, so a crash at any moment leaves either the old or the new complete file.
#include <map>
#include <string>

namespace eng {

class UserDefault {
public:
    static UserDefault& getInstance();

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

    // Writes the store if anything changed since the last flush; false when writing failed.
    bool flush();

    // Points the store at a file and loads it (tests and the writable-folder set-up use this).
    // A file that does not parse loads as empty; it is first renamed aside (".corrupt") and logged.
    void setFilePath(const std::string& path);
    const std::string& getFilePath() const { return path_; }

private:
    UserDefault() = default;
    void load();

    enum class Kind { Bool, Int, String };
    struct Entry {
        Kind kind;
        std::string text;  // ints and bools are kept in their text form
    };
    std::map<std::string, Entry> values_;
    std::string path_;
    bool dirty_ = false;
};

}  // namespace eng
