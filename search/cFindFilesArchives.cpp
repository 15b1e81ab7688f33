// Archive members: during the walk each zip archive, self-extracting program and cabinet the
// archive option asks for is recognised by its content and listed, and becomes a folder record
// of its own; after the walk the member pass tests every listed member and adds those that pass
// as entries whose folder is their archive.
#include "core/AppState.h"
#include "platform/PathText.h"
#include "core/Proc.h"
#include "files/cZappedFiles.h"
#include "platform/CabinetReader.h"
#include "platform/ZipEngine.h"
#include "search/NamePatterns.h"
#include "search/SearchHost.h"
#include "search/cFFUtil.h"
#include "search/cFindFiles.h"
#include "search/cFindFilesArchiveList.h"
#include <QFile>

namespace cFindFilesArchivesDetail {

// The extension of a name as the path splitter gives it: from the last dot, lower case, none for
// a leading dot alone.
QString extensionOf(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.mid(dot).toLower() : QString();
}

}

void cFindFiles::addCompressedFile(const QByteArray& path, char type) {
    m_archiveList->archives.push_back({path, type});
}

void cFindFiles::GetCompressedFileInfo(CriteriaBlock& c, const QByteArray& fullName) {
    const qint32 option = c.archiveOption;
    // Bits 2 and 4 count only with bit 1; values beyond the four bits name nothing.
    if ((option & 1) == 0 || option > 15) return;
    const qsizetype slash = fullName.lastIndexOf('/');
    const qsizetype dot = fullName.lastIndexOf('.');
    if (dot <= slash) return;
    const QByteArray ext = fullName.mid(dot).toLower();
    const bool zip = ext == ".zip" || (ext == ".exe" && (option & 2));
    const bool cab = ext == ".cab" && (option & 4);
    if (!zip && !cab) return;
    Proc p(m_traceTag + QStringLiteral("GetCompressedFileInfo"), ErrorPreset::quiet());
    p.keys(QStringLiteral("ZIPS=") + QString::number(option) + QStringLiteral(" FILENAME=") + PathText::decode(fullName));
    p.step(1, [&] {
        const QString path = PathText::decode(fullName);
        std::vector<cFindFilesArchiveMember> listed;
        // A damaged archive, or a program whose offsets the library refuses, is an ordinary file.
        if (zip) {
            if (!ZipEngine::isZipContent(path)) return;
            ZipEngine engine;
            if (engine.open(path) != 0) return;
            listed.reserve(engine.members().size());
            for (const ZipMember& m : engine.members())
                listed.push_back({m.name, m.size, m.attributes, 0, m.lastWriteTime, 0, m.index, m.encrypted, 0});
        } else {
            if (!CabinetReader::isCabinetContent(path)) return;
            CabinetReader reader;
            if (reader.open(path) != 0) return;
            qint64 i = 0;
            for (const CabinetMember& m : reader.members())
                listed.push_back({m.name, m.size, m.attributes, 0, m.lastWriteTime, 0, i++, false, 0});
        }
        ++m_zipExamined;
        ++m_folderCounter;
        if (m_folderCounter > m_store.folders.ubound()) m_store.folders.redimPreserve(m_folderCounter + 1000);
        FolderRecord& record = m_store.folders.mut(m_folderCounter);
        // The archive's own record: its path and "\", the separator of member names.
        record.path = fullName + '\\';
        record.number = m_folderCounter;
        if (!m_archiveList) m_archiveList = std::make_unique<ArchiveList>();
        addCompressedFile(fullName, zip ? 'Z' : 'C');
        const qint32 archive = static_cast<qint32>(m_archiveList->archives.size()) - 1;
        for (cFindFilesArchiveMember& m : listed) {
            m.archive = archive;
            m_oneOrMoreZips = true;
            m_archiveList->members.push_back(std::move(m));
        }
    });
}

void cFindFiles::createIndexOfZipFiles() {
    m_pathIndex = std::make_unique<StringDict>(CompareMode::Binary);
    if (!m_store.folders.dimensioned()) return;
    for (qint32 i = 0; i <= m_store.folders.ubound(); ++i) {
        const FolderRecord& f = m_store.folders.at(i);
        if (f.path.isEmpty()) continue;
        const QString key = PathText::decode(f.path);
        if (!m_pathIndex->exists(key)) m_pathIndex->add(key, QString::number(f.number));
    }
}

qint32 cFindFiles::archiveIndexOf(const QString& path) const {
    if (!m_pathIndex) return 0;
    const QString* number = m_pathIndex->find(path);
    return number ? number->toInt() : 0;
}

void cFindFiles::addDevorovStructureToFound() {
    using namespace cFindFilesArchivesDetail;
    Busy busy(this);
    Proc p(m_traceTag + QStringLiteral("addDevorovStructureToFound"));
    CriteriaBlock& c = m_criteria;
    SearchHost& host = m_host;
    if (!p.step(1, [&] { createIndexOfZipFiles(); })) return;
    std::unique_ptr<ArchiveList> list = std::move(m_archiveList);
    if (!list) list = std::make_unique<ArchiveList>();
    const auto count = static_cast<qint32>(list->members.size());
    QString text = QStringLiteral("Adding Compressed Files to set of Found Files");
    host.updateProgress(text, 0, 0, 0, 0);
    host.setZipProgressMax(count + 1);
    const NamePatterns include(c.includePatterns);
    const NamePatterns exclude(c.excludePatterns);
    cZappedFiles* pending = cZappedFiles::current();
    // The open archive of the members in hand: each is opened once for its members' content.
    qint32 openArchive = -1;
    std::unique_ptr<ZipEngine> zip;
    std::unique_ptr<CabinetReader> cabinet;
    qint32 i = 0;
    for (; i < count; ++i) {
        if (m_stopNow) return;
        if (i % 20 == 0) host.setZipProgressValue(i, -1, -1, -1, m_membersAdded);
        const cFindFilesArchiveMember& m = list->members[static_cast<size_t>(i)];
        if (m.attributes & 0x10) continue;
        const ArchiveList::Archive& archive = list->archives[static_cast<size_t>(m.archive)];
        bool accepted = true;
        if (c.attributeSwitch != -1) accepted = testAttributes(m.attributes);
        const qsizetype slash = m.name.lastIndexOf(QLatin1Char('/'));
        const QString fileName = m.name.mid(slash + 1);
        const QByteArray fileNameBytes = PathText::encode(fileName);
        // The patterns meet the archive's path, "\" and the member's file name: a pattern that
        // begins with a name finds no member, one that begins with a wildcard finds it.
        if (accepted) {
            const QByteArray tested = archive.path + '\\' + fileNameBytes;
            accepted = !c.includePatterns.isEmpty() ? cFFUtil::MatchSpec(tested, include, 1)
                                                     : cFFUtil::MatchSpec(tested, exclude, 0);
        }
        if (accepted) accepted = testSize(m.size);
        pumpEvents();
        if (accepted && !m_textMode.isEmpty()) {
            if (openArchive != m.archive) {
                openArchive = m.archive;
                zip.reset();
                cabinet.reset();
                const QString path = PathText::decode(archive.path);
                if (archive.type == 'Z') {
                    zip = std::make_unique<ZipEngine>();
                    if (zip->open(path) != 0) zip.reset();
                } else {
                    cabinet = std::make_unique<CabinetReader>();
                    if (cabinet->open(path) != 0) cabinet.reset();
                }
            }
            // Each member's own content, read once; an encrypted one never asks and does not match.
            accepted = contentTextTest([&](const ContentSink& sink) -> int {
                if (archive.type == 'Z') return zip && !m.encrypted ? zip->readMember(m.index, sink) : EACCES;
                return cabinet ? cabinet->readMember(static_cast<qsizetype>(m.index), sink) : EBADF;
            });
            if (m_stopNow) {
                ++i;
                break;
            }
        }
        const QString archiveFolder = PathText::decode(archive.path) + QLatin1Char('\\');
        if (accepted && !m_searchRecycleBin && pending && pending->checkDictionaryExists(archiveFolder + m.name)) accepted = false;
        if (!accepted) continue;
        const bool goOn = p.step(11, [&] {
            const qint32 e = m_filePtr;
            HotRecord& r = m_store.aFF.mut(e);
            r.size = m.size;
            r.attributes = m.attributes;
            r.modified = m.modified;
            r.accessed = m.accessed;
            r.created = m.created;
            r.folder = archiveIndexOf(archiveFolder);
            r.ext = m_store.exts.intern(extensionOf(fileName));
            r.flag = static_cast<quint8>(archive.type);
            r.spare = 0;
            r.typeIndex = 0;
            m_store.setWrittenOwnerAndSet(e, 0, 0);
            m_store.setName(e, fileNameBytes);
            m_store.status.mut(e) = 0;
            m_store.memberName.set(e, m.name);
            ++m_filePtr;
            ++m_membersAdded;
            if (m_filePtr > m_arrayCapacity) {
                enlargeSearchArrays();
                pumpEvents();
            }
        });
        if (!goOn) return;
    }
    host.setZipProgressValue(i, -1, -1, -1, m_membersAdded);
}
