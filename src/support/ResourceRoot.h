#pragma once
// Where the packaged resources are: the folder named at run time (the --resources option, else
// the HM_RESOURCES_DIR environment variable), else the one the build was configured with, else
// "../../Resources" beside the executable. So the game and the tests run from any build folder.
#include <string>

namespace ResourceRoot {

// The folder to search; `option` is the command line's (empty when not given). A named folder
// that does not exist is still used (its files will be reported missing), with a log line.
std::string resolve(const std::string& option = {});

}  // namespace ResourceRoot
