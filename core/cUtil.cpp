#include "core/cUtil.h"
#include "platform/PathText.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/VbConvert.h"
#include "core/cCommon.h"
#include "core/cFile.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "platform/PinnedFile.h"
#include "platform/Toolbox.h"
#include "core/WindowDirectory.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QObject>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>
#include <cerrno>
#include "core/ProcessContext.h"

namespace cUtilParts {

const QString kCrLf = QStringLiteral("\r\n");

// The file is listed in the folder: a plain file whose name is not hidden.
bool helpFileListed(const QString& folder, const QString& name) {
    QString path = folder;
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    const QFileInfo info(path + name);
    return info.isFile() && !info.fileName().startsWith(QLatin1Char('.'));
}

cCommon& settingsStore() {
    if (!ProcessContext::common())
        throw AppError::of(91, QStringLiteral("cUtil"));
    return *ProcessContext::common();
}

}

cUtil::cUtil(const WindowDirectory* windows)
    : cObject(QStringLiteral("cUtil"), cObject::TerminationLine), m_windows(windows) {
    if (ProcessContext::trace()) ProcessContext::trace()->loginName(m_netUserID);
}

cUtil::~cUtil() = default;

bool cUtil::Help_File_In_Path(const QString& helpFile) {
    traceLine(className() + QStringLiteral("Help_File_In_Path") + helpFile);
    try {
        if (cUtilParts::helpFileListed(QCoreApplication::applicationDirPath(), helpFile)) return true;
        // Linux separates the folders of PATH with ":".
        QString path = qEnvironmentVariable("PATH");
        if (path.isEmpty()) return false;
        if (!path.endsWith(QLatin1Char(':'))) path += QLatin1Char(':');
        qsizetype sep = path.indexOf(QLatin1Char(':'));
        while (sep >= 0) {
            if (cUtilParts::helpFileListed(path.left(sep), helpFile)) return true;
            path = path.mid(sep + 1);
            sep = path.indexOf(QLatin1Char(':'));
        }
    } catch (...) {
        // The search answers with what it found so far.
    }
    return false;
}

qint32 cUtil::Murder(const QString& path, bool counting, QString& counterText, const PinnedFile* pinned) {
    Proc p(className() + QStringLiteral("Murder") + path, ErrorPreset::leaveOnAbortIgnore());
    qint64 size = 0;
    if (counting && !p.step(2, [&] {
            if (!ProcessContext::file())
                throw AppError::of(91, className());
            ProcessContext::file()->fileName(path);
            size = ProcessContext::file()->fileSize();
            if (!ProcessContext::file()->fileExists())
                DialogService::instance().msgBox(QStringLiteral("File ") + path + StringTable::text(250), Vb::vbInformation,
                                                 QString::fromLatin1(AppState::appTitle));
        }))
        return -1;
    int deleted = -1;
    if (!p.step(3, [&] { deleted = pinned ? pinned->unlinkAt(PathText::encode(path)) : stamDeleteFile(path); })) return -1;
    if (deleted == 0) {
        if (counting && !p.step(4, [&] {
                const QString total = cUtilParts::settingsStore().AddSize(size, 1, counterText, QStringLiteral("DeletedStuff"));
                counterText = total;
                AppState::deletedStuff = total;
            }))
            return -1;
        return 0;
    }
    const qint32 code = stamLastError();
    // Access denied keeps its error state for the caller, as the toolbox's -1 does.
    if (code != -1 && code != EACCES && code != EPERM) stamClearError();
    return code;
}

bool cUtil::is_A_GenericLoaded() const {
    if (!m_windows) return false;
    const QList<WindowDirectory::Window> windows = m_windows->windows();
    for (const WindowDirectory::Window& window : windows)
        if (window.name == QLatin1String("frmGeneric") || window.name == QLatin1String("frmTools")) return true;
    return false;
}

qint32 cUtil::largestPositionOfGeneric(qint32& left) const {
    qint32 result = 0;
    if (!m_windows) return result;
    const QList<WindowDirectory::Window> windows = m_windows->windows();
    for (const WindowDirectory::Window& window : windows) {
        if (window.name != QLatin1String("frmGeneric")) continue;
        if (window.top > result) {
            result = window.top;
            left = window.left;
        }
    }
    return result;
}

QTextCursor cUtil::rtfseltext(QTextDocument& box, const QString& text, bool bold, qint32 size, qint32 colour) {
    QTextCursor cursor(&box);
    cursor.movePosition(QTextCursor::End);
    const int start = cursor.position();
    cursor.insertText(text);
    const int end = cursor.position();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setForeground(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    format.setFontPointSize(size);
    cursor.mergeCharFormat(format);
    return cursor;
}

void cUtil::setGridFonts(QObject& grid) {
    cCommon& store = cUtilParts::settingsStore();
    QFont font = grid.property("font").value<QFont>();
    font.setFamily(store.RegDB_GetValue(QStringLiteral("GridFontFontName"), QStringLiteral("Tahoma")));
    font.setBold(VbConvert::CBool(store.RegDB_GetValue(QStringLiteral("GridFontFontBold"), QStringLiteral("False"))));
    font.setPointSize(VbConvert::CLng(store.RegDB_GetValue(QStringLiteral("GridFontFontSize"), QStringLiteral("8"))));
    font.setItalic(VbConvert::CBool(store.RegDB_GetValue(QStringLiteral("GridFontFontItalic"), QStringLiteral("False"))));
    grid.setProperty("font", font);
}

void cUtil::ShowHelpMissing() {
    Proc p(className() + QStringLiteral("ShowHelpMissing"), ErrorPreset::leaveOnAbortIgnore());
    p.step(1, [&] {
        DialogService::instance().msgBox(StringTable::text(260) + cUtilParts::kCrLf + cUtilParts::kCrLf + StringTable::text(261), Vb::vbExclamation,
                                         QString::fromLatin1(AppState::appTitle));
    });
}

qint16 cUtil::ShowPrinterError(qint16 mode, const QString& callerName) {
    traceLine(className() + QStringLiteral("ShowPrinterError") + callerName);
    const auto t = [](int id) { return StringTable::text(id); };
    const QString title = QString::fromLatin1(AppState::appTitle);
    if (mode == 0) {
        DialogService::instance().msgBox(t(252) + cUtilParts::kCrLf + cUtilParts::kCrLf + t(253) + cUtilParts::kCrLf + t(255) + cUtilParts::kCrLf + t(256) + cUtilParts::kCrLf + t(257) + cUtilParts::kCrLf,
                                         Vb::vbCritical, title);
        return 0;
    }
    if (mode == 1) {
        const int answer = DialogService::instance().msgBox(
            t(254) + cUtilParts::kCrLf + cUtilParts::kCrLf + t(253) + cUtilParts::kCrLf + t(255) + cUtilParts::kCrLf + t(256) + cUtilParts::kCrLf + t(264) + cUtilParts::kCrLf + cUtilParts::kCrLf + t(265),
            Vb::vbRetryCancel | Vb::vbExclamation, title);
        return answer == Vb::vbCancel ? 1 : 0;
    }
    return 0;
}

QString cUtil::ErrMsgText() const {
    return StringTable::text(242) + QLatin1Char(' ') + AppState::workspaceFolder + QStringLiteral(". ") + cUtilParts::kCrLf + cUtilParts::kCrLf +
           StringTable::text(238) + cUtilParts::kCrLf + cUtilParts::kCrLf + StringTable::text(239) + cUtilParts::kCrLf + cUtilParts::kCrLf;
}

qint32 cUtil::Check_Attributes(QString& specification, bool flag, qint16 attributes) {
    Q_UNUSED(flag);
    qint32 count = 0;
    Proc p(className() + QStringLiteral("Check_Attributes"));
    p.keys(specification);
    p.step(1, [&] { count = DxMatchingFiles(specification, static_cast<quint16>(attributes)); });
    return count;
}
