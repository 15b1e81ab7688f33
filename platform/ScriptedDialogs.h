#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include "platform/DialogBackend.h"

// Answers boxes from a script and shows nothing: lines "substring => Answer", where the first
// unused line whose substring occurs in the box's text answers it. A box nobody answered, or
// answered with something that is no answer to it, takes its safe answer and, when reporting
// is on (tests), goes to the unexpected-box handler. Lives as long as the dialog service.
class ScriptedDialogs : public DialogBackend {
public:
    std::optional<QString> answer(const DialogRequest& request) override;
    bool showsWindows() const override { return false; }

    void addAnswer(const QString& substring, const QString& answer);
    // Adds the "substring => Answer" lines of an answers file; other lines are skipped.
    void addAnswers(const QByteArray& lines);
    void clearAnswers() { m_answers.clear(); }
    // The answers not yet used, as "substring => Answer".
    QStringList unusedAnswers() const;

    // Called with the box's kind and text; reporting is off in unattended runs.
    void setUnexpectedHandler(std::function<void(const QString& kind, const QString& text)> handler);
    void reportsUnexpected(bool on) { m_reports = on; }

private:
    struct Answer {
        QString substring;
        QString answer;
        bool used = false;
    };
    void unexpected(const DialogRequest& request) const;

    QList<Answer> m_answers;
    bool m_reports = true;
    std::function<void(const QString&, const QString&)> m_unexpected;
};
