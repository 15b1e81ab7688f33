/*
 * Asks for hex or text search values and passes both to the main form. buildHexSearch creates the
 * missing controls, then places prompts and boxes through two helpers; designHexSearchForm hides
 * the picture parts and sets the status text. hexSearchClick hands the values over and closes the
 * form.
 */
#include "ui/tools/frmTools.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/Twips.h"

namespace frmToolsHexSearchParts {

// Wrapping and automatic sizing are set before the caption, so the 5000 by 255 twips given here
// are only a starting size.
AutoLabel* prompt(AutoLabel* l, const QString& text, int top, double points, bool wrap) {
    QFont f = l->font();
    f.setPointSizeF(points);
    l->setFont(f);
    moveTw(l, 500, top, 5000, 255);
    l->WordWrap(wrap);
    l->AutoSize(true);
    l->Caption(text);
    l->show();
    return l;
}

QLineEdit* valueBox(QLineEdit* box, int top, int maxLength) {
    box->clear();
    box->setFrame(true);
    box->setMaxLength(maxLength);
    moveTw(box, 800, top, 1500);
    box->show();
    return box;
}

}

void frmTools::buildHexSearch() {
    using namespace frmToolsHexSearchParts;
    setWindowTitle(QStringLiteral("Enter hex Dump Search values"));
    // Controls are loaded only if absent, so building twice does not load an index a second time.
    for (int i = 1; i <= 2; ++i)
        if (!Label.exists(i)) Label.load(i);
    if (!TextCtl.exists(1)) TextCtl.load(1);
    if (!CommandCtl.exists(1)) CommandCtl.load(1);
    prompt(Label(0), QStringLiteral("Please enter Hex Values or Text Values that you want to search for."), 1000, 12, true);
    prompt(Label(1), QStringLiteral("Hex Values (00 to FF)"), 2000, 8, false);
    // The box takes up to 16 characters, which is eight two-digit values when typed without
    // blanks.
    QLineEdit* hex = valueBox(TextCtl(0), 2400, 16);
    prompt(Label(2), QStringLiteral("Text Values"), 2800, 8, false);
    QLineEdit* text = valueBox(TextCtl(1), 3200, 20);
    PowerButton* go = CommandCtl(0);
    go->Caption(QStringLiteral("Continue"));
    moveTw(go, 2000, 3800);
    go->show();
    PowerButton* cancel = CommandCtl(1);
    cancel->Caption(QStringLiteral("Cancel"));
    moveTw(cancel, 4500, 3800);
    cancel->show();
    setTabOrder(hex, text);
    setTabOrder(text, go);
    setTabOrder(go, cancel);
    // With a main form the position comes from its scale size; without one the form stays where it
    // is and only its size is set.
    if (FormHost* main = FormHost::main())
        Forms::Move(this, (main->ScaleWidth() - Forms::Width(this)) / 2, (main->ScaleHeight() - Forms::Height(this)) / 2, 6500, 5200);
    else
        Forms::Move(this, Forms::Left(this), Forms::Top(this), 6500, 5200);
}

void frmTools::designHexSearchForm() {
    pic(0)->hide();
    QpicBanner->hide();
    QlblProgramStatus->Caption(QStringLiteral("Search Request Form"));
}

// Whatever was typed goes over, trimmed, empty texts included; any other button hands nothing.
void frmTools::hexSearchClick(int index) {
    if (index == 0)
        if (FormHost* main = FormHost::main()) main->hexFormValues(TextCtl(0)->text().trimmed(), TextCtl(1)->text().trimmed());
    // Runs for every button, and also when there is no main form to take the values.
    selfClose();
}
