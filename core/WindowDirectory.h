#pragma once
#include <QList>
#include <QString>
#include <QVariant>

class QObject;
class QWidget;

// What the utilities of this layer need of the program's loaded windows. The window layer
// implements it over the forms collection and hands it to the utilities when they are made.
class WindowDirectory {
public:
    struct Window {
        QWidget* form = nullptr;
        QString name;
        QString caption;
        // Position in twips.
        qint32 top = 0;
        qint32 left = 0;
        // The window's original handle; invalid for a window that offers none.
        QVariant handle;
    };

    virtual ~WindowDirectory() = default;
    // The loaded windows in load order.
    virtual QList<Window> windows() const = 0;
    // Shows a caution message in a modal tools dialog and returns once it is closed. A top of
    // -1 puts the dialog at its home position, -99 leaves it where it opens, any other value
    // places it half an inch below and right of (left, top).
    virtual void showCaution(const QString& valueName, const QString& text, qint32 top, qint32 left) = 0;
    // The caution dialog while it is open, else null.
    virtual QWidget* cautionWindow() const = 0;
    virtual void closeCaution() = 0;
    // A control of a top-level window, both by object name, as a plain object the utilities set
    // through its properties; null when either is missing.
    virtual QObject* control(const QString& windowName, const QString& controlName) const {
        (void)windowName, (void)controlName;
        return nullptr;
    }
};
