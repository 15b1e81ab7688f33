// The file list: the selected folder's own files, and the empty list of a folder without any.
#include "panes/foldermap/cMapFiles.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "ui/AutoLabel.h"
#include "ui/FormHost.h"
#include "ui/GridView.h"

std::vector<qint32> cMapFiles::listedEntries() const {
    std::vector<qint32> entries;
    GridView* folders = folderGrid();
    const int row = folders ? folders->Row() : -1;
    if (row < 1) return entries;
    for (const QString& number : folders->TextMatrix(row, 3).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint32 source = number.toInt(&ok);
        if (ok) entries.push_back(source);
    }
    return entries;
}

QString cMapFiles::fileListHeaders() const {
    QString headers = QStringLiteral("#|File Name|Extension|File Type|Size|Modified|Accessed|Created|Attributes");
    if (const cSessionOptions* o = ProcessContext::sessionOptions(); o && o->showNTOwnership()) headers += QStringLiteral("|NT Owner");
    return headers;
}

bool cMapFiles::showEmptyFileList(const QString& headers) {
    GridView* files = grid();
    FormHost* h = host();
    if (!files) return true;
    const QStringList names = headers.split(QLatin1Char('|'));
    files->Cols(static_cast<int>(names.size()));
    files->Rows(1);
    files->FixedRows(1);
    for (int c = 0; c < names.size(); ++c) files->TextMatrix(0, c, names[c]);
    files->Redraw(2);
    if (!h) return true;
    const QString none = QStringLiteral("0 Files\r\n0 Bytes");
    if (AutoLabel* item = h->LabelCtl.at(2)) item->Caption(QStringLiteral("Item #: 0\r\n0 Bytes"));
    if (AutoLabel* selected = h->LabelCtl.at(3)) selected->Caption(none);
    if (AutoLabel* all = h->LabelCtl.at(4)) all->Caption(none);
    return true;
}
