#pragma once

struct CriteriaBuild;

// The frame of the criteria panel, built first: every control of the panel loaded as a new
// element of the window's arrays, the tab strip with the operation's tabs, the eleven pages
// with their headings inside the work area, the references by role, and the bottom bar's
// buttons. Everything stays hidden until the layout pass.
namespace CriteriaFrameBuilder {
void build(CriteriaBuild& b);
}
