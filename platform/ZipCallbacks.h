#pragma once
#include <QString>

class ZipEngine;

// What a zip engine asks of its owner while it works: whether to stop, where progress goes, how
// a message is answered (a password request among them) and what to do with output to memory.
// The main window implements it; an engine without one never asks and never stops.
class ZipCallbacks {
public:
    // Message codes the engine raises.
    enum Code { ShellRequest = 0, ShellError = 2, ShellWarning = 8, PasswordNeeded = 9, Quiet = 13 };
    // Answers of the password request: try again with the engine's password, or skip the file.
    enum Answer { Retry = 1, Bypass = 2 };

    virtual ~ZipCallbacks() = default;
    // True asks the running work to stop.
    virtual bool zipCancelPoll(ZipEngine& engine) = 0;
    virtual bool zipProgress(ZipEngine& engine, int percent) = 0;
    virtual bool unzipCancelPoll(ZipEngine& engine) = 0;
    virtual bool unzipItemProgress(ZipEngine& engine, const QString& item, int percent) = 0;
    // A message: the handler may set the caption, the first text and the answer (which the
    // engine sets to 0 before asking).
    virtual void zipMessage(ZipEngine& engine, int code, QString& firstText, QString& caption, int& answer) = 0;
    virtual void unzipMessage(ZipEngine& engine, int code, QString& firstText, QString& caption, int& answer) = 0;
    // Output of an extraction to memory: action 1 carries data (hexadecimal text when the
    // engine's hexOutput is on), `length` bytes of it.
    virtual void unzipMemoryOutput(ZipEngine& engine, int action, const QString& data, int length, int& answer) = 0;
    // The password the user typed at the last request, or the stored one; empty for none.
    virtual QString zipPasswordInUse() const { return QString(); }
    // A status text for the window that shows an archive run.
    virtual void zipStatus(const QString& text) { (void)text; }
    // A status text for the progress panel of a running search.
    virtual void zipSearchProgress(const QString& text) { (void)text; }
};
