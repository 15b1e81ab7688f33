#pragma once
#include <algorithm>
#include <utility>
#include <vector>

// Rows (any order, repeats allowed) as runs of neighbours, first and last row of each, ascending:
// a selection of every row of a large list is one range, not one per row.
inline std::vector<std::pair<int, int>> rowRuns(std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<std::pair<int, int>> runs;
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
        runs.emplace_back(rows[i], rows[j]);
        i = j + 1;
    }
    return runs;
}
