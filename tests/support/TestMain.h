#pragma once
#include <memory>

class TestDir;
namespace testing {
class TestEventListener;
}

// What every test program does around its tests; its main() makes the application object between
// the two steps, a widget application only where the program's layers have windows.
namespace TestMain {
// First in main(), before the application object: sets what Qt and the program read from the
// environment and points HOME and the XDG folders at a temporary home, removed with the result.
std::unique_ptr<TestDir> prepare();
// Runs the tests; windows a test closed inside a yield are settled at the end of their own test.
// `afterSettle`, when given, hears of each test's end once that is done (a program's own check of
// what a test leaves behind).
int run(int& argc, char** argv, ::testing::TestEventListener* afterSettle = nullptr);
}
