#include "platform/DialogService.h"
#include "core/AppState.h"
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

struct ButtonSet {
    QStringList names;
    QList<int> results;
    int safe;  // the answer an unattended run takes
};

ButtonSet buttonsOf(int style) {
    switch (style & 7) {
    case Vb::vbOKCancel: return {{"OK", "Cancel"}, {Vb::vbOK, Vb::vbCancel}, Vb::vbCancel};
    case Vb::vbAbortRetryIgnore: return {{"Abort", "Retry", "Ignore"}, {Vb::vbAbort, Vb::vbRetry, Vb::vbIgnore}, Vb::vbIgnore};
    case Vb::vbYesNoCancel: return {{"Yes", "No", "Cancel"}, {Vb::vbYes, Vb::vbNo, Vb::vbCancel}, Vb::vbCancel};
    case Vb::vbYesNo: return {{"Yes", "No"}, {Vb::vbYes, Vb::vbNo}, Vb::vbNo};
    case Vb::vbRetryCancel: return {{"Retry", "Cancel"}, {Vb::vbRetry, Vb::vbCancel}, Vb::vbCancel};
    default: return {{"OK"}, {Vb::vbOK}, Vb::vbOK};
    }
}

QString escaped(QString s) {
    s.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    s.replace(QLatin1Char('\r'), QLatin1String("\\n"));
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return s;
}

QString titleOr(const QString& t) { return t.isEmpty() ? QString::fromLatin1(AppState::appTitle) : t; }

}

DialogService& DialogService::instance() {
    static DialogService s;
    return s;
}

void DialogService::configureFromEnvironment() {
    m_logFile = qEnvironmentVariable("KAVRIX4_DIALOG_LOG");
    if (!qEnvironmentVariableIsSet("KAVRIX4_DIALOG_ANSWERS")) return;
    m_mode = Mode::Unattended;
    QFile f(qEnvironmentVariable("KAVRIX4_DIALOG_ANSWERS"));
    if (!f.open(QIODevice::ReadOnly)) return;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const int arrow = line.indexOf(QLatin1String("=>"));
        if (arrow < 0) continue;
        addAnswer(line.left(arrow).trimmed(), line.mid(arrow + 2).trimmed());
    }
}

void DialogService::addAnswer(const QString& substring, const QString& answer) {
    m_answers.append(Answer{substring, answer, false});
}

void DialogService::clearAnswers() { m_answers.clear(); }

QStringList DialogService::unusedAnswers() const {
    QStringList out;
    for (const Answer& a : m_answers)
        if (!a.used) out << a.substring + QStringLiteral(" => ") + a.answer;
    return out;
}

void DialogService::setUnexpectedHandler(std::function<void(const QString&, const QString&)> handler) {
    m_unexpected = std::move(handler);
}

QString DialogService::answerFor(const QString& kind, const QString& text, bool* matched) {
    Q_UNUSED(kind);
    for (Answer& a : m_answers) {
        if (!a.used && text.contains(a.substring)) {
            a.used = true;
            *matched = true;
            return a.answer;
        }
    }
    *matched = false;
    return QString();
}

void DialogService::unexpected(const QString& kind, const QString& text) {
    if (m_mode == Mode::Scripted && m_unexpected) m_unexpected(kind, text);
}

void DialogService::log(const QString& kind, const QString& title, const QString& buttons, const QString& text,
                        const QString& answer) {
    const QString line = kind + QLatin1Char('\t') + escaped(title) + QLatin1Char('\t') + buttons + QLatin1Char('\t') +
                         escaped(text) + QLatin1Char('\t') + escaped(answer);
    m_history.append(line);
    if (m_logFile.isEmpty()) return;
    QFile f(m_logFile);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(line.toUtf8() + '\n');
}

int DialogService::msgBox(const QString& text, int style, const QString& title) {
    const ButtonSet set = buttonsOf(style);
    const QString caption = titleOr(title);
    int result = set.safe;
    if (m_mode == Mode::Interactive) {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(caption);
        box.setText(text);
        switch (style & 0x70) {
        case Vb::vbCritical: box.setIcon(QMessageBox::Critical); break;
        case Vb::vbQuestion: box.setIcon(QMessageBox::Question); break;
        case Vb::vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case Vb::vbInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        QList<QAbstractButton*> buttons;
        for (const QString& n : set.names) buttons << box.addButton(n, QMessageBox::AcceptRole);
        const int def = (style >> 8) & 3;
        if (def < buttons.size()) box.setDefaultButton(qobject_cast<QPushButton*>(buttons[def]));
        box.exec();
        const int idx = static_cast<int>(buttons.indexOf(box.clickedButton()));
        result = idx >= 0 ? set.results[idx] : set.safe;
    } else {
        bool matched = false;
        const QString answer = answerFor(QStringLiteral("MSGBOX"), text, &matched);
        bool known = false;
        for (int i = 0; matched && i < set.names.size(); ++i) {
            if (set.names[i].compare(answer, Qt::CaseInsensitive) == 0) {
                result = set.results[i];
                known = true;
            }
        }
        if (!known) unexpected(QStringLiteral("MSGBOX"), text);
    }
    log(QStringLiteral("MSGBOX"), caption, set.names.join(QLatin1Char('|')), text,
        set.names.value(static_cast<int>(set.results.indexOf(result))));
    return result;
}

QString DialogService::inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok) {
    const QString caption = titleOr(title);
    QString result;
    bool accepted = false;
    if (m_mode == Mode::Interactive) {
        result = QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, defaultText, &accepted);
        if (!accepted) result.clear();
    } else {
        bool matched = false;
        const QString answer = answerFor(QStringLiteral("INPUTBOX"), prompt, &matched);
        if (!matched) unexpected(QStringLiteral("INPUTBOX"), prompt);
        accepted = matched && answer != QLatin1String("Cancel");
        result = accepted ? answer : QString();
    }
    if (ok) *ok = accepted;
    log(QStringLiteral("INPUTBOX"), caption, QStringLiteral("OK|Cancel"), prompt, accepted ? result : QStringLiteral("Cancel"));
    return result;
}

QString DialogService::pickFolder(const QString& title, const QString& start) {
    QString result;
    if (m_mode == Mode::Interactive) {
        result = QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, start);
    } else {
        bool matched = false;
        result = answerFor(QStringLiteral("WINDOW"), title, &matched);
        if (!matched) unexpected(QStringLiteral("WINDOW"), title);
        if (result == QLatin1String("Cancel")) result.clear();
    }
    log(QStringLiteral("WINDOW"), title, QStringLiteral("OK|Cancel"), title, result.isEmpty() ? QStringLiteral("Cancel") : result);
    return result;
}

QString DialogService::pickOpenFile(const QString& title, const QString& start, const QString& filter) {
    QString result;
    if (m_mode == Mode::Interactive) {
        result = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, start, filter);
    } else {
        bool matched = false;
        result = answerFor(QStringLiteral("WINDOW"), title, &matched);
        if (!matched) unexpected(QStringLiteral("WINDOW"), title);
        if (result == QLatin1String("Cancel")) result.clear();
    }
    log(QStringLiteral("WINDOW"), title, QStringLiteral("Open|Cancel"), title, result.isEmpty() ? QStringLiteral("Cancel") : result);
    return result;
}

QString DialogService::pickSaveFile(const QString& title, const QString& start, const QString& filter) {
    QString result;
    if (m_mode == Mode::Interactive) {
        result = QFileDialog::getSaveFileName(QApplication::activeWindow(), title, start, filter);
    } else {
        bool matched = false;
        result = answerFor(QStringLiteral("WINDOW"), title, &matched);
        if (!matched) unexpected(QStringLiteral("WINDOW"), title);
        if (result == QLatin1String("Cancel")) result.clear();
    }
    log(QStringLiteral("WINDOW"), title, QStringLiteral("Save|Cancel"), title, result.isEmpty() ? QStringLiteral("Cancel") : result);
    return result;
}

int DialogService::pickColor(int initial) {
    int result = -1;
    const QString title = QStringLiteral("Color");
    if (m_mode == Mode::Interactive) {
        const QColor start((initial & 0xFF), (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
        const QColor c = QColorDialog::getColor(start, QApplication::activeWindow());
        if (c.isValid()) result = c.red() | (c.green() << 8) | (c.blue() << 16);
    } else {
        bool matched = false;
        const QString answer = answerFor(QStringLiteral("WINDOW"), title, &matched);
        if (!matched) unexpected(QStringLiteral("WINDOW"), title);
        bool ok = false;
        const int v = answer.toInt(&ok, 0);
        if (matched && ok) result = v;
    }
    log(QStringLiteral("WINDOW"), title, QStringLiteral("OK|Cancel"), title, result < 0 ? QStringLiteral("Cancel") : QString::number(result));
    return result;
}

bool DialogService::pickFont(QFont& font) {
    const QString title = QStringLiteral("Font");
    bool chosen = false;
    if (m_mode == Mode::Interactive) {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, font, QApplication::activeWindow(), title);
        if (ok) {
            font = f;
            chosen = true;
        }
    } else {
        bool matched = false;
        const QString answer = answerFor(QStringLiteral("WINDOW"), title, &matched);
        if (!matched) unexpected(QStringLiteral("WINDOW"), title);
        const QStringList parts = answer.split(QLatin1Char(','));
        bool sized = false;
        const double points = parts.value(1).trimmed().toDouble(&sized);
        if (matched && parts.size() >= 2 && sized && points > 0) {
            font.setFamily(parts[0].trimmed());
            font.setPointSizeF(points);
            const QStringList styles = parts.mid(2);
            font.setBold(styles.contains(QLatin1String("bold"), Qt::CaseInsensitive));
            font.setItalic(styles.contains(QLatin1String("italic"), Qt::CaseInsensitive));
            chosen = true;
        }
    }
    log(QStringLiteral("WINDOW"), title, QStringLiteral("OK|Cancel"), title,
        chosen ? QStringLiteral("%1,%2").arg(font.family()).arg(font.pointSizeF()) : QStringLiteral("Cancel"));
    return chosen;
}

QString DialogService::execWindow(QDialog* dialog, const QString& text) {
    const QString title = dialog ? dialog->windowTitle() : QString();
    QString result;
    if (m_mode == Mode::Interactive) {
        const int r = dialog ? dialog->exec() : QDialog::Rejected;
        result = r == QDialog::Accepted ? QStringLiteral("OK") : QStringLiteral("close");
    } else {
        bool matched = false;
        result = answerFor(QStringLiteral("WINDOW"), text, &matched);
        if (!matched) {
            unexpected(QStringLiteral("WINDOW"), text);
            result = QStringLiteral("close");
        }
    }
    log(QStringLiteral("WINDOW"), title, QString(), text, result);
    return result;
}

bool DialogService::allowLaunch(const QString& target) {
    if (m_mode == Mode::Interactive) return true;
    m_history.append(QStringLiteral("LAUNCH\t") + target);
    if (!m_logFile.isEmpty()) {
        QFile f(m_logFile);
        if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write((QStringLiteral("LAUNCH\t") + target).toUtf8() + '\n');
    }
    return false;
}
