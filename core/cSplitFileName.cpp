#include "core/cSplitFileName.h"

cSplitFileName::cSplitFileName() : cObject(QStringLiteral("cSplitFileName"), NoLines) {}

void cSplitFileName::splitPath() {
    const QString& full = m_fullName;
    if (full.isEmpty()) {
        m_splitFullFileName.clear();
        m_splitDrive.clear();
        m_splitPathName.clear();
        m_splitFile.clear();
        m_splitFileExt.clear();
        m_splitfullPathName.clear();
        return;
    }
    // Folder: everything up to and including the last "/"; the rest is the file name.
    const qsizetype slash = full.lastIndexOf(QLatin1Char('/'));
    const QString folder = full.left(slash + 1);
    const QString fileName = full.mid(slash + 1);
    // The extension follows the last dot, unless only dots stand before it (a hidden file's
    // leading dot) or nothing follows it.
    QString name = fileName;
    QString ext;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && dot < fileName.size() - 1) {
        bool onlyDotsBefore = true;
        for (qsizetype i = 0; i < dot && onlyDotsBefore; ++i) onlyDotsBefore = fileName[i] == QLatin1Char('.');
        if (!onlyDotsBefore) {
            name = fileName.left(dot);
            ext = fileName.mid(dot + 1);
        }
    }
    m_splitFullFileName = name.isEmpty() ? QString() : (ext.isEmpty() ? name : name + QLatin1Char('.') + ext);
    m_splitDrive.clear();
    m_splitPathName = folder == QLatin1String("/") ? QString() : folder;
    m_splitFile = name;
    m_splitFileExt = ext.isEmpty() ? QString() : QLatin1Char('.') + ext.toLower();
    m_splitfullPathName = folder;
}
