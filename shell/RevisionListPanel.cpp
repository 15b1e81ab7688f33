/*
 * Stands between the main window and the revision panel it owns. Protocol calls go straight down
 * to the panel; the panel's own requests come back through the host interface and are carried out
 * on the form's controls. Each of those requests asks host() afresh and does nothing, or returns
 * null, when there is no form, so the panel has to cope with a null surface, text or button.
 */
#include "shell/RevisionListPanel.h"
#include "core/ProcessContext.h"
#include "core/cSessionOptions.h"
#include "net/cRevisionList.h"
#include "platform/SystemColors.h"
#include "ui/controls/ControlTag.h"
#include "ui/host/FormHost.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/VbColor.h"

RevisionListPanel::RevisionListPanel()
    : cFunctionObject(QStringLiteral("cRevisionList")), m_panel(std::make_unique<cRevisionList>(this)) {}

RevisionListPanel::~RevisionListPanel() = default;

void RevisionListPanel::newRevisions(bool on) { m_panel->newRevisions(on); }

void RevisionListPanel::widgetsLoad(const QString& whoCalled, bool) {
    // The tags are emptied before the panel loads, so whatever tags it sets during its own load
    // survive.
    if (FormHost* h = host()) {
        ControlTag::setTag(h->QWinBottom, QString());
        ControlTag::setTag(h->QmenuPic, QString());
    }
    m_panel->widgetsLoad(whoCalled);
}

void RevisionListPanel::widgetsSet() { m_panel->widgetsSet(); }

void RevisionListPanel::useCommandControl(int index) { m_panel->useCommandControl(index); }

void RevisionListPanel::clearClass() {
    m_panel->clearClass();
    // QWinChild is hidden, not destroyed, after the panel has cleared itself; a later load can use
    // it again through workSurface().
    if (FormHost* h = host(); h && h->QWinChild) h->QWinChild->hide();
}

QObject* RevisionListPanel::surface() { return workSurface(); }

QWidget* RevisionListPanel::workSurface() {
    FormHost* h = host();
    if (!h || !h->QWinChild) return nullptr;
    // Qt hides a widget when its parent is set, so this is done only when the parent differs.
    // loadText() and loadCommand() come through here again, perhaps with the surface already on
    // screen.
    if (h->Qmatte && h->QWinChild->parentWidget() != h->Qmatte) h->QWinChild->setParent(h->Qmatte);
    VbColor::setBackColor(h->QWinChild, VbColor::toColor(SystemColors::sysColor(5)));
    return h->QWinChild;
}

QObject* RevisionListPanel::loadText() {
    FormHost* h = host();
    if (!h) return nullptr;
    QTextEdit* text = h->RTF.load(1);
    text->setParent(workSurface());
    if (const cSessionOptions* o = ProcessContext::sessionOptions()) {
        VbColor::setBackColor(text, VbColor::toColor(o->backgroundRGB()));
        VbColor::setForeColor(text, VbColor::toColor(o->standardTextColor()));
    }
    return text;
}

QObject* RevisionListPanel::loadCommand() {
    FormHost* h = host();
    if (!h) return nullptr;
    QPushButton* button = h->CommandCtl.load(commandIndex());
    button->setParent(workSurface());
    return button;
}

void RevisionListPanel::status(const QString& text) {
    if (FormHost* h = host()) h->status(text);
}

void RevisionListPanel::sizeMiddle(const QString& callerTrace) {
    if (FormHost* h = host()) h->sizeMiddle(callerTrace);
}

void RevisionListPanel::allowNoMenuClick(bool on) {
    if (FormHost* h = host()) h->allowNoMenuClick(on);
}

void RevisionListPanel::clearControls(const QString& callerTrace) {
    if (FormHost* h = host()) h->clearControls(callerTrace);
}

void RevisionListPanel::terminateRevisionList() {
    if (FormHost* h = host()) h->handBackByName(QStringLiteral("terminateRevisionList"));
}
