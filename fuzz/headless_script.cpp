// Replay scripts come from bug reports: any text must parse without crashing, and what parses must
// survive the text form's round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzInput.h"
#include "engine/app/ScriptEvent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::text(data, size));
    int bad = 0;
    const auto events = eng::parseScript(text, &bad);
    int badAgain = 0;
    const auto again = eng::parseScript(eng::formatScript(events), &badAgain);
    if (badAgain != 0 || again.size() != events.size()) std::abort();
    for (size_t i = 0; i < events.size(); ++i)
        if (again[i].frame != events[i].frame || again[i].kind != events[i].kind || again[i].key != events[i].key)
            std::abort();
    return 0;
}
