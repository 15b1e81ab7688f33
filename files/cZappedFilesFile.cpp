#include "files/cZappedFiles.h"
#include "platform/AtomicFile.h"
#include "platform/PathText.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/EntryText.h"
#include "core/Format.h"
#include "files/cZipWork.h"
#include "platform/DialogService.h"
#include <QFile>
#include <QHash>
#include <cerrno>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace ZappedFileParts {
const QString kSaving = QStringLiteral("Saving Current Pending Deletes List");
const QString kInUse = QStringLiteral("Unable to remove existing Pending Deletes File because it is in-use.   RETRY?");

// The question after a failed save. The file cannot be in use here (a name is never locked), so
// the box names the file and the system's reason instead: a full disk, a folder without rights.
QString retryText(const QString& file, int err, bool removing) {
    if (err == EBUSY || err == ETXTBSY) return kInUse;
    return QStringLiteral("Unable to %1 Pending Deletes File %2 because: %3.   RETRY?")
        .arg(removing ? QStringLiteral("remove existing") : QStringLiteral("write"), file, qt_error_string(err));
}

cZappedFiles::CommitFailure& commitFailure() {
    static cZappedFiles::CommitFailure hook;
    return hook;
}

// Lines end at CR LF, a lone CR or a lone LF; an empty tail after the last end is no line.
QList<QByteArray> splitLines(const QByteArray& all) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const char c = all.at(i);
        if (c != '\r' && c != '\n') continue;
        lines.append(all.mid(start, i - start));
        if (c == '\r' && i + 1 < all.size() && all.at(i + 1) == '\n') ++i;
        start = i + 1;
    }
    if (start < all.size()) lines.append(all.mid(start));
    return lines;
}

bool askRetry(const QString& text) {
    return DialogService::instance().msgBox(text, Vb::vbYesNo | Vb::vbCritical, QString::fromLatin1(AppState::appTitle)) == Vb::vbYes;
}
}
using namespace ZappedFileParts;

void cZappedFiles::commitFailureHook(CommitFailure hook) { commitFailure() = std::move(hook); }

void cZappedFiles::persistZappedFiles() {
    const Command command(*this);
    busy(true);
    status(kSaving);
    QByteArray content;
    qint32 written = 0;
    const qint32 top = upperBound();
    for (qint32 i = 0; i <= top; ++i) {
        const Entry& e = m_entries[static_cast<size_t>(i)];
        if (e.isEmpty()) continue;
        bool write = true;
        if (e.isMember()) {
            // A member no longer in its archive is left out of the file.
            write = memberOf(e.path, e.name) != nullptr;
        } else {
            // So is a file that went (the list's own command may have just deleted it).
            struct stat st {};
            write = ::lstat(e.fullName().constData(), &st) == 0 || errno != ENOENT;
        }
        if (write) {
            content += EntryText::escapeBytes(e.fullName()).toUtf8() + '\t' + EntryText::escape(e.deleteReason).toUtf8() + '|' +
                       EntryText::escape(e.compressionFlag).toUtf8() + "\r\n";
            ++written;
        }
        if (i % 500 == 0)
            status(kSaving + QStringLiteral(" - [ ") + Format::thousands(i) + QStringLiteral(" of ") + Format::thousands(top) +
                   QStringLiteral(" ]"));
    }
    const QString file = listFile();
    const QByteArray native = PathText::encode(file);
    for (;;) {
        int err = 0;
        if (written == 0) {
            // An empty list is kept as no file at all.
            if (::unlink(native.constData()) != 0 && errno != ENOENT) err = errno;
        } else {
            AtomicFile out(native, true);
            err = out.create();
            if (err == 0) err = out.write(content);
            if (err == 0 && commitFailure() && commitFailure()()) err = EBUSY;
            if (err == 0) err = out.commit();
        }
        if (err == 0) break;
        busy(false);
        DoEvents();
        if (!askRetry(retryText(file, err, written == 0))) break;  // the old file stays as it was
        busy(true);
    }
    status(QString());
    busy(false);
}

void cZappedFiles::loadSavedZappedFiles() {
    const Command command(*this);
    // What the list held before: a name that is not loaded again had gone.
    QSet<QByteArray> before;
    for (qint32 i = 0; i < m_zapCount && i <= upperBound(); ++i)
        if (!m_entries[static_cast<size_t>(i)].isEmpty()) before.insert(m_entries[static_cast<size_t>(i)].fullName());
    m_index.clear();
    m_entries.assign(5001, Entry());
    m_zapCount = 0;
    const QString file = listFile();
    QFile in(file);
    if (in.exists()) {
        busy(true);
        status(QStringLiteral("Loading Pending Deletes List"));
        if (!in.open(QIODevice::ReadOnly)) throw AppError::fromErrno(EACCES, file);
        const QList<QByteArray> lines = splitLines(in.readAll());
        in.close();
        qint32 counter = 0;
        QHash<QByteArray, qint32> positions;  // a loaded name's entry
        try {
            for (const QByteArray& raw : lines) {
                DoEvents();
                if (counter % 500 == 0)
                    status(QStringLiteral("Validating Pending Deletes List: ") + Format::thousands(counter) +
                           QStringLiteral(" Files Found and Validated."));
                if (counter == std::numeric_limits<qint32>::max()) throw AppError::of(6, QStringLiteral("loadSavedZappedFiles"));
                ++counter;
                const QString line = QString::fromUtf8(raw);
                const qsizetype tab = line.indexOf(QLatin1Char('\t'));
                if (tab < 0) continue;
                const QByteArray fullName = EntryText::unescapeBytes(line.left(tab));
                const QString rest = line.mid(tab + 1);
                // Only a zip member is read as a member: any other flag ("C" of a cabinet member)
                // names no file, so its line is dropped.
                const bool member = rest.contains(QLatin1String("|Z"));
                const qsizetype bar = rest.indexOf(QLatin1Char('|'));
                const QString reason = EntryText::unescape(bar < 0 ? rest : rest.left(bar));
                // A name listed twice is one entry (one file, counted and shown once) with the
                // reason of its later line.
                if (const auto it = positions.constFind(fullName); it != positions.constEnd()) {
                    m_entries[static_cast<size_t>(*it)].deleteReason = reason;
                    m_index.insert(fullName, reason);
                    continue;
                }
                if (upperBound() < m_zapCount) growTo(m_zapCount + 5000);
                Entry e;
                if (!makeEntry(fullName, member, e, true)) {
                    // Only a name this list took (a file, a zip member) is one that went away.
                    const QString flag = bar < 0 ? QString() : rest.mid(rest.lastIndexOf(QLatin1Char('|')) + 1);
                    if (flag.isEmpty() || flag == QLatin1String("Z")) before.insert(fullName);
                    continue;  // the file or member has gone
                }
                e.deleteReason = reason;
                if (member) e.compressionFlag = QStringLiteral("Z");
                positions.insert(fullName, m_zapCount);
                m_entries[static_cast<size_t>(m_zapCount)] = std::move(e);
                addToDictionary();
            }
        } catch (const AppError& e) {
            if (e.number() != 6) throw;
            // An overflow while a line is taken apart: what was read so far is kept.
            busy(false);
            status(QString());
            DialogService::instance().msgBox(QStringLiteral("An error has occured while attempting to read the Pending Deletes List.\r\n\r\n"
                                                            "As much as possible has been salvaged from the list."),
                                             Vb::vbCritical, QString::fromLatin1(AppState::appTitle));
        }
        busy(false);
        status(QString());
    }
    // One spare position remains after the entries.
    m_entries.resize(static_cast<size_t>(m_zapCount) + 1);
    for (const QByteArray& name : std::as_const(before))
        if (!m_index.contains(name)) m_gone.insert(name);
}
