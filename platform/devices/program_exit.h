#pragma once

// Ends the run with the given exit code. Thrown by the platform services
// (Ctrl-Break: 255, graphics surface not opened: 1) and caught by runProgram,
// so that every backend unwinds cleanly and can still write its snapshots.
namespace ondaviva {

struct ProgramExit {
    int code;
};

}  // namespace ondaviva
