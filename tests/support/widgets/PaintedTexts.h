#pragma once
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QStringList>

// The texts a label showed each time it was painted, so a test sees a text that stood there only
// while a command ran.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QLabel* label) : m_label(label) { label->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (m_label && watched == m_label && e->type() == QEvent::Paint) texts << m_label->text().trimmed();
        return false;
    }
    QStringList texts;

private:
    QPointer<QLabel> m_label;
};
