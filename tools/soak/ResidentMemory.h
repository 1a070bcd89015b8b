#pragma once
// The process's resident set size, as the kernel counts it.

namespace ResidentMemory {

// In kB (Linux /proc/self/statm); 0 when unknown.
long kilobytes();
// Growth from `from` to `to` in percent; 0 when `from` is unknown.
double growthPercent(long from, long to);

}  // namespace ResidentMemory
