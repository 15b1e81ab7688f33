#pragma once
#include <QPointer>
#include <QString>
#include "core/cObject.h"

class RevisionListHost;

// The revision history panel (operation 17): the program's revision history, read-only, with a
// Close button. Shown on request, or at start-up when the program is newer than the version last
// run, then headed by what is new in this version. Its controls are the main window's, lent by
// the host; they go with clearClass.
class cRevisionList : public cObject {
public:
    explicit cRevisionList(RevisionListHost* host);
    ~cRevisionList() override;

    // True when shown because the version changed since the last run.
    void newRevisions(bool on) { m_newRevisions = on; }
    bool newRevisions() const { return m_newRevisions; }

    void widgetsLoad(const QString& whoCalled);
    void widgetsSet();
    void useCommandControl(int index);
    void clearClass() override;

    // The history as the panel shows it: headed "What is New in Version a.b.c" when shown for
    // a new version.
    QString historyText() const;
    // The history file of the resources.
    static QString revisions();

    QObject* textBox() const { return m_text; }
    QObject* closeButton() const { return m_close; }

private:
    RevisionListHost* m_host;
    bool m_newRevisions = false;
    bool m_loaded = false;
    bool m_cleared = false;
    QPointer<QObject> m_text;
    QPointer<QObject> m_close;
};
