/*
 * Reads memory figures from /proc/self/status and restarts the kernel's peak count through
 * /proc/self/clear_refs.
 */
#include "bench/support/ProcessMemory.h"

#include <fstream>
#include <malloc.h>
#include <string>

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in MiB.
double statusMiB(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string key;
    double kiB = 0;
    // Takes one token per line; a key that does not match skips the rest of its line.
    while (status >> key) {
        if (key == name + ":") {
            status >> kiB;
            return kiB / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    // A missing key gives 0.
    return 0;
}

} // namespace

double residentMiB() {
    return statusMiB("VmRSS");
}

double peakResidentMiB() {
    return statusMiB("VmHWM");
}

void resetPeakResident() {
    // Writing 5 resets the kernel's peak resident count.
    std::ofstream("/proc/self/clear_refs") << "5";
}

void releaseFreedMemory() {
    malloc_trim(0);
}
