#pragma once
#include <QObject>

class QEvent;
class QWidget;

// Escape closes a window that is no QDialog as its title bar's close does, as a dialog's Escape
// does, whenever none of its controls took the key (an editor open in a list keeps it). Lives as
// the window's child.
class EscapeCloses : public QObject {
public:
    static void install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EscapeCloses(QWidget* window);
};
