// Sorting a result set of 200,000 (and 1,000,000) entries by each kind of key: names, folder
// paths, sizes, dates, attributes, types and extensions, ascending and descending.
#include "core/AppState.h"
#include "core/cStackTrace.h"
#include "search/cFindFiles.h"
#include "tests/search/cFindFilesTestPeer.h"
#include <benchmark/benchmark.h>
#include <QString>
#include <map>
#include <random>
#include "core/ProcessContext.h"

namespace {

// A set filled the way a search fills it, with names, folders, types and dates of a home folder.
cFindFiles& resultSet(qint32 entries) {
    // Objects register with the trace recorder, as in the running program; made before the sets
    // so that it outlives them when the program ends.
    static cStackTrace trace;
    static std::map<qint32, cFindFilesPtr> sets;
    cFindFilesPtr& slot = sets[entries];
    if (slot) return *slot;
    ProcessContextOwner::publish(&trace);
    slot = cFindFiles::create();
    cFindFiles& f = *slot;
    f.createSubSet();
    ResultStore& s = cFindFilesTestPeer::store(f);
    std::mt19937 rng(1979);
    const char* words[] = {"Report", "photo", "IMG", "notes", "Budget", "draft", "invoice", "song", "Backup", "readme",
                           "letter", "Scan", "holiday", "data", "Thesis", "log"};
    const char* exts[] = {".jpg", ".txt", ".pdf", ".mp3", ".docx", ".png", ".log", ".zip", ".JPG", ".cpp", ".h", ""};
    const char* owners[] = {"alice", "bob", "root"};
    const qint32 folders = 4000;
    s.folders.redim(folders - 1);
    for (qint32 i = 0; i < folders; ++i)
        s.folders.mut(i).path = QByteArray("/home/user/") + words[i % 16] + '/' + QByteArray::number(i / 16) + '/';
    for (qint32 i = 0; i < entries; ++i) {
        if (i > s.aFF.ubound()) {
            s.redimFilesPreserve(i + 10000);
            s.redimStatusPreserve(i + 10000);
        }
        HotRecord& r = s.aFF.mut(i);
        r.size = static_cast<qint64>(rng() % 50000000);
        r.modified = 36000.0 + (rng() % 9000000) / 1000.0;
        r.accessed = r.modified + (rng() % 1000) / 10.0;
        r.created = r.modified - (rng() % 1000) / 10.0;
        r.attributes = (rng() % 4 == 0) ? 0x21 : 0x20;
        r.folder = static_cast<qint32>(rng() % folders);
        const char* ext = exts[rng() % 12];
        s.setName(i, QByteArray(words[rng() % 16]) + '_' + QByteArray::number(rng() % 100000) + ext);
        s.setExt(i, QString::fromLatin1(ext).toLower());
        s.setNtOwner(i, QString::fromLatin1(owners[rng() % 3]));
        s.status.mut(i);
    }
    f.redimArray(entries - 1);
    return f;
}

void sortBy(benchmark::State& state) {
    const auto entries = static_cast<qint32>(state.range(0));
    const auto code = static_cast<qint32>(state.range(1));
    cFindFiles& f = resultSet(entries);
    for (auto _ : state) {
        f.SortFile(code);
        benchmark::DoNotOptimize(f.usePointer(0));
    }
    state.SetItemsProcessed(state.iterations() * entries);
    state.counters["bytes_per_entry"] =
        static_cast<double>(f.results().bytesUsed() + static_cast<size_t>(entries) * sizeof(qint32)) / entries;
}

void sortByClickedHeader(benchmark::State& state) {
    cFindFiles& f = resultSet(200000);
    for (auto _ : state) {
        QString column = QStringLiteral("Folder Path");
        qint16 order = 1;
        f.lastSortCol(QString());
        f.processSortRequest(column, order);
    }
    state.SetItemsProcessed(state.iterations() * 200000);
}

void keyCodes(benchmark::internal::Benchmark* b) {
    // Name, folder path, size, modified, attributes, type, extension; descending name and size.
    for (qint64 code : {1, -1, 2, 4, -4, 5, 8, 503, 504}) b->Args({200000, code});
    for (qint64 code : {1, 2, 4}) b->Args({1000000, code});
}

}

BENCHMARK(sortBy)->Apply(keyCodes)->Unit(benchmark::kMillisecond);
BENCHMARK(sortByClickedHeader)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
