#include "panes/attributes/cAttributes.h"
#include "core/WorkGuard.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "platform/DialogService.h"
#include "platform/FileStat.h"
#include "platform/widgets/HelpWindow.h"
#include "platform/Toolbox.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/ScreenPointer.h"
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <new>

namespace cAttributesModesParts {
// The On and Off options of each attribute, in the order read-only, archive, system, hidden.
constexpr int kOnOff[4][2] = {{11, 12}, {5, 6}, {7, 8}, {9, 10}};

void unselect(QRadioButton* o) {
    if (!o) return;
    // An exclusive option cannot be cleared while it is exclusive.
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
}

QString appTitle() { return QString::fromLatin1(AppState::appTitle); }
}
using namespace cAttributesModesParts;

void cAttributes::chooseOption(int index) {
    QRadioButton* o = option(index);
    if (!o) return;
    {
        // The click is raised here, once, whether or not the option was already chosen.
        const QSignalBlocker quiet(o);
        o->setChecked(true);
    }
    useOptCtl(index);
}

void cAttributes::useOptCtl(int index) {
    Proc p(trace(QStringLiteral("useOptCtl")) + QLatin1Char('|') + QString::number(index));
    p.step(1, [&] {
        if (index == 0)
            throw AppError(99995, QStringLiteral("This is an error.  An attempt was made to select the main form option control"));
        if (index >= 1 && index <= 3) changeMode();
        else if (index == 4) examinationMode();
        else if (index < 5 || index > 12) {
            const QRadioButton* o = option(index);
            DialogService::instance().msgBox(QStringLiteral("not programmed") + className() + QStringLiteral("useOptCtl") +
                                                 (o ? o->property("Caption").toString() : QString()),
                                             Vb::vbOKOnly, appTitle());
        }
    });
}

void cAttributes::changeMode() {
    for (PictureBox* h : m_holders)
        if (h) h->show();
    m_currentFile = rowFile();
    if (QPushButton* commit = m_buttons[2]) {
        commit->show();
        commit->setEnabled(true);
    }
    SetExistingAttributes(trace(QStringLiteral("useOptCtl")));
    if (m_labels[3]) m_labels[3]->Caption(QStringLiteral("Desired Attributes"));
    for (QCheckBox* c : m_checks)
        if (c) c->setChecked(false);
    if (m_attrFrame) m_attrFrame->setEnabled(true);
}

void cAttributes::examinationMode() {
    if (m_attrFrame) m_attrFrame->setEnabled(false);
    if (m_labels[3]) m_labels[3]->Caption(QStringLiteral("Current Attributes"));
    for (PictureBox* h : m_holders)
        if (h) h->hide();
    if (m_buttons[2]) m_buttons[2]->hide();
    for (int i = 5; i <= 12; ++i) unselect(option(i));
    for (QCheckBox* c : m_checks)
        if (c) c->setChecked(false);
    if (m_grid && m_grid->Rows() > 1) {
        m_currentFile = rowFile();
        SetExistingAttributes(trace(QStringLiteral("useOptCtl")));
    }
}

void cAttributes::SetExistingAttributes(const QString& callerTrace) {
    Proc p(trace(QStringLiteral("SetExistingAttributes:")) + callerTrace);
    for (QCheckBox* c : m_checks)
        if (c) c->setChecked(false);
    // No file in the grid's current row: nothing to show, and no file to miss.
    if (m_currentFile.isEmpty() || m_currentFile.endsWith(QLatin1Char('/'))) return;
    if (!stamFileExists(m_currentFile)) {
        DialogService::instance().msgBox(QStringLiteral("The file: ") + m_currentFile +
                                             QStringLiteral(" does not exists.  It may have been deleted since this program initially found it."),
                                         Vb::vbOKOnly, appTitle());
        return;
    }
    const quint32 bits = FileStat::lookup(m_currentFile).attributes;
    const quint32 order[4] = {FileStat::ReadOnly, FileStat::Archive, FileStat::System, FileStat::Hidden};
    for (size_t i = 0; i < 4; ++i)
        if (m_checks[i] && (bits & order[i])) m_checks[i]->setChecked(true);
}

bool cAttributes::DoAttributes(const QString& fileName, quint32 bit, bool turnOn) {
    return m_changes.DoAttributes(fileName, bit, turnOn);
}

void cAttributes::useCommandControl(int index) {
    Proc p(trace(QStringLiteral("useCommandControl")) + QLatin1Char('|') + QString::number(index));
    FormHost* h = host();
    if (!h) return;
    switch (index) {
    case 1:
        // The main window releases this object; the button stays disabled.
        p.step(1, [&] { h->handBackByName(QStringLiteral("terminateAttributes")); });
        break;
    case 2:
        p.step(2, [&] {
            HelpWindow::HtmlHelp(Forms::byName(QStringLiteral("frmMain")), HelpWindow::programHelpFile(), HelpWindow::HH_HELP_CONTEXT,
                                 1009);
        });
        if (QPushButton* b = h->CommandCtl.at(2)) b->setEnabled(true);
        break;
    case 3: p.step(3, [&] { MakeAttributeChanges(); }); break;
    default: {
        const QPushButton* b = h->CommandCtl.at(index);
        DialogService::instance().msgBox(QStringLiteral("Not Programmed") + (b ? b->text() : QString()), Vb::vbOKOnly, appTitle());
    }
    }
}

void cAttributes::MakeAttributeChanges() {
    WorkGuard work(this);
    Proc p(trace(QStringLiteral("MakeAttributeChanges")));
    FormHost* h = host();
    AttributeChanges::Request request;
    for (size_t i = 0; i < 4; ++i) {
        request.checked[i] = m_checks[i] && m_checks[i]->isChecked();
        const QRadioButton* on = option(kOnOff[i][0]);
        const QRadioButton* off = option(kOnOff[i][1]);
        request.choice[i] = on && on->isChecked()    ? AttributeChanges::Choice::On
                            : off && off->isChecked() ? AttributeChanges::Choice::Off
                                                      : AttributeChanges::Choice::None;
    }
    const bool selected = option(1) && option(1)->isChecked();
    request.scope = selected                                    ? AttributeChanges::Scope::SelectedFiles
                    : option(2) && option(2)->isChecked()       ? AttributeChanges::Scope::CurrentFolder
                                                                : AttributeChanges::Scope::FolderAndSubFolders;
    request.folder = m_selectedFolder;
    if (selected && m_grid)
        for (int i = 0; i < m_grid->SelectedRows(); ++i) {
            const int row = m_grid->SelectedRow(i);
            if (row >= 1) request.selectedNames << m_grid->TextMatrix(row, 1);
        }
    if (!AttributeChanges::problems(request).isEmpty()) {
        m_changes.commit(request);  // shows the problem list and changes nothing
        if (QPushButton* commit = m_buttons[2]) commit->setEnabled(true);
        return;
    }
    m_changes.status = [h](const QString& text) {
        if (h) h->status(text);
    };
    m_changes.progressFrame = [this](bool shown) {
        if (m_progress) m_progress->setVisible(shown);
        if (shown && m_progress) m_progress->raise();
    };
    m_changes.progress = [this](qint32 count, const QString& path) {
        if (m_labels[7]) m_labels[7]->Caption(Format::thousands(count));
        if (m_labels[8]) m_labels[8]->Caption(path);
    };
    ScreenPointer::set(ScreenPointer::Shape::Hourglass);
    try {
        m_changes.commit(request);
    } catch (const std::bad_alloc&) {
        // The run ends here; its closing steps follow with the count reached.
        if (!m_memoryMessageShown) {
            m_memoryMessageShown = true;
            DialogService::instance().msgBox(QStringLiteral("There is insufficent meomory available to complete this operation."),
                                             Vb::vbOKOnly, appTitle());
        }
        if (m_progress) m_progress->hide();
        if (h) h->status(QStringLiteral("File Attribute Change Completed"));
        DialogService::instance().msgBox(QStringLiteral("Attributes Changed on ") + Format::thousands(m_changes.changedCount()) +
                                             QStringLiteral(" Files."),
                                         Vb::vbInformation, appTitle());
    }
    ScreenPointer::set(ScreenPointer::Shape::Default);
    // A panel closed during the run has nothing left to set.
    if (work.closing()) return;
    chooseOption(4);
}
