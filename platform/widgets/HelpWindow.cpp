/*
 * Shows a local HTML help file in a single reusable window, scrolled to the anchor named by a
 * context number. A request passes its checks first, then creates the window or takes the open
 * one, attaches it to the asking owner and loads the page. Closing deletes the window, and the
 * shared guarded pointer then turns null, so the next request builds a new one.
 */
#include "platform/widgets/HelpWindow.h"
#include "platform/widgets/EscapeCloses.h"
#include "platform/widgets/OwnedWindow.h"
#include "platform/DialogService.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace HelpWindowParts {
QPointer<HelpWindow>& openHelpWindow() {
    static QPointer<HelpWindow> window;
    return window;
}
}

HelpWindow::HelpWindow() : QTextBrowser(nullptr) {
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setOpenExternalLinks(true);
    resize(720, 560);
    EscapeCloses::install(this);
}

QString HelpWindow::programHelpFile() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Kavrix4.html");
}

qint64 HelpWindow::HtmlHelp(QWidget* owner, const QString& helpFile, int command, int context) {
    if (command != HH_HELP_CONTEXT) return 0;
    // Context 12 gives the help file's path followed by "#12"; this text only goes to the launch
    // check, and the page address is built separately below.
    const QString target = helpFile + QLatin1Char('#') + QString::number(context);
    if (!DialogService::instance().allowLaunch(target)) return 0;
    const QFileInfo file(helpFile);
    if (!file.isFile()) return 0;

    QPointer<HelpWindow>& window = HelpWindowParts::openHelpWindow();
    if (!window) {
        window = new HelpWindow;
        // Above the window that asked for help.
        OwnedWindow::follow(window, [w = window.data()] { return w->parentWidget(); });
    }
    // The flags are passed again because setParent without them would turn the window into a child
    // embedded in its owner. Reparenting also hides it, so show() must follow. A null owner leaves
    // the previous parent in place.
    if (owner && window->parentWidget() != owner) window->setParent(owner, window->windowFlags());
    QUrl source = QUrl::fromLocalFile(file.absoluteFilePath());
    // Set apart from the path, since fromLocalFile would take a "#" as part of the file name.
    source.setFragment(QString::number(context));
    window->setSource(source);
    window->setWindowTitle(window->documentTitle());
    window->show();
    window->raise();
    window->activateWindow();
    return static_cast<qint64>(window->winId());
}

HelpWindow* HelpWindow::current() { return HelpWindowParts::openHelpWindow().data(); }

void HelpWindow::closeAll() {
    if (HelpWindowParts::openHelpWindow()) HelpWindowParts::openHelpWindow()->close();
}
