/*
 * Keeps settings in a map that is loaded on first access and written back whole. Setters only
 * alter the map and mark it dirty; flush() and sync() do the writing. Each durable write renews a
 * ".bak" file, which load() falls back to when the main file is damaged. An open FlushBatch
 * postpones flush() but not sync(). dirty_ means that memory is ahead of the file, durablePending_
 * that the file is ahead of its last durable state.
 */
#include "engine/platform/UserDefault.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

// A store is a few kilobytes; anything this large is not ours.
constexpr std::size_t kMaxStoreBytes = 32u * 1024 * 1024;

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Leading decimal digits, clamped to int (text without digits reads as 0, like atoi).
int parseInt(const std::string& text) {
    // strtoll saturates at its own limits, so the clamp holds for longer digit runs too:
    // "99999999999" gives INT_MAX.
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

std::string backupPath(const std::string& path) { return path + ".bak"; }

// Keeps the file just made durable reachable as "<file>.bak" (a hard link: no copy), so a power
// loss that tears a later, not yet durable file still leaves this state to load.
void refreshBackup(const std::string& path) {
    const std::string bak = backupPath(path);
    const std::string tmp = bak + ".tmp";
    ::unlink(tmp.c_str());
    // link() fails on an existing name, hence the temporary one; rename() then swaps it in, so the
    // older backup stays until the new one is ready. Later flushes rename a new file over the main
    // path, which leaves the linked content untouched.
    bool ok = ::link(path.c_str(), tmp.c_str()) == 0 && ::rename(tmp.c_str(), bak.c_str()) == 0;
    if (!ok) {
        // A file system without hard links: write a durable copy instead.
        ::unlink(tmp.c_str());
        bool read = false;
        const std::string data = FileUtils::getInstance().getStringFromFile(path, kMaxStoreBytes, &read);
        ok = read && FileUtils::getInstance().writeStringToFile(data, bak);
    }
    if (ok)
        FileUtils::getInstance().syncFileAndFolder(bak);
    else
        logWarning("UserDefault: cannot refresh the backup %s", bak.c_str());
}

}  // namespace

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    return instance;
}

const std::string& UserDefault::getFilePath() const {
    ensureLoaded();
    return path_;
}

void UserDefault::setFilePath(const std::string& path) {
    if (dirty_ && loaded_) logWarning("UserDefault: unflushed changes of %s dropped", path_.c_str());
    // An empty path makes load() pick the default file in the writable folder.
    path_ = path;
    load();
}

void UserDefault::ensureLoaded() const {
    // Loading on first use (not at creation) lets tests and the host choose the folder first.
    if (!loaded_) const_cast<UserDefault*>(this)->load();
}

void UserDefault::load() {
    if (path_.empty()) path_ = FileUtils::getInstance().getWritablePath() + kFileName;
    loaded_ = true;
    values_.clear();
    dirty_ = false;
    durablePending_ = false;
    // Makes the first write after a load durable, whatever the interval.
    everDurable_ = false;
    if (!exists(path_)) return;  // a first start: simply empty
    // Only the main file is set aside when corrupt; a corrupt backup is just logged and stays in
    // place.
    if (loadFile(path_, true)) return;
    if (exists(backupPath(path_)) && loadFile(backupPath(path_), false)) {
        logWarning("UserDefault: loaded the last durable copy %s", backupPath(path_).c_str());
        dirty_ = true;  // write a sound main file again on the next flush
    }
}

bool UserDefault::loadFile(const std::string& path, bool setAsideWhenCorrupt) {
    bool read = false;
    const std::string data = FileUtils::getInstance().getStringFromFile(path, kMaxStoreBytes, &read);
    std::string reason = read ? "" : "unreadable or too large";
    SettingsMap parsed;
    if (read && SettingsFileFormat::decode(data, parsed, reason)) {
        values_ = std::move(parsed);
        return true;
    }
    values_.clear();
    if (!setAsideWhenCorrupt) {
        logError("UserDefault: %s is corrupt (%s)", path.c_str(), reason.c_str());
        return false;
    }
    // Never overwrite a damaged store: keep it for inspection or repair.
    std::string aside = path + ".corrupt-" + std::to_string(static_cast<long long>(Clock::now()));
    // rename() would replace an existing file, so a taken name gets "-2", "-3" and so on until a
    // free one is found.
    for (int n = 2; exists(aside); ++n) aside = path + ".corrupt-" + std::to_string(Clock::now()) + "-" + std::to_string(n);
    const bool moved = ::rename(path.c_str(), aside.c_str()) == 0;
    logError("UserDefault: %s is corrupt (%s); %s%s; starting empty", path.c_str(), reason.c_str(),
             moved ? "set aside as " : "could not set it aside: ", moved ? aside.c_str() : std::strerror(errno));
    return false;
}

// The result points into the map: use it before the key is deleted or the map is cleared or
// reloaded.
const SettingsEntry* UserDefault::find(const std::string& key) const {
    ensureLoaded();
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const SettingsEntry* e = find(key);
    if (!e) return defaultValue;
    // Any other text is false rather than the default, so a stored integer 2 reads as false.
    return e->text == "1" || e->text == "true";
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const SettingsEntry* e = find(key);
    return e ? parseInt(e->text) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const SettingsEntry* e = find(key);
    return e ? e->text : defaultValue;
}

bool UserDefault::hasKey(const std::string& key) const { return find(key) != nullptr; }

void UserDefault::set(const std::string& key, SettingsEntry::Kind kind, std::string text) {
    ensureLoaded();
    const auto it = values_.find(key);
    // An unchanged value leaves the store clean, so it causes no write. The kind counts too: int 1
    // and bool true share the text "1" but differ in the file.
    if (it != values_.end() && it->second.kind == kind && it->second.text == text) return;
    values_[key] = SettingsEntry{kind, std::move(text)};
    dirty_ = true;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, SettingsEntry::Kind::Bool, value ? "1" : "0"); }

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, SettingsEntry::Kind::Int, std::to_string(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, SettingsEntry::Kind::String, value);
}

void UserDefault::deleteValueForKey(const std::string& key) {
    ensureLoaded();
    if (values_.erase(key)) dirty_ = true;
}

void UserDefault::clear() {
    ensureLoaded();
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

bool UserDefault::writeFile(bool durable) {
    const std::string data = SettingsFileFormat::encode(values_);
    if (!FileUtils::getInstance().writeBytesToFile(data.data(), data.size(), path_, durable)) {
        logError("UserDefault: flush of %s failed; changes kept in memory", path_.c_str());
        return false;
    }
    dirty_ = false;
    if (durable) {
        // Done only after a durable write; a backup linked to a plain one could be torn by the
        // same power loss.
        refreshBackup(path_);
        durablePending_ = false;
        everDurable_ = true;
        lastDurable_ = std::chrono::steady_clock::now();
    } else {
        durablePending_ = true;
    }
    return true;
}

UserDefault::FlushBatch::~FlushBatch() {
    UserDefault& store = UserDefault::getInstance();
    // The depth must drop before flush() runs, or flush() would only mark itself due again. With
    // two nested batches the inner close goes from 2 to 1 and writes nothing. The result of this
    // flush is not reported; after a failure the store stays dirty.
    if (--store.batchDepth_ == 0 && store.batchedFlushDue_) {
        store.batchedFlushDue_ = false;
        store.flush();
    }
}

bool UserDefault::flush() {
    ensureLoaded();
    if (!dirty_) return true;
    if (batchDepth_ > 0) {
        // True here means postponed, not written.
        batchedFlushDue_ = true;
        return true;
    }
    const auto now = std::chrono::steady_clock::now();
    // With an interval of 5 and a durable write at 0 s, a flush at 3 s is plain and one at 6 s is
    // durable. The steady clock keeps this right when the wall clock is changed.
    const bool durable = !everDurable_ || std::chrono::duration<double>(now - lastDurable_).count() >= durableInterval_;
    return writeFile(durable);
}

bool UserDefault::sync() {
    ensureLoaded();
    // Writes even while a batch is open; closing the batch then finds the store clean unless
    // something changed again.
    if (dirty_) return writeFile(true);
    if (!durablePending_) return true;
    // The content is already in the file, so syncing it is enough and nothing is encoded again. On
    // failure durablePending_ stays set and the next sync() retries.
    if (!FileUtils::getInstance().syncFileAndFolder(path_)) return false;
    refreshBackup(path_);
    durablePending_ = false;
    everDurable_ = true;
    lastDurable_ = std::chrono::steady_clock::now();
    return true;
}

}  // namespace eng
