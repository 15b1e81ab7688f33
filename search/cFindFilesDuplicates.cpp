// Duplicate detection: the found files become duplicate sets by the search's criterion, content
// compared by the duplicate funnel, and a new set list.
#include "core/AheadWorkers.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/EntryText.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "platform/DialogService.h"
#include "platform/MountTable.h"
#include "platform/PathText.h"
#include "platform/Toolbox.h"
#include "core/AppError.h"
#include "core/ProcessContext.h"
#include "files/formats/cMP3.h"
#include "files/cZipWork.h"
#include "platform/ZipEngine.h"
#include "search/DuplicateFunnel.h"
#include "search/SearchHost.h"
#include "search/cDups.h"
#include "search/cFindFiles.h"
#include <QHash>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <limits>

namespace cFindFilesDuplicatesDetail {

QString padded(qint64 value, int width) { return QString::number(value).rightJustified(width, QLatin1Char('0')); }

QString phaseText(int phase, qint32 upper) {
    return QStringLiteral("Finding Duplicates: Phase ") + QString::number(phase) + QStringLiteral(" - Array Size: ") +
           Format::thousands(upper);
}

bool sameKey(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The name without its extension; a leading dot (a hidden file's) belongs to the name.
QString withoutExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

// A run of equal keys; its key text is kept only where it is not made from its first entry.
struct Candidate {
    QString key;
    qint32 count = 0;
    qint64 total = 0;
    qint32 type = 0;
    qint32 first = 0;
    qint32 last = 0;
};

}

QPair<quint64, quint64> cFindFiles::fileIdentity(qint32 entry) const {
    if (entry < 0) return {0, 0};
    if (static_cast<size_t>(entry) < m_fileIds.size()) return m_fileIds[static_cast<size_t>(entry)];
    return m_fewFileIds.value(entry, {0, 0});
}

void cFindFiles::keepIdentity(qint32 entry, quint64 device, quint64 inode) {
    if (entry < 0) return;
    // Only a duplicate search keeps every file's; the others keep a few files' (those of several
    // names), which an array by entry would spread over the whole result set.
    if (!traitsOf(m_currentOperation).duplicate) {
        m_fewFileIds.insert(entry, {device, inode});
        return;
    }
    if (static_cast<size_t>(entry) >= m_fileIds.size()) m_fileIds.resize(static_cast<size_t>(entry) + 1, {0, 0});
    m_fileIds[static_cast<size_t>(entry)] = {device, inode};
}

void cFindFiles::classMembers(qint64& nextClass, const std::vector<DuplicateFunnel::File>& run,
                              const std::vector<qint64>& classes, const std::vector<qint32>& members,
                              const std::function<void(qint32)>& setAside, const std::function<void(qint32)>& beforeUnpack) {
    // A member is compared by the digest of its unpacked content: each plain class gives the
    // digest of one of its files, and a member joins the class of equal digest.
    QHash<QString, qint64> byDigest;
    for (size_t k = 0; k < run.size() && !m_stopNow; ++k) {
        if (classes[k] <= 0) continue;
        bool known = false;
        for (auto it = byDigest.cbegin(); it != byDigest.cend() && !known; ++it) known = it.value() == classes[k];
        if (known) continue;
        // A large file is read on this thread: the message loop gets its passes meanwhile.
        const QString d = stamFileMD5(PathText::decode(run[k].path()), [this] {
            DoEventsOnSlice([this] { pumpEvents(); });
            return m_stopNow;
        });
        if (!d.isEmpty()) byDigest.insert(d, classes[k]);
    }
    cZipWork* zip = ProcessContext::zipWork();
    for (qint32 e : members) {
        if (m_stopNow) {
            setAside(e);  // a stopped search compares no more
            continue;
        }
        QString member = m_store.memberName.get(e);
        QByteArray archive = m_store.folderPath(m_store.aFF.at(e).folder);
        if (archive.endsWith('\\') || archive.endsWith('/')) archive.chop(1);
        QString archiveText = PathText::decode(archive);
        const qint64 size = m_store.aFF.at(e).size;
        beforeUnpack(e);
        QString d;
        if (size <= std::numeric_limits<qint32>::max()) {
            if (zip) {
                d = zip->unZipToMD5(member, archiveText, static_cast<qint32>(size));
            } else {
                ZipEngine engine;
                const qint64 index = engine.open(archiveText) == 0 ? engine.indexOf(member) : -1;
                if (index < 0 || engine.md5Member(index, d) != 0) d.clear();
            }
        }
        if (d.isEmpty()) {
            setAside(e);
            continue;
        }
        auto it = byDigest.constFind(d.toLower());
        if (it == byDigest.constEnd()) it = byDigest.insert(d.toLower(), ++nextClass);
        m_store.digest.setClass(e, *it);
    }
}

void cFindFiles::mp3Range(qint32 entry) {
    // The audio bytes are compared in place (first frame to the end, less an ID3v1 tag), so no
    // scratch copy is made and no file takes another's key; the entry shows that size.
    HotRecord& r = m_store.aFF.mut(entry);
    Mp3Range range;
    range.fileSize = r.size;
    try {
        cMP3 mp3;
        mp3.fileName(PathText::decode(withSeparator(m_store.folderPath(r.folder)) + m_store.name(entry)));
        const cMP3::Range audio = mp3.audioRange();
        if (mp3.fileSize() != r.size || audio.offset < 0 || audio.length < 0 || audio.offset + audio.length > r.size)
            range.offset = -1;
        else {
            range.offset = audio.offset;
            r.size = audio.length;
        }
    } catch (const AppError&) {
        range.offset = -1;
    }
    m_mp3Ranges.insert(entry, range);
}

void cFindFiles::createDuplicatesArray() {
    using namespace cFindFilesDuplicatesDetail;
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("createDuplicatesArray"));
    SearchHost& host = m_host;
    const qint32 criterion = m_criteria.duplicateOption;
    m_dupSearchType = criterion;
    const bool content = criterion == 2 || criterion == 3;
    m_duplicateBytesRead = 0;
    m_mp3Ranges.clear();
    auto status = [&](int phase) { host.programStatus(phaseText(phase, m_store.filesDimensioned() ? m_store.aFF.ubound() : -1)); };
    auto stopped = [&] {
        if (!m_stopNow) return false;
        traceLine(p.name() + QStringLiteral("Terminating on StopNow"));
        return true;
    };
    // The message loop gets a pass on the walk's time slice.
    DoEventsSliceRestart();
    auto yieldSlice = [&] { DoEventsOnSlice([this] { pumpEvents(); }); };

    // Phase 1.
    {
        QString text = QStringLiteral("Finding Duplicates:");
        host.updateProgress(text, 0, 0, 0, 0);
        host.programStatus(QStringLiteral("Finding Duplicates: Phase 1"));
    }
    const bool word = m_currentOperation == Operation::WordDuplicates;
    if (word) {
        newWordReader();
        m_exceptions = std::make_unique<StringDict>(CompareMode::Text);
    }
    if (!m_store.filesDimensioned() || m_entryCount < 1) return;
    const qint32 upper = static_cast<qint32>(m_entryCount) - 1;
    std::vector<Candidate> table;
    table.reserve(60001);
    host.setDupProgressMax(upper);
    checkForDeleted();
    if (criterion == 4) {
        // By the name without extension, so names that only differ in their extension are
        // neighbours whatever sorts between them by full name; ties keep the name order.
        SortFile(1);
        std::vector<QString> bases(static_cast<size_t>(upper) + 1);
        for (qint32 e = 0; e <= upper; ++e) bases[static_cast<size_t>(e)] = withoutExtension(PathText::decode(m_store.name(e)));
        m_sortIndexKey = 0;
        std::stable_sort(m_sortIndex.begin(), m_sortIndex.end(), [&](qint32 a, qint32 b) {
            return bases[static_cast<size_t>(a)].compare(bases[static_cast<size_t>(b)], Qt::CaseInsensitive) < 0;
        });
    } else if (criterion == 1 && !m_stopNow) {
        SortFile(1);
    }

    if (content) {
        // Phase 2: the cheap key of every file.
        status(2);
        for (qint32 i = 0; i <= upper; ++i) {
            if (i % 20 == 0) {
                host.setDupProgressValue(i, QStringLiteral("Preparing for Duplicate Testing"));
                pumpEvents();
                if (stopped()) break;
            }
            m_store.digest.set(i, QString());
            if (word && criterion == 3) {
                const HotRecord& r = m_store.aFF.at(i);
                useWdAuto(PathText::decode(withSeparator(m_store.folderPath(r.folder)) + m_store.name(i)), i);
                if (m_stopNow || m_finishUp) break;
                continue;
            }
            if (m_currentOperation == Operation::Mp3Duplicates) mp3Range(i);
            // By content alone the key is the size: runs are found by the number itself.
            if (criterion == 2)
                m_store.comparisonKey.set(i, PathText::decode(m_store.name(i)).toLower() + padded(m_store.aFF.at(i).size, 12));
            else
                m_store.comparisonKey.set(i, QString());
            if (m_stopNow || m_finishUp) break;
        }
        SortFile(100);

        // Phase 3: runs of equal keys through the funnel. The runs are read on worker threads,
        // each by a funnel of its own; their classes are handed over here in the runs' order and
        // numbered as one funnel would have numbered them.
        status(3);
        bool finishing = m_finishUp;
        auto setAside = [&](qint32 entry) {
            m_store.digest.set(entry, QStringLiteral("NOHIT") + padded(host.NoHitMD5(), 10));
        };
        const bool comparing = !(word && criterion == 3);
        auto runEnd = [&](qint32 q) {
            qint32 end = q + 1;
            const qint32 first = m_sortIndex[static_cast<size_t>(q)];
            const QString& key = m_store.comparisonKey.get(first);
            const qint64 size = m_store.aFF.at(first).size;
            auto same = [&](qint32 e) {
                return m_store.aFF.at(e).size == size && sameKey(key, m_store.comparisonKey.get(e));
            };
            while (end <= upper && same(m_sortIndex[static_cast<size_t>(end)])) ++end;
            return end;
        };
        // The files of each run to read, in order; archive members are classed by digest after
        // their run, and what cannot be read is set aside here.
        struct Job {
            std::vector<DuplicateFunnel::File> run;
            std::vector<qint32> entries;
            std::vector<qint32> members;
        };
        std::vector<Job> jobs;
        for (qint32 q = 0; comparing && !finishing && q <= upper && !m_stopNow;) {
            const qint32 end = runEnd(q);
            if (end - q > 1) {
                Job& job = jobs.emplace_back();
                job.run.reserve(static_cast<size_t>(end - q));
                job.entries.reserve(static_cast<size_t>(end - q));
                for (qint32 k = q; k < end; ++k) {
                    const qint32 e = m_sortIndex[static_cast<size_t>(k)];
                    const HotRecord& r = m_store.aFF.at(e);
                    if (r.flag == 'Z') {
                        job.members.push_back(e);
                        continue;
                    }
                    const auto range = m_mp3Ranges.constFind(e);
                    // A cabinet member is no file to read; nor is a file whose audio could not be found.
                    if (r.flag != 0 || (range != m_mp3Ranges.constEnd() && range->offset < 0)) {
                        setAside(e);
                        continue;
                    }
                    const QPair<quint64, quint64> id = fileIdentity(e);
                    // The folder's path is shared with the store, not copied.
                    DuplicateFunnel::File file{m_store.folderPath(r.folder), m_store.name(e), id.first, id.second, r.size};
                    if (range != m_mp3Ranges.constEnd()) {
                        file.offset = range->offset;
                        file.fileSize = range->fileSize;
                    }
                    job.run.push_back(std::move(file));
                    job.entries.push_back(e);
                }
            }
            q = end;
        }
        struct Classified {
            bool ok = false;
            std::vector<qint64> classes;  // numbered from 1 within the run
            qint64 made = 0;
        };
        std::atomic<bool> abandon{false};
        std::mutex funnelsMutex;
        std::vector<std::unique_ptr<DuplicateFunnel>> funnels;
        const size_t threads = AheadWorkers<Classified>::threadCount();
        qint64 nextClass = 0;
        {
            AheadWorkers<Classified> readers(jobs.size(), [&](size_t j) {
                std::unique_ptr<DuplicateFunnel> funnel;
                {
                    const std::lock_guard lock(funnelsMutex);
                    if (!funnels.empty()) {
                        funnel = std::move(funnels.back());
                        funnels.pop_back();
                    }
                }
                if (!funnel) funnel = std::make_unique<DuplicateFunnel>([&] { return !abandon.load(std::memory_order_relaxed); }, threads);
                Classified c;
                const qint64 base = funnel->classesMade();
                c.ok = funnel->classify(jobs[j].run, c.classes);
                for (qint64& k : c.classes)
                    if (k > 0) k -= base;
                c.made = funnel->classesMade() - base;
                const std::lock_guard lock(funnelsMutex);
                funnels.push_back(std::move(funnel));
                return c;
            }, jobs.size());
            auto noteStop = [&] {
                if (m_stopNow || m_finishUp) abandon = true;
            };
            size_t j = 0;
            qint32 q = 0;
            // Documents and songs, keyed each by itself, are named at every position; by content
            // alone every hundredth position gives its size, by exact copy every fortieth its name.
            const bool everyPosition = criterion == 3 && (word || m_currentOperation == Operation::Mp3Duplicates);
            const qint32 every = everyPosition ? 1 : criterion == 2 ? 40 : 100;
            auto progressText = [&](qint32 i) {
                const qint32 e = m_sortIndex[static_cast<size_t>(i)];
                const QString name = PathText::decode(m_store.name(e));
                if (criterion == 2)
                    return (m_store.aFF.at(e).flag == 'Z' ? QStringLiteral("Testing Zip Files Named: ") : QStringLiteral("Testing Files Named: ")) + name;
                return QStringLiteral("Testing Files of size: ") + Format::thousands(m_store.aFF.at(e).size) +
                       (everyPosition ? QStringLiteral(" Bytes - ") + name + QLatin1Char(' ') : QStringLiteral(" Bytes  ")) +
                       QStringLiteral("> Checked: ") + Format::thousands(i) + QStringLiteral(" Files");
            };
            // A large member is announced before it is unpacked, at its own position.
            auto memberProgress = [&](qint32 from, qint32 to) {
                return [&, from, to](qint32 e) {
                    if (m_store.aFF.at(e).size <= 500000) return;
                    qint32 i = from;
                    while (i < to && m_sortIndex[static_cast<size_t>(i)] != e) ++i;
                    const QString name = PathText::decode(m_store.name(e));
                    host.setDupProgressValue(i, criterion == 2 ? QStringLiteral("Testing Zip Files Named: ") + name
                                                               : QStringLiteral("Testing Files of size: ") +
                                                                     Format::thousands(m_store.aFF.at(e).size) + QStringLiteral(" Bytes - ") +
                                                                     name + QStringLiteral(" > Checked: ") + Format::thousands(i) +
                                                                     QStringLiteral(" Files"));
                };
            };
            while (q <= upper && !m_stopNow) {
                const qint32 end = runEnd(q);
                // The positions from 1 on that this run covers.
                for (qint32 i = (std::max(q, 1) + every - 1) / every * every; i < end; i += every)
                    host.setDupProgressValue(i, progressText(i));
                if (!comparing) {
                    // Documents are keyed by their text already: their bytes are not compared.
                    if (end - q > 1) yieldSlice();
                    if (m_finishUp) break;
                    q = end;
                    continue;
                }
                if (end - q > 1) {
                    if (finishing || j >= jobs.size()) {
                        // Not compared: their shared key must not make a set of them.
                        for (qint32 k = q; k < end; ++k) setAside(m_sortIndex[static_cast<size_t>(k)]);
                    } else {
                        Job& job = jobs[j];
                        noteStop();
                        // A job not taken may still be in a worker's hands: it stays until they are joined.
                        const bool taken = !abandon;
                        Classified c = taken ? readers.take(j, [&] {
                            yieldSlice();
                            noteStop();
                        }) : Classified{};
                        ++j;
                        if (c.ok && !abandon) {
                            for (qint64& k : c.classes)
                                if (k > 0) k += nextClass;
                            nextClass += c.made;
                            for (size_t k = 0; k < job.entries.size(); ++k) {
                                if (c.classes[k] == DuplicateFunnel::kSetAside) setAside(job.entries[k]);
                                else m_store.digest.setClass(job.entries[k], c.classes[k]);
                            }
                            if (!job.members.empty())
                                classMembers(nextClass, job.run, c.classes, job.members, setAside, memberProgress(q, end));
                        } else {
                            for (qint32 e : job.entries) setAside(e);
                            for (qint32 e : job.members) setAside(e);
                        }
                        if (taken) job = Job{};
                        yieldSlice();
                        if (m_finishUp) finishing = true;
                    }
                }
                q = end;
            }
            abandon = true;
        }
        m_duplicateBytesRead = 0;
        for (const auto& funnel : funnels) m_duplicateBytesRead += funnel->bytesRead();
        if (m_stopNow) traceLine(p.name() + QStringLiteral("Terminating on StopNow"));

        // Phase 4.
        status(4);
        if (!m_stopNow) SortFile(word && criterion == 3 ? 100 : 101);
    }

    // The documents the reader could not read, and where their list is.
    if (!m_stopNow && word && m_exceptions && m_exceptions->count() > 0) {
        saveExceptionList();
        DialogService::instance().msgBox(StringTable::text(426) + AppState::workspaceFolder + QStringLiteral("/Exception.txt"),
                                         Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
    }

    // Phase 5: the first group.
    status(5);
    m_wordReader.reset();
    if (criterion < 1 || criterion > 4) {
        DialogService::instance().msgBox(QString::number(criterion) + QStringLiteral(" Dup Option not programmed") + p.name(),
                                         Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
    }
    std::vector<QString> keys;
    const bool grouping = !m_stopNow && criterion >= 1 && criterion <= 4;
    // By content alone a key is the digest text and the size: both are compared as they are
    // stored, and the key's text is made only for the sets.
    const bool byDigest = criterion == 3 && !word;
    auto digestKey = [&](qint32 e) { return m_store.digest.get(e) + padded(m_store.aFF.at(e).size, 15); };
    if (grouping && !byDigest) {
        keys.resize(static_cast<size_t>(upper) + 1);
        for (qint32 q = 0; q <= upper; ++q) {
            const qint32 e = m_sortIndex[static_cast<size_t>(q)];
            const QString name = PathText::decode(m_store.name(e));
            QString& k = keys[static_cast<size_t>(q)];
            switch (criterion) {
            case 1: k = name.toLower(); break;
            case 2: k = m_store.digest.get(e) + padded(m_store.aFF.at(e).size, 15) + name; break;
            case 3: k = m_store.comparisonKey.get(e); break;
            case 4: k = q == 0 ? withoutExtension(name).toLower() : withoutExtension(name); break;
            default: break;
            }
        }
    }

    // Phase 6: grouping.
    status(6);
    if (grouping) {
        auto open = [&](qint32 q) {
            const qint32 e = m_sortIndex[static_cast<size_t>(q)];
            const HotRecord& r = m_store.aFF.at(e);
            table.push_back({byDigest ? QString() : keys[static_cast<size_t>(q)], 1, r.size, r.typeIndex, q, q});
        };
        auto sameGroup = [&](qint32 q, const Candidate& g) {
            if (!byDigest) return sameKey(keys[static_cast<size_t>(q)], g.key);
            const qint32 e = m_sortIndex[static_cast<size_t>(q)];
            const qint32 first = m_sortIndex[static_cast<size_t>(g.first)];
            return m_store.aFF.at(e).size == m_store.aFF.at(first).size && m_store.digest.same(e, first);
        };
        open(0);
        for (qint32 q = 1; q <= upper; ++q) {
            if (stopped()) break;
            if ((criterion == 1 || criterion == 4) && q % 400 == 0) {
                host.setDupProgressValue(q, QStringLiteral("Testing Files Named: ") + keys[static_cast<size_t>(q)]);
                if (criterion == 1) {
                    pumpEvents();
                    if (stopped()) break;
                }
            }
            Candidate& g = table.back();
            if (sameGroup(q, g)) {
                ++g.count;
                g.total += m_store.aFF.at(m_sortIndex[static_cast<size_t>(q)]).size;
                g.last = q;
            } else {
                open(q);
            }
        }
    }

    // Phase 7: candidates. Documents show their real size again; their sets keep the characters.
    status(7);
    if (word && !m_stopNow) {
        for (qint32 e = 0; e <= upper; ++e) {
            if (!m_store.statusBit(e, EntryStatus::WordDocument)) continue;
            m_store.aFF.mut(e).size = m_store.savedAmount.get(e);
        }
    }
    qint32 sets = 0;
    if (!m_stopNow) {
        QString text = Format::thousands(static_cast<qint64>(table.size())) + QStringLiteral(" Candidates");
        host.updateProgress(text, 0, 0, 0, 0);
        if (m_dups) clearObj(m_dups, p.name() + QStringLiteral("cDups"));
        auto list = std::make_unique<cDups>(m_services, m_host);
        list->regClass(QStringLiteral("cDups"), className());
        list->iDup(std::max<qint32>(static_cast<qint32>(table.size()) - 1, 0));
        list->redimDups();
        list->iDup(0);
        m_dupsList = list.get();
        m_dups = std::move(list);

        // Phase 8: sets.
        status(8);
        for (const Candidate& g : table) {
            if (g.count < 2) continue;
            const qint32 first = m_sortIndex[static_cast<size_t>(g.first)];
            m_dupsList->passedFile(cDups::setRecord(byDigest ? digestKey(first) : g.key, PathText::decode(m_store.name(first)), g.count,
                                                    g.total, g.type, g.first, g.last));
            ++sets;
        }
    } else {
        status(8);
    }
    table.clear();
    table.shrink_to_fit();

    // Phase 9.
    status(9);
    if (!m_stopNow && m_dupsList) {
        m_dupsList->iDup(sets - 1);
        m_dupsList->redimPreserveDups();
        if (m_dupsList->dupItemsCount() < 1) {
            // No set: the entries go, and the search reports that nothing was found.
            m_store.eraseFiles();
            m_store.eraseStatus();
            m_fileIds.clear();
            m_fewFileIds.clear();
            m_entryCount = 0;
            return;
        }
        m_dupsList->dupOption(static_cast<qint16>(criterion));
        m_dupsList->colHeaders(StringTable::text(criterion == 2 ? 356 : criterion == 3 ? 357 : 358));
        QString text = Format::thousands(sets) + QStringLiteral(" Duplicates");
        host.updateProgress(text, 0, 0, 0, 0);
    }
    status(10);
}

void cFindFiles::processDupSort(const QString& column, qint16 order) {
    if (AppState::exitFlag || !m_dupsList) return;
    m_dupsList->triggerSort(column, order);
}

namespace cFindFilesDuplicatesDetail {

// The mount point that is the longest whole-component prefix of `path` ("/" at least).
QByteArray driveOf(const QByteArray& path, const std::vector<QByteArray>& mountPoints) {
    QByteArray best("/");
    for (const QByteArray& m : mountPoints) {
        if (m.size() <= best.size()) continue;
        if (path.startsWith(m) && (m.endsWith('/') || path.size() == m.size() || path.at(m.size()) == '/')) best = m;
    }
    return best;
}

}

std::vector<QByteArray> cFindFiles::driveMountPoints() {
    std::vector<QByteArray> mountPoints;
    for (const MountTable::Drive& d : MountTable::drives()) mountPoints.push_back(PathText::encode(d.mountPoint));
    return mountPoints;
}

QString cFindFiles::currentDrive(const std::vector<QByteArray>& mountPoints) const {
    using namespace cFindFilesDuplicatesDetail;
    const HotRecord& r = m_store.aFF.at(m_filePtr);
    return PathText::decode(driveOf(withSeparator(m_store.folderPath(r.folder)) + m_store.name(m_filePtr), mountPoints));
}

QString cFindFiles::findAllDrives(qint32 setsShown) {
    using namespace cFindFilesDuplicatesDetail;
    Proc p(m_traceTag + QStringLiteral("findAllDrives"));
    QString result;
    if (!m_dupsList) return result;
    p.step(1, [&] {
        std::vector<QByteArray> mountPoints;
        for (const MountTable::Drive& d : MountTable::drives()) mountPoints.push_back(PathText::encode(d.mountPoint));
        QList<QByteArray> all;
        m_dupsList->MultipleDriveSearch(true);
        const qint32 sets = std::min<qint32>(setsShown, static_cast<qint32>(m_dupsList->fullList().size()));
        for (qint32 s = 0; s < sets; ++s) {
            m_dupsList->iDup(s);
            const qint32 hi = m_dupsList->hiItem();
            const qint32 lo = m_dupsList->loItem();
            QList<QByteArray> here;
            for (qint32 q = lo; q <= hi; ++q) {
                m_filePtr = usePointer(q);
                const HotRecord& r = m_store.aFF.at(m_filePtr);
                const QByteArray drive = driveOf(withSeparator(m_store.folderPath(r.folder)) + m_store.name(m_filePtr), mountPoints);
                if (!here.contains(drive)) here.append(drive);
            }
            if (here.size() > 1) {
                m_dupsList->multipleDrives(true);
                for (const QByteArray& d : here) {
                    if (all.contains(d)) continue;
                    all.append(d);
                    // A mount point is a name too: it may hold "|".
                    result += EntryText::escapeBytes(d) + QLatin1Char('|');
                }
            }
        }
        m_dupsList->MultipleDriveSearch(all.size() > 1);
        m_dupsList->createSubSetArray();
    });
    return result;
}
