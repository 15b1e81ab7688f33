#pragma once
#include <QString>
#include <functional>
#include <memory>

class ExportObject;
class cFunctionObject;
class QTableView;
class QWidget;

// Makes the main window's function objects and panels by class name. The program's own classes
// are listed in FunctionFactory.cpp as their subsystems are built; a class that is listed nowhere
// is made as nothing, and the dispatcher then reports its command as not programmed. Overrides
// (tests, and the start-up of a subsystem that wants another maker) take precedence over the list.
class FunctionFactory {
public:
    using Maker = std::function<std::shared_ptr<cFunctionObject>()>;

    // Replaces the maker of a class until remove() is called for it.
    static void add(const QString& className, Maker maker);
    static void remove(const QString& className);
    static bool has(const QString& className);
    // A new, unregistered object of the class; null when nobody makes that class yet. A maker
    // that makes nothing raises error 429.
    static std::shared_ptr<cFunctionObject> make(const QString& className);

    // What the commands use of subsystems that are not function objects. An empty member means
    // the service is not there yet: its command is reported as not programmed (or, for the
    // column layout, simply not applied).
    struct Services {
        // Opens the pending-deletes window (the main window's showPendingDisplay).
        std::function<void(const QString& callerTrace)> showPendingDisplay;
        // A new backup-sets window, shown modeless with no owner by the caller.
        std::function<QWidget*()> newBackupWindow;
        // The announcement check; "No Connection", "GO" or another text.
        std::function<QString(const QString& mode)> CheckForAnnouncements;
        // Makes and registers the update downloader under the creator's name, downloads the
        // installer and drops the downloader; true on success.
        std::function<bool(const QString& creatorName)> downloadUpdate;
        // The never-delete sources read before the pending-deletes window opens; each adds its
        // files to the never-delete list with its reason.
        std::function<void(const QString& mode)> GetSharedFiles;
        std::function<void(const QString& mode)> GetProtectedFiles;
        std::function<void()> getActiveFiles;
        // Runs the move/copy window of a pending kind ("Move Pending", "Archive Pending") on the
        // selected-files list, modally.
        std::function<void(const QString& tag)> runMoveCopy;
        // A new export object for a pane's export command.
        std::function<std::shared_ptr<ExportObject>()> makeExport;
    };
    static Services& services();

    // Holds an override for the length of a scope.
    class Scoped {
    public:
        Scoped(QString className, Maker maker);
        ~Scoped();
        Scoped(const Scoped&) = delete;  // removes the override once
        Scoped& operator=(const Scoped&) = delete;

    private:
        QString m_className;
    };
};
