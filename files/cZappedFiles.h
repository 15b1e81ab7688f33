#pragma once
#include "core/cObject.h"
#include <QString>

// The program-wide pending-deletes list: files marked for deletion, each with its reason. Names
// are full names; a zip member is listed as the archive path, "\" and its member path.
// One instance lives from start-up to shutdown; result sets consult it through current().
class cZappedFiles : public cObject {
public:
    cZappedFiles() : cObject(QStringLiteral("cZappedFiles")) {}

    // True when the full name is on the list (False when the list has no dictionary yet).
    virtual bool checkDictionaryExists(const QString& fullName) = 0;
    // The reason stored with the full name.
    virtual QString retrieveReason(const QString& fullName) = 0;
    // Saves the list to its file (at shutdown).
    virtual void persistZappedFiles() {}

    // The list of the running program, or nullptr before start-up made it.
    static cZappedFiles* current();
    static void current(cZappedFiles* list);
};
