#pragma once
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QStringList>

// Records the text a label shows each time it is painted: a status that a command shows only
// while it works is seen here after the command has replaced it.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QLabel* label) : m_label(label) { label->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == m_label && e->type() == QEvent::Paint) texts << m_label->text().trimmed();
        return false;
    }
    QStringList texts;

private:
    QLabel* m_label;
};
