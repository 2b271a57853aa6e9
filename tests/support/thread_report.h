#pragma once

#include <windows.h>

// Prints who holds the loader lock and, for every other thread of the process, where it stands: its instruction and
// the calls on its stack, as module and offset: for a test that has hung, right before it ends the process.
void ReportEveryThread();
