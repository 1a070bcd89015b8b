/*
 * Turns the recorded events into script text and saves it to a file.
 */
#include "engine/app/ScriptRecorder.h"

#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

std::string ScriptRecorder::text(const std::string& header) const {
    std::string out;
    std::istringstream lines(header);
    // The '#' makes parseScript() ignore these lines on replay.
    for (std::string line; std::getline(lines, line);) out += "# " + line + "\n";
    return out + formatScript(events_);
}

bool ScriptRecorder::save(const std::string& path, const std::string& header) const {
    FileUtils& files = FileUtils::getInstance();
    const size_t slash = path.find_last_of('/');
    // For "out/run.txt" the folder is "out/"; a slash at index 0 means the root, which needs no
    // creating.
    if (slash != std::string::npos && slash > 0) files.createDirectory(path.substr(0, slash + 1));
    if (!files.writeStringToFile(text(header), path)) {
        logError("Script: cannot write the recording to %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
