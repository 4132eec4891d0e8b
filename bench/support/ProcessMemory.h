#pragma once

// The process's resident memory as the kernel counts it, for benchmarks that
// report what a window holds after a run and at most during it.

// Resident memory now (VmRSS), in MiB.
double residentMiB();
// The most resident memory since the last resetPeakResident (VmHWM), in MiB.
double peakResidentMiB();
// Starts a new peak from the present resident memory.
void resetPeakResident();
// Gives freed heap pages back to the system, so that residentMiB counts what is
// held rather than what the allocator keeps for later.
void releaseFreedMemory();
