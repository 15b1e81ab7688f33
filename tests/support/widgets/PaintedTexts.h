#pragma once
// The texts a label showed each time it was painted, for a text that stands only while a command
// runs.
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QStringList>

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
