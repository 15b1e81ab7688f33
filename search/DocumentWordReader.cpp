/*
 * Leaves the digest to m_reader, which reports exceptions back through passWordException; without
 * a Report callback they are dropped.
 */
#include "search/DocumentWordReader.h"

DocumentWordReader::DocumentWordReader(Report report) : m_report(std::move(report)), m_reader(this) {}

QString DocumentWordReader::calcWordMD5(const QString& path) { return m_reader.calcWordMD5(path); }

void DocumentWordReader::passWordException(const QString& fileName, const QString& cause) {
    if (m_report) m_report(fileName, cause);
}
