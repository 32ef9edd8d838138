// Runs of this test binary as processes that end while work is still under way, for the faults
// that show only as a process exits: each run executes the calling test alone, with
// `childVariable` set, where the test does its work and ends the process instead of checking.
#pragma once

namespace tavlo::testing {

// Whether this process is such a run.
bool isEndingProcessRun(const char* childVariable);
// Runs the calling test `runs` times as such a process and fails at the first run that does not
// exit with 0 (a sanitizer's report ends it with 1). Leaks are not checked: the work a run ends
// under still holds memory.
void expectEndingProcessRunsEndCleanly(const char* childVariable, int runs);

} // namespace tavlo::testing
