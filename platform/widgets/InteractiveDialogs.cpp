#include "platform/widgets/InteractiveDialogs.h"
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

std::optional<QString> InteractiveDialogs::answer(const DialogRequest& request) {
    const int closings = m_closings;
    std::optional<QString> a = shown(request);
    if (m_closings != closings) return std::nullopt;
    return a;
}

bool InteractiveDialogs::showsWindows() const { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

void InteractiveDialogs::closeAll() {
    ++m_closings;
    // Each reject ends its own dialog's loop; the outer loops end as the inner ones return.
    const QList<QPointer<QDialog>> open = m_open;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (*it) (*it)->reject();
}

int InteractiveDialogs::run(QDialog& dialog) {
    QPointer<QDialog> d(&dialog);
    m_open.append(d);
    const int result = dialog.exec();
    m_open.removeAll(d);
    return result;
}

std::optional<QString> InteractiveDialogs::shown(const DialogRequest& r) {
    QWidget* parent = QApplication::activeWindow();
    using Kind = DialogRequest::Kind;
    switch (r.kind) {
    case Kind::MessageBox: {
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
        run(box);
        const qsizetype clicked = buttons.indexOf(box.clickedButton());
        if (clicked < 0) return std::nullopt;
        return r.buttons[clicked];
    }
    case Kind::InputBox: {
        QInputDialog box(parent);
        box.setWindowTitle(r.title);
        box.setLabelText(r.text);
        box.setTextEchoMode(r.secret ? QLineEdit::Password : QLineEdit::Normal);
        box.setTextValue(r.initial);
        if (run(box) != QDialog::Accepted) return std::nullopt;
        return box.textValue();
    }
    case Kind::Folder:
    case Kind::OpenFile:
    case Kind::SaveFile: {
        QFileDialog picker(parent, r.title, r.initial, r.kind == Kind::Folder ? QString() : r.filter);
        if (r.kind == Kind::Folder) {
            picker.setFileMode(QFileDialog::Directory);
            picker.setOption(QFileDialog::ShowDirsOnly);
        } else if (r.kind == Kind::OpenFile) {
            picker.setFileMode(QFileDialog::ExistingFile);
        } else {
            picker.setAcceptMode(QFileDialog::AcceptSave);
        }
        if (run(picker) != QDialog::Accepted) return std::nullopt;
        const QString chosen = picker.selectedFiles().value(0);
        if (chosen.isEmpty()) return std::nullopt;
        return chosen;
    }
    case Kind::Color: {
        const int initial = r.initial.toInt();
        QColorDialog picker(QColor(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF), parent);
        if (run(picker) != QDialog::Accepted) return std::nullopt;
        const QColor c = picker.selectedColor();
        if (!c.isValid()) return std::nullopt;
        return QString::number(c.red() | (c.green() << 8) | (c.blue() << 16));
    }
    case Kind::Font: {
        QFont start;
        if (!r.initial.isEmpty()) start.fromString(r.initial);
        QFontDialog picker(start, parent);
        if (!r.title.isEmpty()) picker.setWindowTitle(r.title);
        if (run(picker) != QDialog::Accepted) return std::nullopt;
        return picker.selectedFont().toString();
    }
    case Kind::Print: {
        if (!r.printer) return std::nullopt;
        QPrintDialog picker(r.printer, parent);
        picker.setWindowTitle(r.title);
        if (run(picker) != QDialog::Accepted) return std::nullopt;
        return QStringLiteral("OK");
    }
    case Kind::Window: {
        auto* dialog = qobject_cast<QDialog*>(r.dialog);
        if (!dialog || run(*dialog) != QDialog::Accepted) return std::nullopt;
        return QStringLiteral("OK");
    }
    }
    return std::nullopt;
}
