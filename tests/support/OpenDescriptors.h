#pragma once
#include <QDir>
#include <QString>

// How many descriptors this process holds now (give or take a constant: compare two counts).
inline int openDescriptors() { return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).count()); }
