#pragma once

// Lets the window message loop run pending events, as long work on the UI thread must.
void DoEvents();
// How many DoEvents calls are running now (0 when control is in the event loop itself).
int DoEventsDepth();
