#include "files/cLinkInfo.h"
#include "platform/Toolbox.h"
#include <QFileInfo>

cLinkInfo::cLinkInfo() : cObject(QStringLiteral("cLinkInfo"), NoLines) {}

cLinkInfo::~cLinkInfo() = default;

void cLinkInfo::fileName(const QString& path) {
    m_fileName = path;
    readShortcut();
}

QString cLinkInfo::ShowWindowMethod() const {
    switch (m_showCommand) {
    case 1: return QStringLiteral("Displays the window normalised");
    case 2: return QStringLiteral("Displays the window minimised");
    case 3: return QStringLiteral("Displays the window maximised");
    case 4: return QStringLiteral("Displays the window normalised without focus");
    case 5: return QStringLiteral("Activates a window at its current size");
    case 8: return QStringLiteral("Displays the window at its current size without focus");
    case 10: return QStringLiteral("Displays the window at its default size");
    default: return QString();
    }
}

QString cLinkInfo::missingTargetHint(int32_t recordedDriveType) const {
    static const QString network = QStringLiteral(", possibly on disconnected network resource");
    static const QString removable = QStringLiteral(", possibly on removable media");
    if (m_shortPath.startsWith(QLatin1String("\\\\"))) return network;
    int32_t driveType = 0;
    if (m_shortPath.size() >= 3 && m_shortPath[1] == QLatin1Char(':')) {
        // A drive of the machine that made the link: the type its volume record kept.
        driveType = recordedDriveType;
    } else if (m_shortPath.startsWith(QLatin1Char('/'))) {
        // Here: the volume of the nearest folder that still exists.
        QString folder = QFileInfo(m_shortPath).absolutePath();
        while (folder != QLatin1String("/") && !QFileInfo::exists(folder)) folder = QFileInfo(folder).absolutePath();
        VolumeRecord volume;
        if (stamVolumeInfo(folder, volume) == 0) driveType = volume.driveType;
    }
    if (driveType == 2 || driveType == 5) return removable;
    if (driveType == 4) return network;
    return QString();
}

void cLinkInfo::readShortcut() {
    LinkRecord record;
    const int code = stamReadShortcut(m_fileName, record);
    switch (code) {
    case -1:
        m_linkError = QStringLiteral("Link File Error: ") + stamErrorText(stamLastError());
        m_linkType.clear();
        break;
    case 0: m_linkType = QStringLiteral("File System Link"); break;
    case 1: m_linkType = QStringLiteral("Non-file link"); break;
    default:
        m_linkError = QStringLiteral("Link File Type undefined - Type: ") + QString::number(code);
        m_linkType.clear();
    }
    m_uncPath = record.targetPath;
    m_shortPath = record.shortPath;
    m_startDir = record.startDir;
    m_arguments = record.arguments;
    m_description = record.description;
    m_icon = record.iconFile + QStringLiteral(" (") + QString::number(record.iconIndex) + QLatin1Char(')');
    m_hotKey = QString::number(record.hotKey);
    m_showCommand = record.showCommand;
    m_pidl = stamHexText(quint32(record.pidl), 1);
    switch (stamTestShortcut(m_fileName)) {
    case -1: m_linkTestResult = stamErrorText(stamLastError()); break;
    case 0: m_linkTestResult = QStringLiteral("Link is not valid"); break;
    case 1: m_linkTestResult = QStringLiteral("Link is valid, target found"); break;
    case 2: m_linkTestResult = QStringLiteral("Link is valid, target not found") + missingTargetHint(record.driveType); break;
    case 4: m_linkTestResult = QStringLiteral("Link is valid, non-file item"); break;
    default: break;
    }
}
