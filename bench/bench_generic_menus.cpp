// The file tools of a generic window rebuilt for one text file, 1,000 times: the work of 1,000
// selection changes in a listing. The installed applications are indexed by the first launcher
// only, so every later call looks the type up in memory.
#include "core/cSessionOptions.h"
#include "core/cStackTrace.h"
#include "core/ProcessContext.h"
#include "platform/DialogService.h"
#include "ui/generic/frmGeneric.h"
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

void SetTreeViewMenusThousandCalls(benchmark::State& state) {
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    QFile f(text);
    if (f.open(QIODevice::WriteOnly)) f.write("Some notes\r\n");
    f.close();
    cStackTrace trace;
    ProcessContextOwner::publish(&trace);
    cSessionOptions options;
    options.ShowExplorerMenu(true);
    ProcessContextOwner::publish(&options);
    {
        frmGeneric w;
        w.Tag(QStringLiteral("Listing of Files"));
        for (auto _ : state)
            for (int i = 0; i < 1000; ++i) {
                w.setTreeViewMenus(text, QString(), 1);
                // The buttons removed go once the selection's event has returned.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
    }
    ProcessContextOwner::withdraw<cSessionOptions>();
    ProcessContextOwner::withdraw<cStackTrace>();
}

}

BENCHMARK(SetTreeViewMenusThousandCalls)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Unattended: a box takes its safe answer (set KAVRIX4_DIALOG_LOG to see any).
    if (qEnvironmentVariableIsEmpty("KAVRIX4_DIALOG_ANSWERS")) qputenv("KAVRIX4_DIALOG_ANSWERS", "/dev/null");
    DialogService::instance().configureFromEnvironment();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
