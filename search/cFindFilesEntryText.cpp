// Entries in their "|" text form, and the sub-list protocol that moves them between result sets.
#include "core/AppError.h"
#include "platform/FileStat.h"
#include "platform/PathText.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/cCommon.h"
#include "core/EntryText.h"
#include "search/SearchServices.h"
#include "search/cFindFiles.h"
#include <QFile>
#include <cmath>

namespace cFindFilesTextDetail {

AppError typeMismatch() { return AppError::of(13); }

// A size as the currency conversion reads it.
qint64 toSize(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (ok) return v;
    const double d = t.toDouble(&ok);
    if (ok && std::isfinite(d) && std::fabs(d) < 9.2e18) return std::llround(d);
    throw typeMismatch();
}

// A 32-bit number as the long conversion reads it.
qint32 toLong(const QString& text) {
    const qint64 v = toSize(text);
    if (v < INT32_MIN || v > INT32_MAX) throw AppError::of(6);
    return static_cast<qint32>(v);
}

bool isNumeric(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

}

QString cFindFiles::currentFile(const QString& callerTrace) { return entryText(callerTrace, false); }

QString cFindFiles::reportedFile(const QString& callerTrace) { return entryText(callerTrace, true); }

qint64 cFindFiles::ownFileSize() {
    const HotRecord& r = m_store.aFF.at(m_filePtr);
    if (m_currentOperation != Operation::Mp3Duplicates || r.flag != 0) return r.size;
    const FileStat::Facts facts = FileStat::lookup(PathText::decode(completeFileNameBytes()));
    return facts.exists ? facts.size : r.size;
}

QString cFindFiles::entryText(const QString& callerTrace, bool ownSize) {
    using namespace cFindFilesTextDetail;
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("currentFile"));
    QString result;
    QString typeText;
    QString memberText;
    qint64 size = 0;
    p.step(1, [&] {
        try {
            const HotRecord r = m_store.aFF.at(m_filePtr);
            size = ownSize ? ownFileSize() : r.size;
            const QString ext = m_store.ext(m_filePtr);
            if (!traitsOf(m_currentOperation).contentDuplicate && !ext.isEmpty()) typeText = m_services.typeText(ext);
            const QByteArray name = m_store.name(m_filePtr);
            const QByteArray folder = m_store.folderPath(r.folder);
            const QString member = m_store.memberName.get(m_filePtr);
            const QString memberSlashed = QString(member).replace(QLatin1Char('\\'), QLatin1Char('/'));
            const bool zip = r.flag == 'Z';
            const QChar bar(QLatin1Char('|'));
            result = Format::generalDate(r.modified) + bar + Format::generalDate(r.accessed) + bar +
                     Format::generalDate(r.created) + bar + QString::number(size) + bar +
                     QString::number(r.attributes) + bar + EntryText::escapeBytes(name) + bar;
            if (zip) {
                memberText = cCommon::stripZipFile(memberSlashed);
                memberText = memberText == PathText::decode(name) ? QString() : QStringLiteral(" [") + memberText + QLatin1Char(']');
            } else {
                result += EntryText::escapeBytes(folder);
            }
            result += bar + EntryText::escape(ext) + bar + EntryText::escape(m_store.flag(m_filePtr)) + bar +
                      EntryText::escape(typeText) + bar + EntryText::escape(m_store.ntOwner(m_filePtr)) + bar +
                      EntryText::escape(memberSlashed);
            if (zip)
                result += bar + EntryText::escapeBytes(name) + bar + EntryText::escapeBytes(folder) + bar +
                          EntryText::escape(memberText);
            if (traitsOf(m_currentOperation).side == SideArray::Counts) {
                const CountsRecord& c = m_store.counts.at(m_filePtr);
                result += bar + QString::number(c.count1) + bar + QString::number(c.count3) + bar + QString::number(c.count2);
            }
        } catch (...) {
            p.keys(QStringLiteral("strResult=") + result + QStringLiteral(" valueString=") + typeText +
                   QStringLiteral(" m.filePtr=") + QString::number(m_filePtr) + QStringLiteral(" CalledBy=") + callerTrace +
                   QStringLiteral("File=") + memberText + QStringLiteral(">SIZE=") + QString::number(size));
            throw;
        }
    });
    return result;
}

qint32 cFindFiles::subListFolder(const QByteArray& path) {
    if (!m_subListFolders) throw AppError::of(91);
    if (const qint32* number = m_subListFolders->find(path)) return *number;
    const qint32 number = m_nextFolderNumber++;
    m_subListFolders->add(path, number);
    return number;
}

void cFindFiles::passFile(const QString& entry) {
    using namespace cFindFilesTextDetail;
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("passFile") + entry);
    QStringList f;
    auto field = [&](qsizetype i) -> const QString& {
        if (i >= f.size()) throw LazyArray<qint32>::subscriptError();
        return f[i];
    };
    if (!p.step(1, [&] { f = entry.split(QLatin1Char('|')); })) return;
    if (!p.step(2, [&] {
            if (m_filePtr > m_store.aFF.ubound()) {
                const qint32 upper = m_filePtr * 2;
                m_store.redimFilesPreserve(upper);
                m_store.redimStatusPreserve(upper);
                m_store.redimSidePreserve(traitsOf(m_currentOperation).side, upper);
            }
        }))
        return;
    const qint32 i = m_filePtr;
    if (!p.step(3, [&] {
            HotRecord& r = m_store.aFF.mut(i);
            r.modified = Format::parseDate(field(0));
            r.accessed = Format::parseDate(field(1));
            r.created = Format::parseDate(field(2));
        }))
        return;
    if (!p.step(4, [&] { m_store.aFF.mut(i).size = toSize(field(3)); })) return;
    if (!p.step(5, [&] { m_store.aFF.mut(i).attributes = static_cast<quint32>(toLong(field(4))); })) return;
    if (!p.step(6, [&] { m_store.setName(i, EntryText::unescapeBytes(field(5))); })) return;
    if (!p.step(7, [&] { m_store.aFF.mut(i).folder = subListFolder(EntryText::unescapeBytes(field(6))); })) return;
    if (!p.step(8, [&] { m_store.setExt(i, EntryText::unescape(field(7))); })) return;
    bool zip = false;
    if (!p.step(9, [&] {
            const QString flag = EntryText::unescape(field(8));
            m_store.setFlag(i, flag);
            zip = flag == QLatin1String("Z");
            if (zip) m_oneOrMoreZips = true;
        }))
        return;
    if (!p.step(10, [&] { m_store.setNtOwner(i, f.size() >= 11 ? EntryText::unescape(field(10)) : QString()); })) return;
    if (zip && !p.step(11, [&] { m_store.aFF.mut(i).folder = subListFolder(EntryText::unescapeBytes(field(13))); }))
        return;
    // The member's path is the twelfth field; a cabinet member's entry ends with it.
    if (f.size() >= 12 && !p.step(12, [&] {
            m_store.status.at(i);
            m_store.memberName.set(i, EntryText::unescape(field(11)));
        }))
        return;
    // A zip member's own fields run to 14, so what follows them starts at 15.
    const qsizetype tail = zip ? 15 : 12;
    if (traitsOf(m_currentOperation).side == SideArray::Counts) {
        if (m_store.counts.dimensioned() && !p.step(13, [&] {
                CountsRecord& c = m_store.counts.mut(i);
                c.count1 = toLong(field(tail));
                c.count3 = toLong(field(tail + 1));
                c.count2 = toLong(field(tail + 2));
            }))
            return;
        if (f.size() >= tail + 4 && isNumeric(field(tail + 3))) p.step(14, [&] { m_store.setDupSet(i, toLong(field(tail + 3))); });
    } else if (f.size() >= tail + 1 && isNumeric(field(tail))) {
        p.step(14, [&] { m_store.setDupSet(i, toLong(field(tail))); });
    }
}

void cFindFiles::createSubSet() {
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("createSubSet"));
    p.step(1, [&] {
        m_initialArraySize = 15000;
        m_store.redimFiles(15000);
        m_store.redimStatus(15000);
        m_store.folders.redim(5000);
        m_store.redimSide(traitsOf(m_currentOperation).side, 15000);
    });
}

void cFindFiles::createFolderDict(const QString& callerTrace) {
    Proc p(className() + m_traceTag + QStringLiteral("createFolderDict:") + callerTrace);
    p.step(1, [&] { m_subListFolders = std::make_unique<OrderedDict<QByteArray, qint32>>(CompareMode::Binary); });
}

void cFindFiles::convertFolderDict() {
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("convertFolderDict"));
    std::vector<QByteArray> keys;
    if (!p.step(1, [&] {
            if (!m_subListFolders) throw AppError::of(91);
            keys = m_subListFolders->keys();
            m_subListFolders->removeAll();
            m_subListFolders.reset();
        }))
        return;
    const auto n = static_cast<qint32>(keys.size());
    if (!p.step(2, [&] { m_store.folders.redimPreserve(n); })) return;
    if (!p.step(3, [&] {
            for (qint32 i = 0; i < n; ++i) {
                FolderRecord& rec = m_store.folders.mut(i);
                rec.path = keys[static_cast<size_t>(i)];
                rec.number = i;
            }
        }))
        return;
    p.step(4, [&] {
        sortFolders(1);
        numberFolders();
        sortFolders(2);
        updateaFFs();
    });
}

void cFindFiles::numberFolders() {
    Proc p(m_traceTag + QStringLiteral("numberFolders"));
    p.step(1, [&] {
        if (!m_store.folders.dimensioned()) return;
        const qint32 upper = m_store.folders.ubound();
        for (qint32 i = 0; i <= upper; ++i)
            if (m_store.folders.at(i).position != i) m_store.folders.mut(i).position = i;
    });
}

void cFindFiles::updateaFFs() {
    Proc p(m_traceTag + QStringLiteral("updateaFFs"));
    qint32 i = 0;
    p.step(1, [&] {
        if (!m_store.filesDimensioned()) return;
        const qint32 upper = m_store.aFF.ubound();
        try {
            for (i = 0; i <= upper; ++i) {
                const qint32 position = m_store.folders.at(m_store.aFF.at(i).folder).position;
                if (m_store.aFF.at(i).folder != position) m_store.aFF.mut(i).folder = position;
            }
        } catch (...) {
            p.keys(QStringLiteral("i=") + QString::number(i));
            throw;
        }
    });
}
