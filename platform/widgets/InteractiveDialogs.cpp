#include "platform/widgets/InteractiveDialogs.h"
#include "platform/DialogRequest.h"
#include "platform/DialogService.h"
#include "platform/widgets/OwnedWindow.h"
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QWindow>

namespace {

// Keeps a box above the window it opened over without making it that window's child: a child
// is freed with its parent, and that window may be released while the box is up (its deferred
// delete runs in the box's own loop), which would free the box under its own exec(). When the
// window goes, the box stays above the window that owned it, and so on up. Lives while the box runs.
class AboveOwners {
public:
    AboveOwners(QDialog& box, QWidget* over) {
        OwnedWindow::keepAbove(&box, over);
        const QWindow* self = box.windowHandle();
        for (QWindow* w = self ? self->transientParent() : nullptr; w && !m_owners.contains(w); w = w->transientParent()) {
            m_owners << w;
            QObject::connect(w, &QObject::destroyed, &m_watch, [this, &box] {
                if (QWindow* own = box.windowHandle()) own->setTransientParent(nextOwner());
            });
        }
    }
    AboveOwners(const AboveOwners&) = delete;  // the watches point at this one
    AboveOwners& operator=(const AboveOwners&) = delete;

private:
    QWindow* nextOwner() const {
        for (const QPointer<QWindow>& w : m_owners)
            if (w) return w;
        return nullptr;
    }

    QObject m_watch;  // ends the watches with the box's run
    QList<QPointer<QWindow>> m_owners;  // the window it opened over, then each one's owner
};

}  // namespace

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

int InteractiveDialogs::run(QDialog& dialog, QWidget* over) {
    const AboveOwners above(dialog, over);
    QPointer<QDialog> d(&dialog);
    m_open.append(d);
    const int result = dialog.exec();
    m_open.removeAll(d);
    return result;
}

std::optional<QString> InteractiveDialogs::shown(const DialogRequest& r) {
    // The box's owner, never its parent (see AboveOwners).
    QWidget* owner = QApplication::activeWindow();
    using Kind = DialogRequest::Kind;
    switch (r.kind) {
    case Kind::MessageBox: {
        QMessageBox box;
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
        run(box, owner);
        const qsizetype clicked = buttons.indexOf(box.clickedButton());
        if (clicked < 0) return std::nullopt;
        return r.buttons[clicked];
    }
    case Kind::InputBox: {
        QInputDialog box;
        box.setWindowTitle(r.title);
        box.setLabelText(r.text);
        box.setTextEchoMode(r.secret ? QLineEdit::Password : QLineEdit::Normal);
        box.setTextValue(r.initial);
        if (run(box, owner) != QDialog::Accepted) return std::nullopt;
        return box.textValue();
    }
    case Kind::Folder:
    case Kind::OpenFile:
    case Kind::SaveFile: {
        QFileDialog picker(nullptr, r.title, r.initial, r.kind == Kind::Folder ? QString() : r.filter);
        if (r.kind == Kind::Folder) {
            picker.setFileMode(QFileDialog::Directory);
            picker.setOption(QFileDialog::ShowDirsOnly);
        } else if (r.kind == Kind::OpenFile) {
            picker.setFileMode(QFileDialog::ExistingFile);
        } else {
            picker.setAcceptMode(QFileDialog::AcceptSave);
        }
        if (run(picker, owner) != QDialog::Accepted) return std::nullopt;
        const QString chosen = picker.selectedFiles().value(0);
        if (chosen.isEmpty()) return std::nullopt;
        return chosen;
    }
    case Kind::Color: {
        const int initial = r.initial.toInt();
        QColorDialog picker(QColor(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF));
        if (run(picker, owner) != QDialog::Accepted) return std::nullopt;
        const QColor c = picker.selectedColor();
        if (!c.isValid()) return std::nullopt;
        return QString::number(c.red() | (c.green() << 8) | (c.blue() << 16));
    }
    case Kind::Font: {
        QFont start;
        if (!r.initial.isEmpty()) start.fromString(r.initial);
        QFontDialog picker(start);
        if (!r.title.isEmpty()) picker.setWindowTitle(r.title);
        if (run(picker, owner) != QDialog::Accepted) return std::nullopt;
        return picker.selectedFont().toString();
    }
    case Kind::Print: {
        if (!r.printer) return std::nullopt;
        QPrintDialog picker(r.printer);
        picker.setWindowTitle(r.title);
        if (run(picker, owner) != QDialog::Accepted) return std::nullopt;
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
