#include "ui/viewers/RowViewer.h"
#include "core/cSplitFileName.h"
#include "search/cFindFiles.h"
#include "ui/controls/GridView.h"

RowViewer::~RowViewer() = default;

bool RowViewer::pointAtRow() const {
    if (!m_set || !m_grid) return false;
    m_set->filePointer(m_set->usePointer(m_grid->Row() - 1));
    return true;
}

QString RowViewer::rowFile() const {
    if (!m_set) return QString();
    return m_set->isZipContent() ? m_set->currentlySelectedFile() : m_set->completeFileName();
}

std::optional<RowViewer::RowFileParts> RowViewer::splitRowFile(cSplitFileName& split) const {
    if (!pointAtRow()) return std::nullopt;
    RowFileParts parts;
    parts.file = rowFile();
    split.splitFullName(parts.file);
    split.splitPath();
    parts.name = split.splitFullFileName();
    parts.folder = split.splitfullPathName();
    return parts;
}
