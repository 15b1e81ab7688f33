#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// One "Commit Changes" run of the attribute manager: checks the asked changes, then writes them
// to the chosen files through AttributeFlags and counts the files handled. Boxes go through the
// dialog service; the panel learns the status and progress through the callbacks. Lives for one
// run, or as long as its panel (the memory message is shown once per object).
class AttributeChanges {
public:
    // The four managed attributes in their order: read-only, archive, system, hidden.
    static constexpr std::array<quint32, 4> kBits{0x1, 0x20, 0x4, 0x2};
    enum class Choice { None, On, Off };
    enum class Scope { SelectedFiles, CurrentFolder, FolderAndSubFolders };
    struct Request {
        std::array<bool, 4> checked{};
        std::array<Choice, 4> choice{};
        Scope scope = Scope::SelectedFiles;
        QString folder;              // the folder shown in the panel's grid
        QStringList selectedNames;  // the selected rows' file names, for SelectedFiles
    };

    // The closing message's note before the changes Linux could not make, one a file.
    static QString notAppliedText();
    // At most this many of them are named; a count tells of the rest.
    static constexpr int kNotAppliedShown = 30;
    // The problem list: each attribute's text for a checked box without a choice or a clear box
    // with one, each followed by two line breaks, trailing blanks removed; empty when none.
    static QString problems(const Request& request);

    // Checks, then runs. A problem list shows its box and changes nothing (false). Otherwise every
    // file of the scope is handled, the closing message shown (naming each change Linux could not
    // make), and true returned. When the work it runs in is closing (WorkGuard) it stops after the
    // current file and shows nothing (false).
    bool commit(const Request& request);
    // One bit of one file; false when the user cancelled the run at a failed write. A write the
    // user bypassed, and a change Linux keeps no attribute for (noted for the closing message),
    // report true: the run goes on and the file counts.
    bool DoAttributes(const QString& fileName, quint32 bit, bool turnOn);
    // The changes of this run that could not be made: the file and the change ("Hidden On").
    const QStringList& notApplied() const { return m_notApplied; }

    // A file of a folder scope handled: counted, and shown in the progress frame.
    void counted(const QString& path);
    qint32 changedCount() const { return m_changed; }
    std::function<void(const QString& text)> status;
    std::function<void(qint32 count, const QString& path)> progress;
    std::function<void(bool shown)> progressFrame;

private:
    bool walk(const Request& request);
    qint32 m_changed = 0;
    QStringList m_notApplied;
};
