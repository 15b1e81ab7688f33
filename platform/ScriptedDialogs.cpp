/*
 * Answers dialog requests from an ordered list of script lines, each good for one box. A line is
 * spent as soon as its substring matches, even when its answer then does not fit the box. A misfit
 * and a box without a matching line end in the same report.
 */
#include "platform/ScriptedDialogs.h"
#include "platform/DialogRequest.h"

std::optional<QString> ScriptedDialogs::answer(const DialogRequest& request) {
    for (Answer& a : m_answers) {
        if (a.used || !request.text.contains(a.substring)) continue;
        a.used = true;
        // A scripted cancel gives the same empty result as an unanswered box, but is not reported.
        if (request.cancelledBy(a.answer)) return std::nullopt;
        const std::optional<QString> accepted = request.accepted(a.answer);
        if (!accepted) unexpected(request);
        return accepted;
    }
    unexpected(request);
    return std::nullopt;
}

void ScriptedDialogs::addAnswer(const QString& substring, const QString& answer) {
    m_answers.append(Answer{substring, answer, false});
}

void ScriptedDialogs::addAnswers(const QByteArray& lines) {
    for (const QByteArray& raw : lines.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // The first arrow splits the line, so an answer may itself hold one: "Save => a => b"
        // gives "Save" and "a => b".
        const qsizetype arrow = line.indexOf(QLatin1String("=>"));
        if (arrow < 0) continue;
        addAnswer(line.left(arrow).trimmed(), line.mid(arrow + 2).trimmed());
    }
}

QStringList ScriptedDialogs::unusedAnswers() const {
    QStringList out;
    for (const Answer& a : m_answers)
        if (!a.used) out << a.substring + QStringLiteral(" => ") + a.answer;
    return out;
}

void ScriptedDialogs::setUnexpectedHandler(std::function<void(const QString&, const QString&)> handler) {
    m_unexpected = std::move(handler);
}

void ScriptedDialogs::unexpected(const DialogRequest& request) const {
    if (m_reports && m_unexpected) m_unexpected(request.logKind(), request.text);
}
