#include "search/GridDataSource.h"
#include <algorithm>
#include <utility>

GridDataSource::~GridDataSource() { rowsGone(); }

void GridDataSource::addWatcher(Watcher* watcher) {
    if (watcher && std::find(m_watchers.begin(), m_watchers.end(), watcher) == m_watchers.end())
        m_watchers.push_back(watcher);
}

void GridDataSource::removeWatcher(Watcher* watcher) {
    std::erase(m_watchers, watcher);
    if (m_untold) std::erase(*m_untold, watcher);
}

// The watchers of this moment are told; one removed (or destroyed) by another's handler before
// its turn is not, and one that watches again is told at the next clear.
void GridDataSource::rowsGone() {
    std::vector<Watcher*> untold = std::exchange(m_watchers, {});
    std::vector<Watcher*>* outer = std::exchange(m_untold, &untold);
    while (!untold.empty()) {
        Watcher* watcher = untold.front();
        untold.erase(untold.begin());
        watcher->sourceGone(this);
    }
    m_untold = outer;
}
