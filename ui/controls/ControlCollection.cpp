/*
 * Keeps controls in one vector in the order they were registered. A destroyed object's entry is
 * not removed at once: its QPointer turns null and the entry goes at the next count() or
 * snapshot().
 */
#include "ui/controls/ControlCollection.h"
#include <algorithm>

void ControlCollection::addFixed(QObject* object) {
    // The name is copied here, so the object must be named first; a later setObjectName does not
    // reach the entry.
    m_entries.push_back(ControlEntry{object->objectName(), -1, object, nullptr});
}

void ControlCollection::added(ControlArrayBase* array, int index, QObject* object) {
    m_entries.push_back(ControlEntry{object->objectName(), index, object, array});
}

void ControlCollection::removed(ControlArrayBase* array, int index) {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const ControlEntry& e) { return e.array == array && e.index == index; }),
                    m_entries.end());
}

void ControlCollection::prune() const {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const ControlEntry& e) { return e.object.isNull(); }),
                    m_entries.end());
}

int ControlCollection::count() const {
    prune();
    return static_cast<int>(m_entries.size());
}

std::vector<ControlEntry> ControlCollection::snapshot() const {
    prune();
    return m_entries;
}
