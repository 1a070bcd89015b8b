/*
 * Turns file names into POSIX paths and does the reading, writing and folder work behind them. A
 * relative name is tried against the ordered search paths, and a hit is remembered until the list
 * changes or purgeCachedEntries() runs, so the search paths must be set before packaged names can
 * be found. Whole-file reads go through pathFor() and then readWhole(), which enforces the byte
 * limit. Writes end in writeBytesToFile(), which fills a temporary file and renames it over the
 * target. The remembered look-ups are plain members without a lock, so calls must not overlap
 * between threads.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Config.h"
#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

// An empty path stays empty: callers use "" for "not found", and adding a slash would turn that
// into the root folder.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path) {
    // stat follows symbolic links, so a link to a regular file counts as one; a dangling link
    // fails here.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Works on the text alone: "save.dat" gives ".", "/save.dat" gives "/", and "/a/save.dat" gives
// "/a".
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write() may take fewer bytes than asked or be interrupted by a signal, so this advances by what
// was taken and repeats until nothing is left. On false, errno still holds the cause and part of
// the data may already be in the file.
bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads a regular file of at most maxBytes into out; false (with a log line) otherwise.
template <typename Buffer>
bool readWhole(const std::string& path, std::size_t maxBytes, Buffer& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        logWarning("FileUtils: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        logWarning("FileUtils: %s is not a regular file", path.c_str());
        ::close(fd);
        return false;
    }
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        logWarning("FileUtils: %s is %lld bytes, over the %zu-byte limit", path.c_str(),
                   static_cast<long long>(st.st_size), maxBytes);
        ::close(fd);
        return false;
    }
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    bool ok = true;
    // Read until end of file rather than trusting the size alone: the file may change meanwhile.
    for (;;) {
        // A full buffer does not prove the end of the file. With a 10-byte file and a limit of
        // 100, the first read fills all 10 bytes, the buffer grows to min(100, 4106) = 100, the
        // next read returns 0, and the final resize cuts it back to 10.
        if (got == out.size()) {
            // At the limit the buffer may not grow, so one probe byte tells a file of exactly
            // maxBytes, which is accepted, from one that has grown past it.
            if (out.size() >= maxBytes) {
                char probe;
                const ssize_t more = ::read(fd, &probe, 1);
                if (more > 0) {
                    logWarning("FileUtils: %s grew over the %zu-byte limit", path.c_str(), maxBytes);
                    ok = false;
                }
                break;
            }
            out.resize(std::min(maxBytes, out.size() + 4096));
        }
        const ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            logWarning("FileUtils: reading %s failed: %s", path.c_str(), std::strerror(errno));
            ok = false;
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!ok) {
        // A failed read hands back nothing rather than the part that did arrive.
        out.clear();
        return false;
    }
    out.resize(got);
    return true;
}

// A rename changes the folder, not the file, so making it last through a power loss takes an fsync
// on the folder's own descriptor.
bool syncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string lowercase(std::string text) {
    // The cast to unsigned char matters: tolower() is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

const std::string& FileUtils::getExecutableFolder() {
    // Worked out on the first call and kept. If the link to the running program cannot be read,
    // the working folder at that moment stands in for it.
    if (executableFolder_.empty()) {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        executableFolder_ = ec ? withSlash(fs::current_path(ec).string()) : withSlash(exe.parent_path().string());
    }
    return executableFolder_;
}

std::string FileUtils::resolveSearchPath(const std::string& path) {
    if (isAbsolutePath(path)) return withSlash(path);
    // Against the executable's folder; when that names no folder, against its parents (at most
    // kSearchPathClimb levels), so "../../Resources" finds the repository's Resources/ both from
    // build/bin/ and from build/<preset>/bin/. Normalised lexically so ".." reads as what it names.
    const fs::path exeFolder = fs::path(getExecutableFolder()).parent_path();  // drop the slash
    fs::path base = exeFolder;
    // Example with "../../Resources": from /r/build/bin the first try is already /r/Resources.
    // From /r/build/x/bin the first try is /r/build/Resources; if that is no folder, base climbs
    // to /r/build/x and the second try is /r/Resources.
    for (int up = 0; up <= kSearchPathClimb; ++up) {
        const std::string candidate = withSlash((base / path).lexically_normal().string());
        if (isDirectory(candidate)) return candidate;
        // Stops at the root, whose parent is itself; climbing further would only repeat the same
        // candidate.
        if (!base.has_parent_path() || base.parent_path() == base) break;
        base = base.parent_path();
    }
    // No candidate exists, so the unclimbed path is returned. It still enters the search list, and
    // names under it are found if the folder appears later.
    return withSlash((exeFolder / path).lexically_normal().string());
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths) searchPaths_.push_back(resolveSearchPath(p));
    // Remembered paths came from the old list and could now point to the wrong folder, so they are
    // dropped after each change.
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string resolved = resolveSearchPath(path);
    // A path already in the list keeps its place, even when front is true.
    if (std::find(searchPaths_.begin(), searchPaths_.end(), resolved) != searchPaths_.end()) return;
    if (front)
        searchPaths_.insert(searchPaths_.begin(), resolved);
    else
        searchPaths_.push_back(resolved);
    purgeCachedEntries();
}

void FileUtils::purgeCachedEntries() {
    fullPathCache_.clear();
    // Clearing this too means a name that is still missing is logged once more after a purge.
    reportedMissing_.clear();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) {
    if (filename.empty()) return "";
    if (isAbsolutePath(filename)) {
        if (isRegularFile(filename) || isDirectory(filename)) return filename;
    } else {
        const auto cached = fullPathCache_.find(filename);
        // A remembered hit is returned without looking at the disk, so a file deleted or shadowed
        // since then shows only after a purge. Misses are not remembered as results: the folders
        // are searched again on each call.
        if (cached != fullPathCache_.end()) return cached->second;
        for (const auto& dir : searchPaths_) {
            const std::string candidate = dir + filename;
            if (isRegularFile(candidate) || isDirectory(candidate)) {
                fullPathCache_.emplace(filename, candidate);
                return candidate;
            }
        }
    }
    // insert() reports true only for a name not yet in the set, which limits the warning to the
    // first miss.
    if (reportedMissing_.insert(filename).second)
        logWarning("FileUtils: file not found: %s", filename.c_str());
    return "";
}

// An absolute path passes through unchecked, so the reader's own open() reports why it fails. A
// relative name that is not found gives "", which the readers treat as a failed read.
std::string FileUtils::pathFor(const std::string& filename) {
    if (isAbsolutePath(filename)) return filename;
    return fullPathForFilename(filename);
}

bool FileUtils::isFileExist(const std::string& filename) {
    if (filename.empty()) return false;
    if (isAbsolutePath(filename)) return isRegularFile(filename);
    // Asks the disk each time, bypassing the remembered look-ups, and logs nothing on a miss.
    // Unlike fullPathForFilename(), it does not accept a folder.
    for (const auto& dir : searchPaths_)
        if (isRegularFile(dir + filename)) return true;
    return false;
}

bool FileUtils::isDirectoryExist(const std::string& path) {
    if (path.empty()) return false;
    if (isAbsolutePath(path)) return isDirectory(path);
    for (const auto& dir : searchPaths_)
        if (isDirectory(dir + path)) return true;
    return false;
}

bool FileUtils::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // The folder's presence decides the result, not ec, so a folder that already existed or was
    // made meanwhile by another process counts as success.
    if (isDirectory(path)) return true;
    logWarning("FileUtils: cannot create folder %s: %s", path.c_str(), ec.message().c_str());
    return false;
}

bool FileUtils::removeDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    // When path is no folder, the result is true only if nothing has that name. symlink_status
    // does not follow links, so a dangling link still counts as something there.
    if (!isDirectory(path)) return !fs::exists(fs::symlink_status(path, ec));
    fs::remove_all(path, ec);
    if (ec) logWarning("FileUtils: cannot remove folder %s: %s", path.c_str(), ec.message().c_str());
    return !isDirectory(path);
}

bool FileUtils::removeFile(const std::string& path) {
    // A file that is already gone counts as removed, so repeated calls succeed.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    logWarning("FileUtils: cannot remove %s: %s", path.c_str(), std::strerror(errno));
    return false;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    logWarning("FileUtils: cannot rename %s to %s: %s", from.c_str(), to.c_str(), std::strerror(errno));
    return false;
}

std::vector<std::string> FileUtils::listFiles(const std::string& dirPath) {
    std::vector<std::string> out;
    const std::string dir = withSlash(isAbsolutePath(dirPath) ? dirPath : fullPathForFilename(dirPath));
    // A relative folder that was not found arrives here as "", because withSlash() leaves an empty
    // path alone.
    if (dir.empty() || !isDirectory(dir)) return out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = dir + it->path().filename().string();
        if (it->is_directory(ec)) entry += '/';
        out.push_back(std::move(entry));
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::string FileUtils::getStringFromFile(const std::string& filename, std::size_t maxBytes, bool* ok) {
    std::string out;
    const std::string path = pathFor(filename);
    const bool read = !path.empty() && readWhole(path, maxBytes, out);
    if (ok) *ok = read;
    return out;
}

Bytes FileUtils::getDataFromFile(const std::string& filename, std::size_t maxBytes, bool* ok) {
    Bytes out;
    const std::string path = pathFor(filename);
    const bool read = !path.empty() && readWhole(path, maxBytes, out);
    if (ok) *ok = read;
    return out;
}

Bytes FileUtils::getFileHead(const std::string& filename, std::size_t bytes) {
    Bytes out;
    const std::string path = pathFor(filename);
    if (path.empty()) return out;
    // Non-blocking, and regular files only: a name that is a pipe or a device must not hang the reader.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        logWarning("FileUtils: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        logWarning("FileUtils: %s is not a regular file", path.c_str());
        ::close(fd);
        return out;
    }
    // The whole requested size is allocated up front, whatever the file's length, so callers
    // should ask for a header-sized amount.
    out.resize(bytes);
    std::size_t got = 0;
    while (got < bytes) {
        const ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + got, bytes - got);
        if (n < 0 && errno == EINTR) continue;
        // End of file and a read error both end the loop, and the bytes read so far are returned;
        // callers must check the size they get.
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(got);
    return out;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) {
    return writeBytesToFile(data.data(), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const Bytes& data, const std::string& fullPath) {
    return writeBytesToFile(data.data(), data.size(), fullPath);
}

bool FileUtils::writeBytesToFile(const void* data, std::size_t size, const std::string& fullPath, bool durable) {
    if (fullPath.empty()) return false;
    // The temporary file sits beside the target because rename() replaces a file atomically only
    // within one file system. O_TRUNC below discards what an interrupted earlier write may have
    // left under this name.
    const std::string temp = fullPath + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logError("FileUtils: cannot write %s: %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    // For durable writes the data must reach the disk before the rename; otherwise a power loss
    // could leave the new name pointing to incomplete content.
    const bool written = writeAll(fd, data, size) && (!durable || ::fsync(fd) == 0);
    // close() may overwrite errno, so the cause of a failed write or fsync is saved first. If only
    // close() failed, the log takes the fresh errno instead.
    const int savedErrno = errno;
    // close() can report a delayed write error, so its result is also checked before the old file
    // is replaced.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        logError("FileUtils: writing %s failed: %s", temp.c_str(), std::strerror(written ? errno : savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), fullPath.c_str()) != 0) {
        logError("FileUtils: cannot replace %s: %s", fullPath.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (durable) syncFolder(folderOf(fullPath));
    return true;
}

bool FileUtils::syncFileAndFolder(const std::string& fullPath) {
    bool ok = true;
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    // Both the file and its folder are attempted even if the first fails; the result is true only
    // when both were synced.
    if (fd < 0 || ::fsync(fd) != 0) ok = false;
    if (fd >= 0) ::close(fd);
    if (!syncFolder(folderOf(fullPath))) ok = false;
    if (!ok) logWarning("FileUtils: cannot sync %s: %s", fullPath.c_str(), std::strerror(errno));
    return ok;
}

namespace {
// A folder named relative to the working folder, made absolute now: file reads resolve relative
// names through the search paths, so a relative writable folder would be written in one place and
// looked for in another (the store then reads as missing and is set aside as corrupt).
std::string absoluteFolder(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        logWarning("FileUtils: cannot make the writable folder %s absolute: %s", path.c_str(), error.message().c_str());
        return withSlash(path);
    }
    // Normalising is lexical, so "./data/../save" under /w becomes "/w/save/" without the folder
    // having to exist.
    return withSlash(absolute.lexically_normal().string());
}
}  // namespace

void FileUtils::setWritablePath(const std::string& path) { writablePathOverride_ = path.empty() ? "" : absoluteFolder(path); }

std::string FileUtils::getWritablePath() {
    // Evaluated afresh on each call, so a changed environment takes effect at once. The first
    // usable source wins; with only HOME=/home/u set, the result is /home/u/.local/share/ plus the
    // lowercased application name and a slash.
    std::string path = writablePathOverride_;
    if (path.empty()) {
        const char* explicitDir = std::getenv("HM_WRITABLE_DIR");
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        const std::string folderName = lowercase(Config::APP_NAME);
        if (explicitDir && *explicitDir)
            path = absoluteFolder(explicitDir);
        else if (xdg && xdg[0] == '/')  // a relative XDG_DATA_HOME is invalid and ignored
            path = withSlash(xdg) + folderName + "/";
        else if (home && home[0] == '/')
            path = withSlash(home) + ".local/share/" + folderName + "/";
        else
            path = "/tmp/" + folderName + "-" + std::to_string(::getuid()) + "/";
    }
    // A failure to create the folder is only logged; the path is returned anyway, and the caller
    // notices when its write fails.
    if (!isDirectory(path)) createDirectory(path);
    return path;
}

}  // namespace eng
