#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class ControlArrayBase;

// One control of a window's collection of controls: its name, its array index (-1 outside an
// array) and the array that owns it.
struct ControlEntry {
    QString name;
    int index = -1;
    QPointer<QObject> object;
    ControlArrayBase* array = nullptr;
};

// A window's collection of all its controls in load order: the fixed controls and templates of
// its design first, then every element loaded at run time. Entries whose object is gone drop out.
class ControlCollection {
public:
    void addFixed(QObject* object);
    void added(ControlArrayBase* array, int index, QObject* object);
    void removed(ControlArrayBase* array, int index);

    int count() const;
    // The entries as they stand now (positions 0 to count − 1).
    std::vector<ControlEntry> snapshot() const;

private:
    void prune() const;
    mutable std::vector<ControlEntry> m_entries;
};
