/*
 * Describes each kind of box as plain data and checks scripted answers against it. Most factories
 * start from picker() and then overwrite what differs for their kind. cancelledBy() and accepted()
 * switch on `kind` to read an answer's text, the one telling a cancel from a choice, the other
 * bringing a choice into the box's own form. Nothing is shown or logged here.
 */
#include "platform/DialogRequest.h"
#include "platform/DialogService.h"
#include <QFont>
#include <QObject>
#include <QVariant>
#include <algorithm>

namespace {

struct ButtonSet {
    QStringList names;
    QString safe;  // the answer an unattended run takes
};

ButtonSet buttonsOf(int style) {
    // The low three bits alone choose the buttons, so a style of 36 counts as 4. Values without a
    // case get the single OK button.
    switch (style & 7) {
    case Vb::vbOKCancel: return {{"OK", "Cancel"}, "Cancel"};
    // This set has no Cancel or No to fall back on, and Retry could bring up the same box again.
    case Vb::vbAbortRetryIgnore: return {{"Abort", "Retry", "Ignore"}, "Ignore"};
    case Vb::vbYesNoCancel: return {{"Yes", "No", "Cancel"}, "Cancel"};
    case Vb::vbYesNo: return {{"Yes", "No"}, "No"};
    case Vb::vbRetryCancel: return {{"Retry", "Cancel"}, "Cancel"};
    default: return {{"OK"}, "OK"};
    }
}

// A picker's title is the text a script answers it by.
DialogRequest picker(DialogRequest::Kind kind, const QString& title, const QString& okButton) {
    DialogRequest r;
    r.kind = kind;
    r.title = title;
    r.text = title;
    r.buttons = QStringList{okButton, QStringLiteral("Cancel")};
    r.safeAnswer = QStringLiteral("Cancel");
    return r;
}

}

DialogRequest DialogRequest::messageBox(const QString& text, int style, const QString& title) {
    const ButtonSet set = buttonsOf(style);
    DialogRequest r;
    r.kind = Kind::MessageBox;
    r.title = title;
    r.text = text;
    r.buttons = set.names;
    r.safeAnswer = set.safe;
    r.style = style;
    return r;
}

DialogRequest DialogRequest::inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool secret) {
    DialogRequest r = picker(Kind::InputBox, title, QStringLiteral("OK"));
    // Must follow picker(), which sets the text to the title. A script therefore matches an input
    // box by its prompt.
    r.text = prompt;
    r.initial = defaultText;
    r.secret = secret;
    return r;
}

DialogRequest DialogRequest::filePicker(Kind kind, const QString& title, const QString& start, const QString& filter) {
    // Any kind other than these two, Folder included, gets "OK".
    const QString ok = kind == Kind::OpenFile ? QStringLiteral("Open") : kind == Kind::SaveFile ? QStringLiteral("Save")
                                                                                                 : QStringLiteral("OK");
    DialogRequest r = picker(kind, title, ok);
    r.initial = start;
    r.filter = filter;
    return r;
}

DialogRequest DialogRequest::colorPicker(int initial) {
    DialogRequest r = picker(Kind::Color, QStringLiteral("Color"), QStringLiteral("OK"));
    r.initial = QString::number(initial);
    return r;
}

DialogRequest DialogRequest::fontPicker(const QString& initial) {
    DialogRequest r = picker(Kind::Font, QStringLiteral("Font"), QStringLiteral("OK"));
    r.initial = initial;
    return r;
}

DialogRequest DialogRequest::printPicker(QPrinter* printer) {
    DialogRequest r = picker(Kind::Print, QStringLiteral("Print"), QStringLiteral("Print"));
    r.printer = printer;
    return r;
}

DialogRequest DialogRequest::window(QObject* dialog, const QString& text) {
    DialogRequest r;
    r.kind = Kind::Window;
    // A null dialog is accepted and gives an empty title.
    r.title = dialog ? dialog->property("windowTitle").toString() : QString();
    r.text = text;
    // Not a button's name, as a window lists no buttons. DialogService::execWindow returns this
    // word when no answer came.
    r.safeAnswer = QStringLiteral("close");
    r.dialog = dialog;
    return r;
}

QString DialogRequest::logKind() const {
    switch (kind) {
    case Kind::MessageBox: return QStringLiteral("MSGBOX");
    case Kind::InputBox: return QStringLiteral("INPUTBOX");
    default: return QStringLiteral("WINDOW");
    }
}

bool DialogRequest::cancelledBy(const QString& answer) const {
    switch (kind) {
    case Kind::MessageBox:
    case Kind::Window: return false;  // "Cancel" is a button's name, or the caller's to read
    // An empty answer is real text for an input box, whereas the kinds below have no use for one
    // and take it as a cancel.
    case Kind::InputBox: return answer == QLatin1String("Cancel");
    default: return answer.isEmpty() || answer == QLatin1String("Cancel");
    }
}

std::optional<QString> DialogRequest::accepted(const QString& answer) const {
    switch (kind) {
    case Kind::MessageBox:
        // Gives back the button's spelling, not the script's: "yes" becomes "Yes".
        // DialogService::msgBox needs this, as it compares names with case.
        for (const QString& b : buttons)
            if (b.compare(answer, Qt::CaseInsensitive) == 0) return b;
        return std::nullopt;
    case Kind::Color: {
        bool ok = false;
        // Base 0 follows the C prefixes: "0xFF" gives "255" and "010" gives "8". Negative numbers
        // are refused, which keeps -1 free as the cancelled result of DialogService::pickColor.
        const int v = answer.toInt(&ok, 0);
        if (!ok || v < 0) return std::nullopt;
        return QString::number(v);
    }
    case Kind::Font: {
        // "family,points[,bold][,italic]", or the full QFont::toString() form.
        QFont f;
        // Starting from the initial font lets the short form keep what it does not name, such as
        // underlining.
        if (!initial.isEmpty()) f.fromString(initial);
        const QStringList parts = answer.split(QLatin1Char(','));
        bool sized = false;
        // value(1) is an empty string when there is no comma, so the conversion fails and `sized`
        // stays false instead of the index running past the end.
        const double points = parts.value(1).trimmed().toDouble(&sized);
        const QStringList styles = parts.mid(2);
        // Each part after the size must be a style word. "Sans,12,bold" passes; a full toString()
        // text has numbers there, fails the test and goes on to fromString below.
        const bool shortForm = parts.size() >= 2 && sized && points > 0 &&
                               std::all_of(styles.begin(), styles.end(), [](const QString& s) {
                                   return s.trimmed().compare(QLatin1String("bold"), Qt::CaseInsensitive) == 0 ||
                                          s.trimmed().compare(QLatin1String("italic"), Qt::CaseInsensitive) == 0;
                               });
        if (shortForm) {
            f.setFamily(parts[0].trimmed());
            f.setPointSizeF(points);
            // Both flags are set either way, so "Sans,12" also clears bold and italic taken over
            // from the initial font.
            f.setBold(styles.contains(QLatin1String("bold"), Qt::CaseInsensitive));
            f.setItalic(styles.contains(QLatin1String("italic"), Qt::CaseInsensitive));
            return f.toString();
        }
        if (!f.fromString(answer)) return std::nullopt;
        return f.toString();
    }
    // Typed text, paths, and the answers to print boxes and windows pass unchanged.
    default: return answer;
    }
}
