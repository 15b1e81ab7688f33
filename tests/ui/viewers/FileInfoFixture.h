/*
 * Gives the file information tests a published environment, "|"-joined records to feed to a
 * report, and readers that turn the report's grid into "label=value" strings. A test builds a
 * FileInfoEnv first, passes a record to a cFileInfoForm, then compares what rowsOf or a function
 * built on it returns. The window list is shared: both utility objects look at the one `windows`
 * member, so a test changes what they see by setting its `list`.
 */
#pragma once
#include "support/GenericShellFixture.h"
#include "core/Format.h"
#include "core/cUtil.h"
#include "ui/controls/GridView.h"
#include "ui/viewers/cFileInfoForm.h"
#include "ui/generic/frmGeneric.h"

namespace FileInfoReportTestParts {

// The loaded windows the report asks about, as the test sets them.
class FileInfoWindows : public WindowDirectory {
public:
    QList<Window> windows() const override { return list; }
    void showCaution(const QString&, const QString&, qint32, qint32) override {}
    QWidget* cautionWindow() const override { return nullptr; }
    void closeCaution() override {}
    QList<Window> list;
};

// Declaration order matters: `windows` must exist before the objects that take its address, and
// each publication ends before its object is destroyed.
struct FileInfoEnv : GenericShellEnv {
    FileInfoWindows windows;
    cUtil util{&windows};
    ScopedPublish<cUtil> publishUtil{&util};
    cFormUtil forms{&windows};
    ScopedPublish<cFormUtil> publishForms{&forms};
};

inline QString infoRecord(qint64 size = 1536, quint32 attributes = 0, const QString& name = QStringLiteral("a.txt"),
                   const QString& ext = QStringLiteral(".txt"), const QString& flag = QString(),
                   double modified = 45000.5) {
    const QStringList f = {Format::generalDate(modified), Format::generalDate(modified), Format::generalDate(0),
                           QString::number(size), QString::number(attributes), name, QStringLiteral("/data/docs"), ext, flag};
    // A zip member's record has six more fields; its "Path: " row is made of the last two,
    // "/data/x.zip" and " [sub]".
    return f.join(QLatin1Char('|')) + (flag == QLatin1String("Z") ? QStringLiteral("|Zip|||a.txt|/data/x.zip| [sub]") : QString());
}

inline QStringList rowsOf(cFileInfoForm& report) {
    QStringList out;
    GridView* g = report.window() ? report.window()->Grid(0) : nullptr;
    if (!g) return out;
    for (int r = 0; r < g->Rows(); ++r) out << g->TextMatrix(r, 0) + QLatin1Char('=') + g->TextMatrix(r, 1);
    return out;
}

inline QString valueOf(cFileInfoForm& report, const QString& label) {
    for (const QString& row : rowsOf(report))
        if (row.startsWith(label + QLatin1Char('='))) return row.mid(label.size() + 1);
    // A marker instead of an empty string, so a missing row differs from an empty value.
    return QStringLiteral("<none>");
}


// The record of a file the test made in `folder`.
inline QString madeRecord(const QString& folder, const QString& name, qint64 size, const QString& flag = QString()) {
    const QString d = Format::generalDate(45000.5);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return QStringList{d, d, d, QString::number(size), QStringLiteral("0"), name, folder,
                       dot < 0 ? QString() : name.mid(dot), flag}
        .join(QLatin1Char('|'));
}

// The rows after the general section's last row.
inline QStringList sectionRows(cFileInfoForm& report) {
    const QStringList rows = rowsOf(report);
    const qsizetype from = rows.indexOf(QStringLiteral("Last Accessed: =") + Format::generalDate(45000.5));
    // Without the "Last Accessed: " row all rows come back, so a failed comparison shows them.
    return from < 0 ? rows : rows.mid(from + 1);
}

inline QStringList labelsOf(const QStringList& rows) {
    QStringList out;
    for (const QString& row : rows) out << row.section(QLatin1Char('='), 0, 0);
    return out;
}

}  // namespace FileInfoReportTestParts
using namespace FileInfoReportTestParts;
