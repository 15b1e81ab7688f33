#pragma once
#include "panes/cResultPane.h"

// The result pane of the file finder and of its program, office and shortcut searches: runs the
// search through its own engine and shows what was found.
class cFoundFiles : public cResultPane {
public:
    cFoundFiles();
    ~cFoundFiles() override;

    // Runs the search; true when files were found and the pane is displayed.
    bool beginJob(bool useNovell = false) override;

    // The "|"-separated column headers of a search: the base columns (with "Compressed" when
    // archive members are searched), the NetWare and NT owners, and the operation's own block.
    static QString columnHeaders(qint16 displayType, bool archiveMembers, bool useNovell, bool ntOwner);

protected:
    QString titleCaption() const override;
    QString deleteReason() const override { return QStringLiteral("Manual Delete [ Found Files List ]"); }
    // An open zip viewer closes, with a message, on a row that holds no zip.
    bool zipViewerTakesAnyRow() const override { return false; }
};
