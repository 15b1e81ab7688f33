#pragma once
#include <QString>
#include <array>

// The criteria of one search as the criteria panel gives them, unchecked and uninterpreted: the
// criteria record keeps one, and the search engine reads one into its criteria block.
struct SearchSpec {
    QString includes;  // name patterns, ";"-separated
    QString excludes;
    double sizeSmallest = 0;  // bytes as a currency amount; -1 = no bound
    double sizeLargest = 0;
    QString attributes;  // attribute letters N, R, H, S, A, C, T, E, D
    qint32 zips = 0;     // the archive choice, a bit mask
    // Last-access from/to, creation from/to, last-write from/to, as day counts; 0 = no limit.
    std::array<double, 6> dates{};
    QString textSearch;  // mode letter and parts, "|"-separated; empty = no text search
    qint32 dupOptions = 0;
    QString netwareOwner;  // owner names, "|"-separated
    QString netwareAccessed;
    QString ntfsOwner;
    bool syncWithFolders = false;
    bool syncCheckContent = false;
    bool syncOnlyDiff = false;
    bool syncOnlyMissing = false;
    bool syncShowOnlyIdentical = false;
    bool folderNameExact = false;

    bool operator==(const SearchSpec&) const = default;
};
