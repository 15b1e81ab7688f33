#pragma once
// The program's own export object in a main-window test: its maker, the export dialog it opens
// and the comma-delimited file it writes.
#include <QApplication>
#include <QFile>
#include "core/AppState.h"
#include "files/export/cExport.h"
#include "shell/FunctionFactory.h"
#include "ui/windows/ExportWindows.h"
#include "ui/tools/frmTools.h"

namespace RealExportFixtureParts {
// The export dialog a user could press now. One whose export already ran stays on screen until
// its close timer fires, its button disabled; pressing it again would export under a close that
// stops the export halfway, so it is passed over.
inline frmTools* exportDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<frmTools*>(w); t && t->Tag() == QLatin1String("Export") && t->isVisible() &&
                                                  t->CommandCtl(0) && t->CommandCtl(0)->isEnabled())
            return t;
    return nullptr;
}

// An export maker for one scope; the one before comes back however the scope ends.
class ScopedExportMaker {
public:
    using Maker = std::function<std::shared_ptr<ExportObject>()>;
    explicit ScopedExportMaker(Maker maker) : m_previous(FunctionFactory::services().makeExport) {
        FunctionFactory::services().makeExport = std::move(maker);
    }
    ~ScopedExportMaker() { FunctionFactory::services().makeExport = m_previous; }
    ScopedExportMaker(const ScopedExportMaker&) = delete;  // restores once
    ScopedExportMaker& operator=(const ScopedExportMaker&) = delete;

private:
    Maker m_previous;
};

// The program's own export object with its windows.
class RealExportMaker : public ScopedExportMaker {
public:
    RealExportMaker() : ScopedExportMaker([] { return std::make_shared<cExport>(std::make_unique<ExportWindows>()); }) {}
};

inline QByteArray exportedCsv() {
    QFile f(AppState::workspaceFolder + QStringLiteral("/Exports/EXPORTED.CSV"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The line the comma-delimited export writes for a grid row of visible columns from `first`:
// numbers bare without separators, texts quoted with quotes doubled, an empty date nothing.
inline QByteArray csvLineOf(const GridView& grid, int row, int first, const QStringList& bareHeaders) {
    static const QStringList dates{QStringLiteral("Modified"), QStringLiteral("Accessed"), QStringLiteral("Created")};
    QStringList f;
    for (int c = first; c < grid.Cols(); ++c) {
        if (grid.ColHidden(c)) continue;
        QString t = grid.TextMatrix(row, c);
        const QString header = grid.TextMatrix(0, c);
        if (bareHeaders.contains(header)) f << t.remove(QLatin1Char(','));
        else if (t.isEmpty() && dates.contains(header)) f << QString();
        else f << QLatin1Char('"') + t.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    }
    return f.join(QLatin1Char(',')).toUtf8() + "\r\n";
}
}  // namespace RealExportFixtureParts
using namespace RealExportFixtureParts;
