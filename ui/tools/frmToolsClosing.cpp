#include "ui/tools/frmTools.h"
#include "core/AppError.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "platform/DialogService.h"
#include "core/AppState.h"
#include "core/WorkGuard.h"
#include "ui/controls/CallByName.h"
#include "ui/Forms.h"
#include "files/ExportObject.h"
#include "ui/controls/CTranslucentForm.h"
#include "ui/tools/ExportFieldGrid.h"
#include <QCloseEvent>
#include <QTimer>

namespace frmToolsClosingParts {

// The owner members the closing calls, by kind; first match wins. An empty member calls none.
struct KillMember {
    const char* kind;
    const char* member;
};
constexpr KillMember kKillMembers[] = {
    {"Progress", "killProgress"},
    {"MP3 Player", "killMP3"},
    {"Save Image: Format and Option Selection", "killImageFormat"},
    {"HexSearch", "killHexSearch"},
    {"Icon Viewer", "killIconViewer"},
    {"Rename File", "killRenameFile"},
    {"Quickly Find a File", "killFastFind"},
    {"Folder Statistics", "killFolderStats"},
    {"CautionMsg", ""},
    {"MapStatus", ""},
    {"SelectINI", ""},
    {"Export", ""},
    {"ExportSave", ""},
    {"MapDepth", "killMapDepth"},
    {"SaveCriteria", "killSaveCriteria"},
    {"Set Base for Content", "killSetHexBase"},
    {"WhichGrid", "killWhichGrid"},
    {"WastedSpace", "killWastedSpace"},
    {"SynchFunctions", "killSyncFunctions"},
    {"Analysis", "killAnalysis"},
    {"About Saved Seaches", "killAbout"},
    {"About", "killAbout"},
};

}

void frmTools::selfClose() {
    QTimer1->setProperty("Tag", QStringLiteral("DIE"));
    QTimer1->setInterval(100);
    QTimer1->start();
}

void frmTools::QTimer1_Timer() {
    QTimer1->stop();
    const QString tag = QTimer1->property("Tag").toString();
    if (tag == QLatin1String("DIE")) {
        close();
        return;
    }
    DialogService::instance().msgBox(QStringLiteral("Timer: ") + tag + QStringLiteral("Not programmed"));
}

void frmTools::closeEvent(QCloseEvent* event) {
    if (!m_closing && m_busy > 0) {
        // One of the dialog's own commands is still running: it closes the dialog as it ends.
        // Work of its own that yields (an export) hears of the close and stops, writing nothing.
        m_closeRequested = true;
        WorkGuard::closeRequested(static_cast<const QObject*>(this));
        event->ignore();
        return;
    }
    if (!m_closing) {
        m_closing = true;
        Form_QueryUnload();
        Q_EMIT unloaded();
    }
    QDialog::closeEvent(event);
    event->accept();
    Forms::unload(this);
}

void frmTools::Form_QueryUnload() {
    Proc p(QStringLiteral("frmToolsForm_QueryUnload"),
           ErrorPreset{true, false, false, true, true});
    const QString kind = Tag();
    p.keys(kind);
    const bool done = p.step(1, [&] { Forms::Move(this, -20000, Forms::Top(this)); }) &&
                      p.step(2, [&] {
                          // Only the export object this dialog was given: another dialog's stays.
                          m_fields.reset();
                          if (!m_export) return;
                          std::shared_ptr<ExportObject> keep = m_export;
                          if (clearObjImpl(keep.get(), QStringLiteral("frmToolsForm_QueryUnload"))) m_export.reset();
                      }) &&
                      p.step(3, [&] {
                          if (kind == QLatin1String("MP3 Player")) clearObj(m_trans, QStringLiteral("frmToolsForm_QueryUnload"));
                          if (kind == QLatin1String("Save Image: Format and Option Selection"))
                              for (int i = 1; i <= 25; ++i)
                                  if (QRadioButton* o = Opt.at(i)) {
                                      o->setParent(this);
                                      Opt.unload(i);
                                  }
                          if (kind.isEmpty()) return;
                          for (const frmToolsClosingParts::KillMember& k : frmToolsClosingParts::kKillMembers) {
                              if (kind != QLatin1String(k.kind)) continue;
                              if (kind == QLatin1String("CautionMsg") && Check1(0)->isChecked() && ProcessContext::common())
                                  ProcessContext::common()->RegDB_SetValue(Label(2)->Caption(), QStringLiteral("False"));
                              if (*k.member && m_owner.owner()) callByName(m_owner.owner(), k.member);
                              return;
                          }
                          DialogService::instance().msgBox(QStringLiteral("not programmed") + kind);
                      }) &&
                      p.step(4, [&] {
                          if (QWidget* owner = m_owner.owner()) owner->raise();
                          m_owner.release();
                      });
    Q_UNUSED(done);
    setEnabled(false);
}
