// A grid bound to a virtual source of 1,000,000 records: scroll to the middle and paint one
// viewport offscreen. The time stays far below what asking for every record would take, which
// shows that the grid asks only for the cells it paints.
#include "search/GridDataSource.h"
#include "ui/controls/GridView.h"
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

namespace {

// Each cell is computed from its record number when asked for, so the row count costs no memory.
// `asked` counts the GetData calls.
class Records : public GridDataSource {
public:
    explicit Records(qint32 count) : m_count(count) {}
    qint32 GetFieldCount() override { return 5; }
    qint32 GetRecordCount() override { return m_count; }
    QString GetFieldName(qint32 field) override {
        static const char* names[] = {"#", "File Name", "Folder Path", "Size", "Modified"};
        // `field` must be 0 to 4, as nothing here checks it against the table.
        return QString::fromLatin1(names[field]);
    }
    QString GetData(qint32 field, qint32 record) override {
        ++asked;
        switch (field) {
        case 0: return QString::number(record + 1);
        case 1: return QStringLiteral("file_%1.txt").arg(record);
        case 2: return QStringLiteral("/home/user/folder%1/").arg(record % 977);
        // The LL suffix keeps the product in 64 bits: record 999,999 gives 7,918,992,081, too
        // large for qint32, and the remainder is 18,992,081.
        case 3: return QString::number((record * 7919LL) % 50000000);
        // Only the minute is padded: record 61 gives "2024/05/6 10:01:00".
        default: return QStringLiteral("2024/05/%1 10:%2:00").arg(1 + record % 28).arg(record % 60, 2, 10, QLatin1Char('0'));
        }
    }
    void SetData(qint32, qint32, const QString&) override {}
    qint64 asked = 0;

private:
    qint32 m_count;
};

void GridPaintMiddleViewport(benchmark::State& state) {
    const auto count = static_cast<qint32>(state.range(0));
    Records source(count);
    GridView grid;
    grid.resize(1000, 700);
    grid.FlexDataSource(&source);
    grid.ColFormat(3, QStringLiteral("#,##0"));
    grid.ColAlignment(3, GridView::AlignRight);
    grid.show();
    QImage target(grid.size(), QImage::Format_ARGB32_Premultiplied);
    qint64 askedPerPaint = 0;
    for (auto _ : state) {
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum() / 2);
        // Reset after the scroll, so cells asked for while scrolling are not counted with the
        // paint.
        source.asked = 0;
        grid.render(&target);
        askedPerPaint = source.asked;
        benchmark::DoNotOptimize(target.constBits());
    }
    // This is the count of the last iteration, not a sum or a mean.
    state.counters["cells asked per paint"] = static_cast<double>(askedPerPaint);
    // The grid holds a pointer to a local object, so it is detached while `source` still exists.
    grid.FlexDataSource(nullptr);
}

}

BENCHMARK(GridPaintMiddleViewport)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Qt picks its platform when the application object is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
