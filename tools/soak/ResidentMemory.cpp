/*
 * Reads the resident page count from the kernel and compares two such readings.
 */
#include "tools/soak/ResidentMemory.h"

#include <unistd.h>

#include <cstdio>

namespace ResidentMemory {

long kilobytes() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    // The second field counts resident pages: with 4096-byte pages, 250 of them give 250 * 4 =
    // 1000 kB.
    return read == 2 ? resident * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

double growthPercent(long from, long to) { return from > 0 ? 100.0 * double(to - from) / double(from) : 0.0; }

}  // namespace ResidentMemory
