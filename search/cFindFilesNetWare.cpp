#include "platform/PathText.h"
#include "core/netware/NetWare.h"
#include "search/cFindFiles.h"

void cFindFiles::netwareFields(qint32 i, const QByteArray& folder) {
    // Without a client the features are off: no drive is asked and the fields stay empty.
    if (!m_services.isNovellVersion()) return;
    if (!m_netwareFolderKnown || folder != m_netwareFolder) {
        if (!m_novell) {
            m_novell = std::make_unique<cNovell>();
            m_novell->regClass(QStringLiteral("cNovell"), className());
        }
        m_netwareFolder = folder;
        m_netwareFolderKnown = true;
        const QString drive = PathText::decode(folder);
        m_netwareFolderOn = m_netwareDrives && m_netwareDrives->exists(drive);
        if (!m_netwareFolderOn && m_novell->isNovellDrive(drive)) {
            m_netwareFolderOn = true;
            if (m_netwareDrives) m_netwareDrives->add(drive, QStringLiteral("X"));
        }
    }
    if (!m_netwareFolderOn) return;
    // Fresh texts for every file: an early exit must not store the previous file's owner. The
    // folder goes as a copy, so the walk's own path keeps its case.
    QString folderText = PathText::decode(folder);
    QString name = PathText::decode(m_store.name(i));
    double d1 = 0, d2 = 0, d3 = 0, d4 = 0;
    QString owner, accessed;
    NETWARE::GetNovell(folderText, name, d1, d2, d3, d4, owner, accessed);
    m_store.setName(i, PathText::encode(name));
    m_store.netwareOwner.set(i, owner);
    m_store.netwareAccessedBy.set(i, accessed);
}
