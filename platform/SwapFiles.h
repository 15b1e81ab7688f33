#pragma once
#include <QByteArray>
#include <QSet>
#include <functional>

// The swap files in use: what stands for the page file. Read from /proc/swaps, where the
// kernel lists every active swap area; partitions are no files and are left out.
namespace SwapFiles {
// Raw paths of the active swap files.
QSet<QByteArray> active();
// Tests: the text read in place of /proc/swaps; an empty function reads the real one.
void setSource(std::function<QByteArray()> source);
}
