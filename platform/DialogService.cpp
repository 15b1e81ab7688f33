/*
 * Sends each box to one back-end and logs the outcome. The public calls build a DialogRequest,
 * hand it to ask() and turn the optional text that comes back into their own return type, with a
 * set value for a cancelled box. backend() chooses who answers anew for each box, from the
 * override, the ended session, the mode and the interactive back-end. allowLaunch() goes by
 * modeBackend() instead, which leaves the session end out.
 */
#include "platform/DialogService.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "platform/ScriptedDialogs.h"
#include <QFile>
#include <QFont>

namespace {

QString escaped(QString s) {
    // The pair goes first, or one Windows line end would come out as two marks. With tabs and line
    // breaks gone, a field cannot spill into the next column or line of the log.
    s.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    s.replace(QLatin1Char('\r'), QLatin1String("\\n"));
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return s;
}

}

DialogService& DialogService::instance() {
    static DialogService s;
    return s;
}

DialogService::DialogService() : m_script(std::make_unique<ScriptedDialogs>()) {}

// Defined here, where ScriptedDialogs is a complete type, as unique_ptr needs in order to delete
// it.
DialogService::~DialogService() = default;

void DialogService::installInteractive(std::unique_ptr<DialogBackend> backend) { m_interactive = std::move(backend); }

void DialogService::configureFromEnvironment() {
    m_logFile = qEnvironmentVariable("KAVRIX4_DIALOG_LOG");
    // Being set is enough to make the run unattended: if the file cannot be opened, the mode stays
    // and no answers are added. The log file is read before this, so it works in an interactive
    // run too.
    if (!qEnvironmentVariableIsSet("KAVRIX4_DIALOG_ANSWERS")) return;
    setMode(Mode::Unattended);
    QFile f(qEnvironmentVariable("KAVRIX4_DIALOG_ANSWERS"));
    if (f.open(QIODevice::ReadOnly)) m_script->addAnswers(f.readAll());
}

void DialogService::setMode(Mode mode) {
    m_mode = mode;
    // Choosing a mode also undoes an earlier endSession().
    m_sessionEnded = false;
    m_script->reportsUnexpected(mode == Mode::Scripted);
}

void DialogService::endSession() {
    // Set before closeAll(), so that a box asked for while the others close goes to the script and
    // does not open a new window.
    m_sessionEnded = true;
    // Nobody scripted the boxes of a shown run: their safe answers are what is wanted.
    m_script->reportsUnexpected(m_mode == Mode::Scripted);
    if (m_interactive) m_interactive->closeAll();
}

DialogBackend& DialogService::backend() const {
    // An override outranks the session end: its back-end goes on answering after endSession().
    if (m_sessionEnded && !m_override) return *m_script;
    return modeBackend();
}

DialogBackend& DialogService::modeBackend() const {
    if (m_override) return *m_override;
    // The widget back-end shows nothing without a widget application: a box then takes the
    // unattended path.
    if (m_mode == Mode::Interactive && m_interactive && m_interactive->showsWindows()) return *m_interactive;
    return *m_script;
}

bool DialogService::showsNothing() const { return !backend().showsWindows(); }

void DialogService::addAnswer(const QString& substring, const QString& answer) { m_script->addAnswer(substring, answer); }

void DialogService::clearAnswers() { m_script->clearAnswers(); }

QStringList DialogService::unusedAnswers() const { return m_script->unusedAnswers(); }

void DialogService::setUnexpectedHandler(std::function<void(const QString&, const QString&)> handler) {
    m_script->setUnexpectedHandler(std::move(handler));
}

std::optional<QString> DialogService::ask(const DialogRequest& request) {
    const std::optional<QString> answer = backend().answer(request);
    // The log shows the safe answer for a cancelled box, secret or not, and masks a secret that
    // was given. The caller still gets the real answer, or nullopt, and picks its own value for
    // that.
    const QString logged = !answer ? request.safeAnswer : request.secret ? QStringLiteral("***") : *answer;
    logLine(request.logKind() + QLatin1Char('\t') + escaped(request.title) + QLatin1Char('\t') +
            request.buttons.join(QLatin1Char('|')) + QLatin1Char('\t') + escaped(request.text) + QLatin1Char('\t') +
            escaped(logged));
    return answer;
}

void DialogService::logLine(const QString& line) {
    // The history grows with or without a log file. The file is opened and closed for each line,
    // so earlier lines are already written out if the program dies.
    m_history.append(line);
    if (m_logFile.isEmpty()) return;
    QFile f(m_logFile);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write(line.toUtf8() + '\n');
}

int DialogService::msgBox(const QString& text, int style, const QString& title) { return msgBox(text, style, title, QString()); }

int DialogService::msgBox(const QString& text, int style, const QString& title, const QString& safeAnswer) {
    DialogRequest request = DialogRequest::messageBox(text, style, title.isEmpty() ? m_appTitle : title);
    // Should be one of the names in the table below, spelled the same: a text that matches none,
    // such as "no", ends as vbOK.
    if (!safeAnswer.isEmpty()) request.safeAnswer = safeAnswer;
    const QString button = ask(request).value_or(request.safeAnswer);
    static const QList<std::pair<const char*, int>> results = {
        {"OK", Vb::vbOK},   {"Cancel", Vb::vbCancel}, {"Abort", Vb::vbAbort}, {"Retry", Vb::vbRetry},
        {"Ignore", Vb::vbIgnore}, {"Yes", Vb::vbYes}, {"No", Vb::vbNo}};
    for (const auto& [name, result] : results)
        if (button == QLatin1String(name)) return result;
    return Vb::vbOK;
}

QString DialogService::inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok, Echo echo) {
    const std::optional<QString> answer =
        ask(DialogRequest::inputBox(prompt, title.isEmpty() ? m_appTitle : title, defaultText, echo == Echo::Password));
    // Tells a cancelled box from one answered with empty text, as both return an empty string.
    // `ok` may be null.
    if (ok) *ok = answer.has_value();
    return answer.value_or(QString());
}

QString DialogService::pickFolder(const QString& title, const QString& start) {
    return ask(DialogRequest::filePicker(DialogRequest::Kind::Folder, title, start, QString())).value_or(QString());
}

QString DialogService::pickOpenFile(const QString& title, const QString& start, const QString& filter) {
    return ask(DialogRequest::filePicker(DialogRequest::Kind::OpenFile, title, start, filter)).value_or(QString());
}

QString DialogService::pickSaveFile(const QString& title, const QString& start, const QString& filter) {
    return ask(DialogRequest::filePicker(DialogRequest::Kind::SaveFile, title, start, filter)).value_or(QString());
}

int DialogService::pickColor(int initial) {
    const std::optional<QString> answer = ask(DialogRequest::colorPicker(initial));
    // -1 stands for a cancelled box.
    return answer ? answer->toInt() : -1;
}

bool DialogService::pickFont(QFont& font) {
    // The font goes in as the starting choice and is changed only when an answer comes back.
    const std::optional<QString> answer = ask(DialogRequest::fontPicker(font.toString()));
    if (!answer) return false;
    font.fromString(*answer);
    return true;
}

QString DialogService::pickPrinter(QPrinter* printer) {
    return ask(DialogRequest::printPicker(printer)).value_or(QString());
}

QString DialogService::execWindow(QObject* dialog, const QString& text) {
    const DialogRequest request = DialogRequest::window(dialog, text);
    // A closed window gives "close" here, where the pickers give an empty string.
    return ask(request).value_or(request.safeAnswer);
}

bool DialogService::allowLaunch(const QString& target) {
    // Does not use backend(): after endSession() in a shown run the boxes go to the script, but
    // launches still go ahead.
    if (modeBackend().showsWindows()) return true;
    logLine(QStringLiteral("LAUNCH\t") + target);
    return false;
}

// Keeping the previous override lets them nest, provided they end in the reverse order of their
// making, as scoped objects do. The back-end is held by plain pointer and must outlive this
// object.
DialogService::BackendOverride::BackendOverride(DialogBackend& backend) : m_previous(instance().m_override) {
    instance().m_override = &backend;
}

DialogService::BackendOverride::~BackendOverride() { instance().m_override = m_previous; }
