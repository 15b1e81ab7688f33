/*
 * Keeps the tool captions and their icon keys in two parallel arrays, where one index means one
 * slot. Both stay empty from the first instance() call until getMenuDefaultsHere fills them from
 * the settings. The edits change only these arrays and move caption and icon together.
 */
#include "shell/DefaultToolsList.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cStackTrace.h"
#include "core/Proc.h"

namespace DefaultToolsListDetail {
struct Default {
    const char* tool;
    const char* icon;
};
constexpr Default kDefaults[DefaultToolsList::kSlots] = {
    {"File Finder", "dudesearching"},
    {"Find Duplicate Files", "my user accounts xp"},
    {"Set Program Options", "options"},
    {"Display Folder Structure with Storage Totals", "dirmap"},
    {"Synchronize Folder Structures", "run"},
    {"Kavrix File Explorer", "kxexplorer"},
    {"Cleanup Common Wasted Space", "temps"},
    {"Show Pending Deletes", "zapped"},
    {"", ""},
    {"", ""},
};
}
using namespace DefaultToolsListDetail;

DefaultToolsList& DefaultToolsList::instance() {
    static DefaultToolsList list;
    return list;
}

// The slot must be 0 to 9, since the table is indexed without a check.
QString DefaultToolsList::defaultTool(int slot) { return QString::fromLatin1(kDefaults[slot].tool); }
QString DefaultToolsList::defaultIcon(int slot) { return QString::fromLatin1(kDefaults[slot].icon); }

void DefaultToolsList::getMenuDefaultsHere() {
    traceLine(QStringLiteral("InitialzationgetMenuDefaultsHere"));
    cCommon* common = ProcessContext::common();
    auto read = [common](const QString& name, const QString& fallback) {
        // Without a common object the built-in default is used; a value of blanks only ends up as
        // an empty slot.
        return (common ? common->RegDB_GetValue(name, fallback) : fallback).trimmed();
    };
    for (int k = 0; k < kSlots; ++k) m_tool[static_cast<size_t>(k)] = read(QStringLiteral("DefaultTools%1").arg(k), defaultTool(k));
    for (int k = 0; k < kSlots; ++k) m_icon[static_cast<size_t>(k)] = read(QStringLiteral("DefaultToolsIcon%1").arg(k), defaultIcon(k));
}

void DefaultToolsList::set(int slot, const QString& tool, const QString& icon) {
    // at() throws for a slot outside 0 to 9, a negative one included, before either array changes.
    m_tool.at(static_cast<size_t>(slot)) = tool;
    m_icon.at(static_cast<size_t>(slot)) = icon;
}

int DefaultToolsList::filledCount() const {
    int n = 0;
    for (const QString& t : m_tool)
        if (!t.trimmed().isEmpty()) ++n;
    return n;
}

bool DefaultToolsList::add(const QString& tool, const QString& icon) {
    if (!m_tool[kSlots - 1].isEmpty()) return false;
    for (int k = 1; k < kSlots; ++k) {
        if (!m_tool[static_cast<size_t>(k)].isEmpty()) continue;
        set(k, tool, icon);
        return true;
    }
    // Not reached: slot 9 was empty above, so the loop returns there at the latest.
    return false;
}

void DefaultToolsList::remove(const QString& tool) {
    // An empty caption would match the blank slots, and as each removal appends a blank and steps
    // back, the loop would never end.
    if (tool.isEmpty()) return;
    for (int k = 0; k < kSlots; ++k) {
        if (m_tool[static_cast<size_t>(k)] != tool) continue;
        // With A, B, B, C, removing B at slot 1 gives A, B, C; slot 1 is then tested again,
        // leaving A, C.
        for (int j = k; j < kSlots - 1; ++j) set(j, m_tool[static_cast<size_t>(j + 1)], m_icon[static_cast<size_t>(j + 1)]);
        set(kSlots - 1, QString(), QString());
        --k;  // the slot now holds the next tool, which may carry the same caption
    }
}

bool DefaultToolsList::moveUp(int k) {
    if (k < 0 || k >= kSlots) return false;
    // Slots 0 and 1 both swap the pair 0 and 1; slot 3 swaps 2 and 3.
    const int a = k == 0 ? 0 : k - 1;
    const int b = k == 0 ? 1 : k;
    // Slot 0 stays filled: a single tool has nothing to trade places with.
    if (m_tool[static_cast<size_t>(a)].isEmpty() || m_tool[static_cast<size_t>(b)].isEmpty()) return false;
    std::swap(m_tool[static_cast<size_t>(a)], m_tool[static_cast<size_t>(b)]);
    std::swap(m_icon[static_cast<size_t>(a)], m_icon[static_cast<size_t>(b)]);
    return true;
}
