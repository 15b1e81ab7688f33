#pragma once
#include <QString>
#include <QStringList>

// The start procedure and the end of the run.
namespace Startup {
// The workspace folder: the documents folder + "/Brellum/ZE4/Workspace", created with its parents.
QString locateWorkspace();
// Creates the missing workspace sub-folders.
void createWorkspaceFolders();
// Runs the program; returns the process exit code.
int Main(int argc, char** argv);
}
