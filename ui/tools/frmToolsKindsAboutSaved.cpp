/*
 * Opens a second frmTools as a modal note about saved searches and holds the layout of the note's
 * text. m_aboutChild links the two: it is set before the note is designed, killAbout clears it,
 * and the modal show happens only while it is still set.
 */
#include "ui/tools/frmTools.h"
#include "ui/controls/Twips.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include <QPointer>

void frmTools::showAboutSavedSearches() {
    auto* note = new frmTools();
    m_aboutChild = note;
    // This dialog owns the note whatever window is active, so the note's closing forgets it here.
    note->myDaddy(this);
    note->Tag(QStringLiteral("About Saved Seaches"));
    FormHost* main = FormHost::main();
    // Without a main form both sizes are 7000, so the note goes to 0, 0; with a width of 15000 its
    // left is (15000 - 7000) / 2 = 4000.
    const int width = main ? main->ScaleWidth() : 7000;
    const int height = main ? main->ScaleHeight() : 7000;
    Forms::Move(note, (width - 7000) / 2, (height - 7000) / 2, 7000, 7000);
    note->setWindowTitle(QStringLiteral("About Saved Searches"));
    QlblProgramStatus->Caption(QStringLiteral("About Saved Searches Displayed"));
    // A direct connection runs DesignForm before this call returns, so the layout is done when the
    // note is shown. The argument repeats the tag's exact text, which differs from the window
    // title.
    QMetaObject::invokeMethod(note, "DesignForm", Qt::DirectConnection, Q_ARG(QString, QStringLiteral("About Saved Seaches")));
    if (m_aboutChild) note->ShowModal(nullptr, QStringLiteral("About Saved Searches"));
}

void frmTools::killAbout() { m_aboutChild = nullptr; }

void frmTools::designAboutSavedSearchesForm() {
    AutoLabel* note = Label(0);
    note->Caption(QStringLiteral("You can save Search Parameters and re-use them at anytime.  They can also be used to run the "
                                 "program form the Command Prompt.  See Advanced Settings under Set Program Option on the "
                                 "Main Form."));
    QFont f = note->font();
    f.setPointSizeF(12);
    note->setFont(f);
    note->setAlignment(Qt::AlignRight | Qt::AlignTop);
    note->WordWrap(true);
    moveTw(note, 200, 1705, 5200, 2400);
    note->setFrameStyle(QFrame::NoFrame);
    note->show();
}
