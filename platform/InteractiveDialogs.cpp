#include "platform/InteractiveDialogs.h"
#include "platform/DialogRequest.h"
#include "platform/DialogService.h"
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

namespace {

std::optional<QString> messageBox(const DialogRequest& r, QWidget* parent) {
    QMessageBox box(parent);
    box.setWindowTitle(r.title);
    box.setText(r.text);
    switch (r.style & 0x70) {
    case Vb::vbCritical: box.setIcon(QMessageBox::Critical); break;
    case Vb::vbQuestion: box.setIcon(QMessageBox::Question); break;
    case Vb::vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case Vb::vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    QList<QAbstractButton*> buttons;
    for (const QString& n : r.buttons) buttons << box.addButton(n, QMessageBox::AcceptRole);
    const int def = (r.style >> 8) & 3;
    if (def < buttons.size()) box.setDefaultButton(qobject_cast<QPushButton*>(buttons[def]));
    box.exec();
    const qsizetype clicked = buttons.indexOf(box.clickedButton());
    if (clicked < 0) return std::nullopt;
    return r.buttons[clicked];
}

std::optional<QString> inputBox(const DialogRequest& r, QWidget* parent) {
    bool accepted = false;
    const QString text = QInputDialog::getText(parent, r.title, r.text, r.secret ? QLineEdit::Password : QLineEdit::Normal,
                                               r.initial, &accepted);
    if (!accepted) return std::nullopt;
    return text;
}

std::optional<QString> path(const QString& chosen) {
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

std::optional<QString> color(const DialogRequest& r, QWidget* parent) {
    const int initial = r.initial.toInt();
    const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    const QColor c = QColorDialog::getColor(start, parent);
    if (!c.isValid()) return std::nullopt;
    return QString::number(c.red() | (c.green() << 8) | (c.blue() << 16));
}

std::optional<QString> font(const DialogRequest& r, QWidget* parent) {
    QFont start;
    if (!r.initial.isEmpty()) start.fromString(r.initial);
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, start, parent, r.title);
    if (!accepted) return std::nullopt;
    return chosen.toString();
}

std::optional<QString> print(const DialogRequest& r, QWidget* parent) {
    if (!r.printer) return std::nullopt;
    QPrintDialog dialog(r.printer, parent);
    dialog.setWindowTitle(r.title);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return QStringLiteral("OK");
}

std::optional<QString> window(const DialogRequest& r) {
    if (!r.dialog || r.dialog->exec() != QDialog::Accepted) return std::nullopt;
    return QStringLiteral("OK");
}

}

std::optional<QString> InteractiveDialogs::answer(const DialogRequest& r) {
    QWidget* parent = QApplication::activeWindow();
    using Kind = DialogRequest::Kind;
    switch (r.kind) {
    case Kind::MessageBox: return messageBox(r, parent);
    case Kind::InputBox: return inputBox(r, parent);
    case Kind::Folder: return path(QFileDialog::getExistingDirectory(parent, r.title, r.initial));
    case Kind::OpenFile: return path(QFileDialog::getOpenFileName(parent, r.title, r.initial, r.filter));
    case Kind::SaveFile: return path(QFileDialog::getSaveFileName(parent, r.title, r.initial, r.filter));
    case Kind::Color: return color(r, parent);
    case Kind::Font: return font(r, parent);
    case Kind::Print: return print(r, parent);
    case Kind::Window: return window(r);
    }
    return std::nullopt;
}
