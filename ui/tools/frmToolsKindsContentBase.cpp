/*
 * Asks for the starting position of a content dump and hands it to the main form as a 32-bit
 * number. buildContentBase lays out the question, and contentBaseClick checks the text, converts
 * it, checks the range and closes the form. Text that is not numeric leaves the form open for
 * another try.
 */
#include "ui/tools/frmTools.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "platform/DialogService.h"
#include "ui/host/FormHost.h"
#include "ui/Forms.h"
#include "ui/controls/Twips.h"
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace frmToolsContentBaseParts {

// A number in the user's format, group separators allowed, blanks around it ignored.
bool isNumeric(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    const QLocale locale;
    bool ok = false;
    locale.toDouble(t, &ok);
    // The second try drops the group separators from a copy, so a number whose digits are grouped
    // oddly is still accepted.
    if (!ok) locale.toDouble(QString(t).remove(locale.groupSeparator()), &ok);
    return ok;
}

// The number at the start of the text, blanks skipped, up to the first character that cannot
// continue it ("1,000" gives 1).
double leadingNumber(const QString& text) {
    QString t = text;
    // Blanks go from the whole text, not just its start, so "12 34" reads as 1234.
    t.remove(QRegularExpression(QStringLiteral("[ \\t\\r\\n]")));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(t);
    if (!m.hasMatch()) return 0;
    QString digits = m.captured(0);
    digits.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    return digits.toDouble();
}

}

void frmTools::buildContentBase(const QString& current) {
    setWindowTitle(QStringLiteral("Set Base for Content"));
    Forms::Move(this, 2500, 2500, 6500, 5200);
    AutoLabel* ask = showQuestion(QStringLiteral("This feature allows you to designate the starting position of the content dump for the "
                                "files being compared.\r\n\r\nPlease enter a starting position and press Continue."), 5000);
    QLineEdit* base = TextCtl(0);
    base->setText(current);
    base->setFrame(true);
    moveTw(base, 1000, 3000);
    base->resize(twipsToPixels(3500), base->height());
    base->show();
    QPushButton* go = CommandCtl(0);
    go->setText(QStringLiteral("Continue"));
    moveTw(go, 1000, 3000 + 800);
    go->show();
    setTabOrder(base, go);
}

void frmTools::contentBaseClick() {
    const QString text = TextCtl(0)->text();
    if (!frmToolsContentBaseParts::isNumeric(text)) {
        DialogService::instance().msgBox(QStringLiteral("Value must be numeric!"), Vb::vbExclamation | Vb::vbOKOnly,
                                         QString::fromLatin1(AppState::appTitle));
        CommandCtl(0)->setEnabled(true);
        TextCtl(0)->setFocus();
        return;
    }
    // Halves to even, as the default rounding mode does.
    const double offset = std::nearbyint(frmToolsContentBaseParts::leadingNumber(text));
    // The cast below is undefined outside the qint32 range, so such values throw first, with the
    // form still open. The test sees the rounded value: 2147483647.4 becomes 2147483647 and
    // passes, while 2147483647.5 becomes 2147483648 and is refused.
    if (offset < std::numeric_limits<qint32>::min() || offset > std::numeric_limits<qint32>::max())
        throw AppError::of(6, QStringLiteral("frmToolsCommandCtl_Click"));
    if (FormHost* main = FormHost::main()) main->passBaseHexPoint(static_cast<qint32>(offset));
    selfClose();
}
