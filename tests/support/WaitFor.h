#pragma once
#include <functional>

// How long a test waits for something it expects to happen: long enough for a loaded machine
// or a sanitizer build, and only ever reached when the test fails.
constexpr int kWaitForMs = 60000;

// Runs the event loop (or `pump`, when given) until `done` holds or `timeoutMs` ran out; true
// when `done` holds. Waits on what a test can observe, never on time alone.
bool waitFor(const std::function<bool()>& done, int timeoutMs = kWaitForMs, const std::function<void()>& pump = {});
