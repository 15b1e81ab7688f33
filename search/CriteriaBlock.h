#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

// The copy of the search criteria inside a search object: acceptSearchSpecs fills it, the
// driver sets the find mask and the walk the current folder; the walk, the per-file tests and
// the archive pass read it. It keeps its values after the search.
struct CriteriaBlock {
    // Attribute letters by mask slot, in the block's order.
    enum Mask { N, H, S, R, A, C, T, E, D, MaskCount };

    QString findMask;
    QByteArray currentFolder;  // raw path bytes
    QString includePatterns;   // lower case, ";"-separated as received
    QString excludePatterns;
    qint32 patternListSelector = 0;
    double smallestSize = -1;  // bytes as a currency amount; -1 = no bound
    double largestSize = -1;
    qint32 attributeSwitch = -1;  // -1 none, 0 letters given, 32 operations 31/32 without letters
    std::array<qint32, MaskCount> attributeMasks{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    qint32 archiveOption = 0;
    // Last-access from/to, creation from/to, last-write from/to; 0 = no limit.
    std::array<double, 6> dateLimits{};
    QStringList textParts;  // empty when there is no text search
    qint32 proximityDistance = 0;
    qint32 duplicateOption = 0;
    std::array<QString, 3> netwareOwnerSpec;
    std::array<QString, 3> netwareAccessedSpec;
    std::array<QString, 3> ntfsOwnerSpec;
    // Synchronise with folders, check content, only different, only missing, folder name exact.
    std::array<bool, 5> syncSwitches{};
};
