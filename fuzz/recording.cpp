// Recordings come from bug reports and are replayed with --replay: any text must either set up the
// game its first line names or be refused with a log line, never crash; what it sets up is a level
// the command line accepts too, and a replay recorded again names the same game.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "src/shell/LaunchArguments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::text(data, size);
    LaunchArguments args;
    args.headless = true;
    std::vector<eng::ScriptEvent> events;
    if (!args.useRecording(text, &events)) return 0;
    if (args.app.level < 0 || args.frames < 0) std::abort();
    // The command line it leaves behind heads a recording of the replay: read again, the same game.
    LaunchArguments again;
    again.headless = true;
    std::vector<eng::ScriptEvent> none;
    if (!again.useRecording("# played: " + args.commandLine + "\n", &none)) std::abort();
    if (again.app.level != args.app.level || again.app.seed != args.app.seed || again.app.mapFile != args.app.mapFile)
        std::abort();
    return 0;
}
