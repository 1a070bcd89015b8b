#pragma once
// Files and folders: packaged files found through search paths, and the per-user writable folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

using Bytes = std::vector<std::uint8_t>;

// The one place that turns file names into paths, reads them and writes them.
// Every folder path it hands out ends with "/".
class FileUtils {
public:
    // Reads larger than this are refused unless the caller passes its own bound.
    static constexpr std::size_t kDefaultMaxFileBytes = 64u * 1024 * 1024;

    static FileUtils& getInstance();

    // How many parent folders of the executable's folder a relative search path may climb.
    static constexpr int kSearchPathClimb = 2;

    // Search paths. A relative one resolves against the executable's folder (or the nearest of
    // its parents where it names an existing folder), an absolute one is used as is. Packaged
    // names are looked up in each, in order.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of a packaged name: an absolute path that exists is returned as is; otherwise
    // the first search path holding it. "" when not found (logged once per name).
    std::string fullPathForFilename(const std::string& filename);
    // Forgets remembered look-ups (after files were added to a search path).
    void purgeCachedEntries();

    // Relative names are looked up through the search paths; absolute paths are used as is.
    bool isFileExist(const std::string& filename);
    bool isDirectoryExist(const std::string& path);
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

    // Creates the folder and its missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path);
    // Removes the folder and everything under it; true when it is gone afterwards.
    bool removeDirectory(const std::string& path);
    bool removeFile(const std::string& path);
    // Renames (moves) a file, replacing the target; both are full paths.
    bool renameFile(const std::string& from, const std::string& to);
    // Full paths of a folder's entries, sorted; folders end with "/". Empty when it is no folder.
    std::vector<std::string> listFiles(const std::string& dirPath);

    // Whole-file reads of a packaged name or a full path; empty when missing, unreadable or larger
    // than maxBytes (logged). `ok`, when given, tells an empty file from a failed read.
    std::string getStringFromFile(const std::string& filename, std::size_t maxBytes = kDefaultMaxFileBytes,
                                  bool* ok = nullptr);
    Bytes getDataFromFile(const std::string& filename, std::size_t maxBytes = kDefaultMaxFileBytes,
                          bool* ok = nullptr);
    // The first `bytes` bytes of a file (fewer when it is shorter), for reading a header without
    // the whole file; empty when it is missing or unreadable (logged).
    Bytes getFileHead(const std::string& filename, std::size_t bytes);

    // Writes a whole file through a temporary sibling renamed over the target, so a reader or a
    // crash of the process never sees half a file. Only `durable` writes also survive a power
    // loss (fsync of the data before the rename and of the folder after it; slow).
    bool writeStringToFile(const std::string& data, const std::string& fullPath);
    bool writeDataToFile(const Bytes& data, const std::string& fullPath);
    bool writeBytesToFile(const void* data, std::size_t size, const std::string& fullPath, bool durable = false);
    // Forces a file's data and its folder entry to disk (slow; for occasional durability points).
    bool syncFileAndFolder(const std::string& fullPath);

    // The per-user data folder, ending with "/", created on first use: setWritablePath's value,
    // else $HM_WRITABLE_DIR, else $XDG_DATA_HOME/hollowmere/, else ~/.local/share/hollowmere/.
    std::string getWritablePath();
    // Overrides the writable folder ("" returns to the environment's rule). A relative folder (here
    // or in $HM_WRITABLE_DIR) is made absolute against the working folder.
    void setWritablePath(const std::string& path);

    // The folder of the running executable, ending with "/".
    const std::string& getExecutableFolder();

private:
    FileUtils() = default;
    std::string resolveSearchPath(const std::string& path);
    std::string pathFor(const std::string& filename);

    std::vector<std::string> searchPaths_;
    std::unordered_map<std::string, std::string> fullPathCache_;
    std::unordered_set<std::string> reportedMissing_;
    std::string writablePathOverride_;
    std::string executableFolder_;
};

}  // namespace eng
