#include "ui/windows/ExportWindows.h"
#include "platform/widgets/OwnedWindow.h"
#include "platform/BoundedRead.h"
#include <QFile>
#include <QFileInfo>
#include <QWindow>
#include "core/ProcessContext.h"
#include "core/cFormUtil.h"
#include "core/cLaunch.h"
#include "ui/controls/Twips.h"
#include "ui/host/FormHost.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/cMenu.h"
#include "ui/controls/ScreenPointer.h"
#include "ui/generic/frmGeneric.h"
#include "ui/tools/frmTools.h"
#include <QApplication>

namespace ExportWindowsParts {

// Shows a result window owned by `owner` (the main window when none) and gives it the focus. The
// export dialog that ran the export closes a moment later and brings its owner, the main window,
// forward: the result window comes forward again once that closing is done.
void showInFront(frmGeneric* w, QWidget* owner) {
    if (auto* asking = qobject_cast<frmTools*>(QApplication::activeWindow()))
        QObject::connect(asking, &frmTools::unloaded, w, [w] {
            w->raise();
            w->activateWindow();
        }, Qt::QueuedConnection);
    if (!owner) owner = dynamic_cast<QWidget*>(FormHost::main());
    OwnedWindow::keepAbove(w, owner);
    w->show();
    w->raise();
    w->activateWindow();
}

// Folder (ending in "/") and name of a file, as the windows' labels show them.
std::pair<QString, QString> folderAndName(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return {path.left(slash + 1), path.mid(slash + 1)};
}

void label(frmGeneric* w, const QString& path) {
    const auto [folder, name] = folderAndName(path);
    w->QlblSelected->setText(name);
    w->QlblProgramStatus->setText(folder);
    w->assignedPath = folder;
    w->assignedFile = name;
}

// The text display's menus and its two bar buttons (printing the text, the display font) under
// the operations panel; no navigation.
void textDisplayBar(frmGeneric* w) {
    cMenu menus;
    for (int m : {0, 1, 9}) menus.showHideMenusGeneric(w, m, true);
    menus.showHideMenusGeneric(w, 3, false);
    menus.assignGenericOperationsMenuItems(w, 1, true);
    menus.assignGenericOperationsMenuItems(w, 2, true);
    menus.assignGenericOperationsMenuItems(w, 0, false);
    w->addCountedBarButton(1, QStringLiteral("Print Text"), QStringLiteral("printers2"), QRect(100, 600, 2160, 400));
    w->addCountedBarButton(1, QStringLiteral("Set Display Font"), QStringLiteral("font"), QRect(100, 1000, 2160, 400));
    ShortcutBar* bar = w->QShortcutBar;
    const QRect b = twipsOf(bar);
    w->barPlace(b.left(), b.top(), 2360, b.height());
    bar->Redraw(false);
    for (const char* key : {"GENFUNCTIONS", "GENOPERATIONS"})
        if (bar->hasGroup(QString::fromLatin1(key))) bar->Group(QString::fromLatin1(key))->Visible(true);
    if (bar->hasGroup(QStringLiteral("GENOPERATIONS"))) bar->Group(QStringLiteral("GENOPERATIONS"))->Open();
    bar->Style(14);
    bar->Redraw(true);
    w->barVisible(true);
}

}  // namespace ExportWindowsParts
using namespace ExportWindowsParts;

frmGeneric* ExportWindows::textWindow() const { return m_text.data(); }

frmGeneric* ExportWindows::xmlWindow() const { return m_xml.data(); }

ExportWindows::~ExportWindows() = default;

void ExportWindows::status(const QString& text) {
    if (FormHost* main = FormHost::main()) main->status(text);
}

void ExportWindows::busy(bool on) { ScreenPointer::set(on ? ScreenPointer::Shape::Hourglass : ScreenPointer::Shape::Default); }

void ExportWindows::showTextFile(const QString& fullPath) {
    qint32 top = -1, left = -1;
    if (cFormUtil* forms = ProcessContext::formUtil()) forms->IsGenericLoaded(top, left, QStringLiteral("Text Display"));
    if (m_text) m_text->Unload();
    auto* w = new frmGeneric;
    m_text = w;
    w->Tag(QStringLiteral("Text Display"));
    w->TextCtl(0)->setProperty("Tag", QStringLiteral("NO_NAVIGATION"));
    if (top > 0) moveTw(w, left + 500, top + 500, 8000, 8000);
    else moveTw(w, 2500, 2000, 8000, 8000);
    w->Caption(QStringLiteral("Text Display"));
    label(w, fullPath);
    w->DesignForm(QStringLiteral("Text Display"));
    if (!m_text) return;
    textDisplayBar(w);
    // A bounded load: an export of millions of rows is not read whole into the window.
    QByteArray bytes;
    QFile file(fullPath);
    if (file.open(QIODevice::ReadOnly)) bytes = BoundedRead::upTo(file, kTextLimit);
    QTextEdit* text = w->RTF(0);
    text->setReadOnly(true);
    text->setPlainText(QString::fromUtf8(bytes));
    text->show();
    showInFront(w, nullptr);
}

void ExportWindows::showXmlOutline(const QString& fullPath) {
    if (m_xml) m_xml->Unload();
    auto* w = new frmGeneric;
    m_xml = w;
    const QString mode = QStringLiteral("Outline View of XML File");
    w->Tag(mode);
    w->TextCtl(0)->setProperty("Tag", QStringLiteral("NO_NAVIGATION"));
    w->Caption(mode);
    const QRect before = twipsOf(w);
    const FormHost* main = FormHost::main();
    const int width = main ? main->ScaleWidth() : 0;
    const int height = main ? main->ScaleHeight() : 0;
    moveTw(w, (width - before.width()) / 2, (height - before.height()) / 2, 11000, 7000);
    label(w, fullPath);
    w->DesignForm(mode);
    if (!m_xml) return;
    showInFront(w, m_owner);
}

void ExportWindows::passGrid(const std::vector<QStringList>& rows) {
    FormHost* main = FormHost::main();
    if (!main || rows.empty()) return;
    GridView* g = main->Grid.exists(99) ? main->Grid.at(99) : main->Grid.load(99);
    g->hide();
    g->Rows(0);
    // One column per field: the hand-over adds the "#" column itself.
    g->Cols(static_cast<int>(rows.front().size()));
    g->Rows(static_cast<int>(rows.size()));
    g->FixedRows(1);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) g->TextMatrix(static_cast<int>(r), c, rows[r][c]);
    main->handBackByName(QStringLiteral("passGrid"));
}

void ExportWindows::launch(const QString& fullPath) {
    cLaunch launcher;
    launcher.regClass(QStringLiteral("cLaunch"), QStringLiteral("cExport"));
    launcher.launch(fullPath);
}
