// The Word duplicate search's document keys and the list of documents the reader could not read.
#include "core/AppError.h"
#include "platform/AtomicFile.h"
#include <cstring>
#include "core/AppState.h"
#include "core/EntryText.h"
#include "core/Proc.h"
#include "platform/PathText.h"
#include "search/SearchHost.h"
#include "search/cFindFiles.h"
#include <QCryptographicHash>
#include <QFile>

namespace cFindFilesWordDetail {

// Reads the file as a stream and returns the digest as hex text. An empty result means the file
// could not be opened or read, and callers must test for it.
QString bytesMd5(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QCryptographicHash h(QCryptographicHash::Md5);
    if (!h.addData(&f)) return QString();
    return QString::fromLatin1(h.result().toHex());
}

// A stand-alone key with the host's number padded to ten digits: 42 gives "NOHIT0000000042".
QString noHit(SearchHost& host) {
    return QStringLiteral("NOHIT") + QString::number(host.NoHitMD5()).rightJustified(10, QLatin1Char('0'));
}

}

void cFindFiles::newWordReader() {
    // The old reader is released before another is made. Without a factory the pointer stays null,
    // which useWdAuto allows for.
    m_wordReader.reset();
    if (WordReader::make)
        m_wordReader = WordReader::make([this](const QString& path, const QString& cause) { passWordException(path, cause); });
}

void cFindFiles::passWordException(const QString& fullPath, const QString& cause) {
    traceLine(m_traceTag + QStringLiteral("passWordException:") + fullPath + QLatin1Char('|') + cause);
    if (!m_exceptions) return;
    // The first cause given for a document is kept; later ones appear only in the trace.
    if (!m_exceptions->exists(fullPath)) m_exceptions->add(fullPath, cause);
}

// Gives one entry its comparison key, built from the document's counts and digest. A document that
// fails gets a NOHIT key instead, and the reader is replaced before the next one.
void cFindFiles::useWdAuto(const QString& fullPath, qint32 entry) {
    using namespace cFindFilesWordDetail;
    traceLine(m_traceTag + QStringLiteral("useWdAuto:") + fullPath);
    SearchHost& host = m_host;
    ++m_wordAttempts;
    // Fills the digest only where it is still empty: from the file's bytes, or with a NOHIT key
    // when those cannot be read either.
    auto fallbackDigest = [&] {
        if (!m_store.digest.get(entry).isEmpty()) return;
        const QString d = bytesMd5(fullPath);
        m_store.digest.set(entry, d.isEmpty() ? noHit(host) : d);
    };
    QString d;
    for (;;) {
        try {
            // Without a reader the text digest is empty, so the document is keyed by its bytes and
            // zero counts.
            d = m_wordReader ? m_wordReader->calcWordMD5(fullPath) : QString();
            break;
        } catch (const AppError& e) {
            ++m_wordFailures;
            // Eleven failures in eleven attempts ask the user; eleven in twelve do not, since one
            // document could be read.
            if (m_wordFailures > 10 && m_wordFailures == m_wordAttempts) {
                // No document could be read at all: the user decides. Retry reads the document
                // again; Ignore goes on without its text (keyed by its bytes).
                Proc p(m_traceTag + QStringLiteral("useWdAuto"));
                p.keys(QStringLiteral("No Success on useWDAuto"));
                const Proc::Outcome answer = p.handle(e);
                if (answer == Proc::Outcome::Retry) continue;
                if (answer == Proc::Outcome::Leave) {
                    // Leaving ends the whole search, not just this document, and the entry gets no
                    // key.
                    m_stopNow = true;
                    return;
                }
                d.clear();
                break;
            }
            // Skipped: the document joins no set, and a fresh reader goes on.
            m_store.comparisonKey.set(entry, noHit(host));
            if (m_wordFailures > 10) fallbackDigest();
            newWordReader();
            return;
        }
    }
    if (d == QLatin1String("ERROR IN WORD")) {
        // Reported by the reader: the document joins no set, and a fresh reader goes on.
        m_store.comparisonKey.set(entry, noHit(host));
        newWordReader();
        return;
    }
    // Must come before fallbackDigest, which looks at the stored value and replaces an empty one.
    m_store.digest.set(entry, d);
    fallbackDigest();
    if (m_wordReader && m_wordReader->unusable()) {
        m_stopNow = true;
        return;
    }
    const qint32 words = m_wordReader ? m_wordReader->wordCount() : 0;
    const qint32 paras = m_wordReader ? m_wordReader->paraCount() : 0;
    const qint32 chars = m_wordReader ? m_wordReader->charCount() : 0;
    // Words and paragraphs are padded to seven digits so that their places in the key are fixed.
    // With 1200 words, 35 paragraphs and 6400 characters the key is "0001200", "0000035", "6400"
    // and then the digest; a character count of zero is left out.
    m_store.comparisonKey.set(entry, QString::number(words).rightJustified(7, QLatin1Char('0')) +
                                         QString::number(paras).rightJustified(7, QLatin1Char('0')) +
                                         (chars != 0 ? QString::number(chars) : QString()) + m_store.digest.get(entry));
    if (m_store.counts.dimensioned()) {
        CountsRecord& c = m_store.counts.mut(entry);
        c.count1 = words;
        c.count2 = paras;
        c.count3 = chars;
    }
    m_store.status.at(entry);
    // The size in bytes has to be saved before the last line puts the character count in its
    // place.
    m_store.savedAmount.set(entry, m_store.aFF.at(entry).size);
    m_store.setStatusBit(entry, EntryStatus::WordDocument, true);
    m_store.aFF.mut(entry).size = chars;
}

// Writes the unreadable documents to Exception.txt and then drops the list, so a second call
// writes nothing and passWordException only traces from then on.
void cFindFiles::saveExceptionList() {
    Proc p(m_traceTag + QStringLiteral("saveExceptionList"));
    SearchHost& host = m_host;
    host.mousePointer(SearchHost::MousePointer::Hourglass);
    host.programStatus(QStringLiteral("Saving Exception List"));
    p.step(1, [&] {
        if (!m_exceptions) return;
        // Names go through the escapes of line-based text, so no name can break a line.
        QByteArray text;
        for (const auto& entry : *m_exceptions) {
            QString cause = entry.item;
            if (cause.isEmpty()) cause = QStringLiteral("UNKNOWN");
            // One line for each document, such as "/a/b.doc|Cause=UNKNOWN" when no cause was
            // given.
            text += (EntryText::escapePath(entry.key) + QStringLiteral("|Cause=") + EntryText::escape(cause)).toUtf8() + "\r\n";
        }
        // Any result but zero is an error number, thrown so that the step reports it.
        if (const int err = AtomicFile::save(QFile::encodeName(AppState::workspaceFolder + QStringLiteral("/Exception.txt")), text))
            throw AppError::fromErrno(err, QStringLiteral("Exception.txt"));
    });
    if (m_exceptions) m_exceptions->removeAll();
    m_exceptions.reset();
}
