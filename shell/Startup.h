#pragma once

// The process entry: the application object, the signals, the start procedure and the event loop.
namespace Startup {
// Runs the program; returns the process exit code.
int Main(int argc, char** argv);
}
