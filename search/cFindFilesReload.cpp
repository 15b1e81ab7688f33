// Saved duplicate results: the entry form the save copies entries in, and the reload of the
// saved results file into a result set with fresh file facts and its sets.
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/EntryText.h"
#include "core/LocalDayCount.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "platform/DialogService.h"
#include "platform/FileStat.h"
#include "platform/PathText.h"
#include "platform/ZipEngine.h"
#include "search/SearchHost.h"
#include "search/cDups.h"
#include "search/cFindFiles.h"
#include <QFile>
#include <QHash>
#include <algorithm>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>

namespace cFindFilesReloadDetail {

// Writes single duplicate entries as text and rebuilds a whole result set from the saved file.
// currentFileDupSave and passFileDupSave form one pair around m_filePtr: the first packs the entry
// there into a text, the second unpacks such a text, with a set number added, into the entry
// there. doReload works alone: it parses the file into these rows, fills the store from them,
// reads fresh facts from disk or archive, sorts, and groups neighbours with equal keys into a new
// cDups list. An empty digest carries the news that a file is gone from the fact step to the
// grouping.
struct SavedRow {
    qint32 set = 0;
    QByteArray name;
    QByteArray folder;
    QString member;
};

// The fields the writer quotes: quotes dropped, then the escapes of names decoded (a comma or a
// quote inside a name is written %2C or %22).
QByteArray unquoted(const QString& field) {
    QString t = field;
    // The quotes go before decoding, so a quote that belongs to the name, still written %22 here,
    // survives.
    t.remove(QLatin1Char('"'));
    return EntryText::unescapeBytes(t);
}

// Only a dot after the first character starts an extension: "a.tar.gz" gives "a.tar", while
// ".profile" stays whole.
QString withoutExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

}

// Gives name, folder and member joined by "|", with "^" as the member of an entry that is not
// flagged Z, for example "a.txt|/d/Data|^". The set number that passFileDupSave needs as a fourth
// field is not part of it.
QString cFindFiles::currentFileDupSave(const QString& callerTrace) {
    Proc p(m_traceTag + QStringLiteral("currentFileDupSave"));
    QString result;
    p.keys(QStringLiteral("strResult=") + result + QStringLiteral(" valueString= m.filePtr=") + QString::number(m_filePtr) +
           QStringLiteral(" CalledBy=") + callerTrace);
    p.step(1, [&] {
        const HotRecord& r = m_store.aFF.at(m_filePtr);
        result = EntryText::escapeBytes(m_store.name(m_filePtr)) + QLatin1Char('|') +
                 EntryText::escapeBytes(m_store.folderPath(r.folder)) + QLatin1Char('|');
        if (r.flag != 'Z') {
            result += QLatin1Char('^');
        } else {
            QString member = m_store.memberName.get(m_filePtr);
            // The member is saved bare: "[docs/a.txt]" becomes "docs/a.txt".
            member.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
            result += EntryText::escape(member.trimmed());
        }
    });
    return result;
}

// Fills the entry at m_filePtr from "name|folder|member|set". The pointer is not advanced here, so
// the caller must set it before each call, or the same entry is overwritten.
void cFindFiles::passFileDupSave(const QString& entry) {
    Proc p(m_traceTag + QStringLiteral("passFileDupSave") + entry);
    p.step(1, [&] {
        const QStringList f = entry.split(QLatin1Char('|'));
        // Checked before anything is changed, so a short text leaves the store as it was.
        if (f.size() < 4) throw AppError::of(9);
        // Doubling keeps regrowth rare when entries are passed one by one. Files and status grow
        // together because both are indexed by the same entry number.
        if (m_filePtr > m_store.aFF.ubound()) {
            m_store.redimFilesPreserve(2 * m_filePtr);
            m_store.redimStatusPreserve(2 * m_filePtr);
        }
        const qint32 i = m_filePtr;
        // The reference is taken only after the arrays may have grown, since growth can move the
        // records. The reset clears what an earlier entry left in this slot.
        HotRecord& r = m_store.aFF.mut(i);
        r = HotRecord();
        m_store.setWrittenOwnerAndSet(i, 0, 0);
        m_store.setName(i, EntryText::unescapeBytes(f[0]));
        r.folder = subListFolder(EntryText::unescapeBytes(f[1]));
        if (f[2] != QLatin1String("^")) {
            m_store.setFlag(i, QStringLiteral("Z"));
            m_store.status.at(i);
            m_store.memberName.set(i, EntryText::unescape(f[2]));
            m_oneOrMoreZips = true;
        }
        // A set field that is not a number becomes 0.
        m_store.setDupSet(i, f[3].toInt());
    });
}

// Replaces the current results with those of the saved file. Only reading the file and filling the
// store end the reload when their step reports failure; the results of the other steps are not
// checked, so later code has to cope with a criterion of 0, partly filled rows and entries without
// facts.
void cFindFiles::doReload() {
    using namespace cFindFilesReloadDetail;
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("doReload"));
    SearchHost& host = m_host;
    QList<QByteArray> lines;
    qint16 criterion = 0;
    const QString path = AppState::workspaceFolder + QStringLiteral("/DupSave/DUPSAVE.DAT");
    // Set only once the file is open, which tells a failed open apart even where the step lets the
    // method go on.
    bool opened = false;
    if (!p.step(2, [&] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) throw AppError::of(53, path);
            opened = true;
            // Lines end in CR LF or LF; a last line terminator starts no further line.
            QByteArray all = file.readAll();
            lines = all.split('\n');
            if (all.endsWith('\n')) lines.removeLast();
            for (QByteArray& l : lines)
                if (l.endsWith('\r')) l.chop(1);
        }))
        return;
    if (!opened) {
        // Nothing to show: the display reports it and lets the pane go.
        m_entryCount = 0;
        host.prepareDisplay(0, false);
        return;
    }
    p.step(3, [&] {
        bool ok = false;
        // Anything but a whole number in the 16-bit range raises error 13, an empty first line
        // included. The criterion then keeps its 0, under which no sets are formed.
        const int value = lines.isEmpty() ? 0 : QString::fromUtf8(lines.first()).trimmed().toInt(&ok);
        if (!ok || value < -32768 || value > 32767) throw AppError::of(13);
        criterion = static_cast<qint16>(value);
    });
    m_reloadedCriterion = criterion;
    // Rows between the header line and the closing line.
    const qint32 n = std::max<qint32>(static_cast<qint32>(lines.size()) - 3, 0);
    if (n < 1) {
        m_entryCount = 0;
        host.prepareDisplay(0, false);
        return;
    }
    host.programStatus(QStringLiteral("Loading Individual Files"));
    std::vector<SavedRow> rows(static_cast<size_t>(n));
    for (qint32 i = 0; i < n; ++i) {
        SavedRow& row = rows[static_cast<size_t>(i)];
        const QStringList f = QString::fromUtf8(lines[i + 2]).split(QLatin1Char(','));
        p.keys(QStringLiteral("Row=") + QString::number(i + 3));
        p.step(4, [&] {
            // Fields are read with value(), which yields an empty text for a missing one, and the
            // count is checked last, so a short row keeps the fields it did have.
            row.set = f.value(0).toInt();
            row.name = unquoted(f.value(1));
            row.folder = unquoted(f.value(2));
            row.member = QString::fromUtf8(unquoted(f.value(3)));
            if (f.size() < 4) throw AppError::of(9);
        });
        if (!row.member.isEmpty()) m_oneOrMoreZips = true;
    }
    // Drops the row number, so an error in a later step is not reported against the last row read.
    p.keys(QString());
    // Brings the entries of one folder together in byte order. The set number decides between
    // equal names in one folder, such as members of one archive.
    std::stable_sort(rows.begin(), rows.end(), [](const SavedRow& a, const SavedRow& b) {
        if (a.folder != b.folder) return a.folder < b.folder;
        if (a.name != b.name) return a.name < b.name;
        return a.set < b.set;
    });

    host.programStatus(QStringLiteral("Rebuilding Duplicate File Structures"));
    if (!p.step(5, [&] {
            m_currentOperation = Operation::None;
            rebuildTraceTag();
            // The arguments are upper bounds, not counts: n rows take entries 0 to n - 1.
            m_store.redimFiles(n - 1);
            m_store.redimStatus(n - 1);
            // Folder numbering starts afresh with an empty dictionary, as numbers from earlier
            // results would not fit the new store. Binary comparison keeps folders apart that
            // differ only in case.
            m_subListFolders = std::make_unique<OrderedDict<QByteArray, qint32>>(CompareMode::Binary);
            m_nextFolderNumber = 0;
            for (qint32 i = 0; i < n; ++i) {
                const SavedRow& row = rows[static_cast<size_t>(i)];
                HotRecord& r = m_store.aFF.mut(i);
                r = HotRecord();
                r.folder = subListFolder(row.folder);
                m_store.setWrittenOwnerAndSet(i, 0, row.set);
                m_store.setName(i, row.name);
                if (!row.member.isEmpty()) {
                    m_store.setFlag(i, QStringLiteral("Z"));
                    m_store.memberName.set(i, row.member);
                }
            }
            m_entryCount = n;
            // Comes after the last subListFolder call and before the next step asks the store for
            // folder paths.
            convertFolderDict();
        }))
        return;
    rows.clear();

    host.programStatus(QStringLiteral("Obtaining Duplicate File Attributes"));
    LocalDayCount days;
    // Each archive is listed once for the whole reload.
    QHash<QByteArray, std::optional<std::vector<ZipMember>>> archives;
    p.step(7, [&] {
        for (qint32 i = 0; i < n; ++i) {
            HotRecord& r = m_store.aFF.mut(i);
            const QByteArray folder = m_store.folderPath(r.folder);
            const QByteArray name = m_store.name(i);
            const QByteArray full = withSeparator(folder) + name;
            // The saved set number padded to ten digits, 12 giving "0000000012", so that text
            // order equals number order. It is stored as digest and comparison key; no content is
            // hashed here.
            const QString digits = QString::number(m_store.dupSet(i)).rightJustified(10, QLatin1Char('0'));
            struct statx st {};
            // Links are not followed, so a path that has become a symbolic link fails the
            // regular-file test below. An archive member normally fails here too, as its path
            // names nothing on disk, and goes on to the archive look-up.
            if (::statx(AT_FDCWD, full.constData(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                        STATX_TYPE | STATX_MODE | STATX_UID | STATX_SIZE | STATX_BLOCKS | STATX_ATIME | STATX_MTIME | STATX_BTIME,
                        &st) == 0 &&
                S_ISREG(st.stx_mode)) {
                r.size = static_cast<qint64>(st.stx_size);
                r.attributes = FileStat::attributesOf(st, name, false);
                r.modified = days.fromUnix(st.stx_mtime.tv_sec, st.stx_mtime.tv_nsec);
                r.accessed = days.fromUnix(st.stx_atime.tv_sec, st.stx_atime.tv_nsec);
                // Not every file system records a creation time; without one the field is 0.
                r.created = (st.stx_mask & STATX_BTIME) && st.stx_btime.tv_sec != 0
                                ? days.fromUnix(st.stx_btime.tv_sec, st.stx_btime.tv_nsec)
                                : 0.0;
                const qsizetype dot = name.lastIndexOf('.');
                m_store.setExt(i, dot > 0 ? PathText::decode(name.mid(dot)).toLower() : QString());
                m_store.digest.set(i, digits);
                m_store.comparisonKey.set(i, digits);
                continue;
            }
            // A member: its archive is the folder path without the member separator.
            QByteArray archive = folder;
            // A plain file that is gone arrives here as well, and its folder is then tried as an
            // archive.
            if (archive.endsWith('\\') || archive.endsWith('/')) archive.chop(1);
            auto it = archives.find(archive);
            if (it == archives.end()) {
                std::optional<std::vector<ZipMember>> listing;
                ZipEngine zip;
                if (ZipEngine::isZipContent(PathText::decode(archive)) && zip.open(PathText::decode(archive)) == 0)
                    listing = zip.members();
                // A failed listing is stored too, as an empty optional, so an unreadable archive
                // is not opened again for each of its members.
                it = archives.insert(archive, listing);
            }
            if (!it->has_value()) continue;
            const QString wanted = PathText::decode(name);
            for (const ZipMember& m : **it) {
                // Member names are compared by their last part: "docs/a.txt" matches "a.txt",
                // while a folder entry "docs/" gives an empty text.
                const QString base = m.name.section(QLatin1Char('/'), -1);
                if (base != wanted) continue;
                r.size = m.size;
                r.attributes = m.attributes;
                r.modified = r.accessed = m.lastWriteTime;
                const qsizetype dot = wanted.lastIndexOf(QLatin1Char('.'));
                m_store.setExt(i, dot > 0 ? wanted.mid(dot).toLower() : QString());
                m_store.digest.set(i, digits);
                m_store.comparisonKey.set(i, digits);
                break;
            }
        }
    });
    // Needs the extensions set above, and must run before the groups copy typeIndex.
    resolveAllFType();

    p.step(9, [&] { SortFile(101); });
    // Criterion 2 groups by set number too: a name shared by two saved sets says nothing of content.
    // A file gone since the save has nothing left to keep or delete: it joins no set.
    auto keyOf = [&](qint32 q) -> QString {
        const qint32 e = usePointer(q);
        if (m_store.digest.get(e).isEmpty()) return QStringLiteral("NOHIT") + QString::number(m_host.NoHitMD5()).rightJustified(10, QLatin1Char('0'));
        const QString name = PathText::decode(m_store.name(e));
        // Criteria 2 and 3 rely on the saved set number, 1 and 4 on the name: "a.txt" and "a.doc"
        // share the key "a" under 4 but differ under 1.
        switch (criterion) {
        case 2: case 3: return QString::number(m_store.dupSet(e));
        case 4: return withoutExtension(name);
        case 1: return name;
        default: return QString();
        }
    };
    // One run of neighbouring rows with the same key. first and last are positions in the sorted
    // order, not entry numbers; name and type come from the run's first row.
    struct Group {
        QString key, name;
        qint32 count = 0;
        qint64 total = 0;
        qint32 type = 0, first = 0, last = 0;
    };
    std::vector<Group> groups;
    host.programStatus(QStringLiteral("Final Structures being prepared."));
    for (qint32 q = 0; q < n; ++q) {
        const qint32 e = usePointer(q);
        const HotRecord& r = m_store.aFF.at(e);
        const QString k = keyOf(q);
        // Only the latest group is compared, so equal keys must be neighbours after the sort. Case
        // is ignored: "A.TXT" joins "a.txt". With a criterion outside 1 to 4 each row starts its
        // own group and no set results.
        if (q > 0 && criterion >= 1 && criterion <= 4 && k.compare(groups.back().key, Qt::CaseInsensitive) == 0) {
            Group& g = groups.back();
            ++g.count;
            g.total += r.size;
            g.last = q;
        } else {
            groups.push_back({k, PathText::decode(m_store.name(e)), 1, r.size, r.typeIndex, q, q});
        }
    }

    p.step(12, [&] {
        if (m_dups) clearObj(m_dups, p.name() + QStringLiteral("cDups"));
        auto list = std::make_unique<cDups>(m_services, m_host);
        list->regClass(QStringLiteral("cDups"), className());
        // Sized for the most sets possible, one per group, then rewound to 0 for filling. With 5
        // groups of which 2 hold several files, the upper bound is 4 here and is cut to 1 after
        // the loop.
        list->iDup(std::max<qint32>(static_cast<qint32>(groups.size()) - 1, 0));
        list->redimDups();
        list->iDup(0);
        list->dupOption(criterion);
        if (criterion >= 1 && criterion <= 4)
            list->colHeaders(StringTable::text(criterion == 2 ? 356 : criterion == 3 ? 357 : 358));
        qint32 sets = 0;
        for (const Group& g : groups) {
            // A group of one is no duplicate, for instance when the other files of its set are
            // gone.
            if (g.count < 2) continue;
            list->passedFile(cDups::setRecord(g.key, g.name, g.count, g.total, g.type, g.first, g.last));
            ++sets;
        }
        // Trimming must wait until the sets are counted; with none the bound becomes -1.
        list->iDup(sets - 1);
        list->redimPreserveDups();
        list->createSubSetArray();
        // The plain pointer is taken before the move empties list. It stays valid as long as
        // m_dups owns the object.
        m_dupsList = list.get();
        m_dups = std::move(list);
    });
    // Passes the number of entries, gone files included, not the number of sets.
    host.prepareDisplay(n, false);
    host.programStatus(QStringLiteral("Saved Duplicate Results Reloaded"));
    host.mousePointer(SearchHost::MousePointer::Default);
}
