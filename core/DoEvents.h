#pragma once

// Lets the window message loop run pending events, as long work on the UI thread must.
void DoEvents();
