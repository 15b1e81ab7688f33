#pragma once
#include <QList>
#include <QString>

class QWidget;

// The forms collection: the program's loaded windows in load order, with the name, tag,
// caption and position (in twips) every window of the program offers. A window joins when it
// loads and leaves when it is unloaded or destroyed; help windows and message boxes never join.
class Forms {
public:
    // A window joins at its load; it leaves by itself when destroyed.
    static void load(QWidget* form);
    // The window leaves the collection (its unload); it is not closed here.
    static void unload(QWidget* form);

    static int count();
    // The window at an index of the load order, null outside 0 .. count - 1.
    static QWidget* item(int index);
    static QList<QWidget*> all();
    // The first loaded window of that name (its objectName), else null.
    static QWidget* byName(const QString& name);

    static QString Name(const QWidget* form);
    static QString Tag(const QWidget* form);
    static void Tag(QWidget* form, const QString& tag);
    static QString Caption(const QWidget* form);

    // Position and size in twips. What was set in twips reads back unchanged while the window
    // stays where it was put; otherwise the pixels are converted.
    static int Left(const QWidget* form);
    static int Top(const QWidget* form);
    static int Width(const QWidget* form);
    static int Height(const QWidget* form);
    // Moves, and sizes when width and height are not negative. A window of fixed size keeps its
    // size fixed, at the new one.
    static void Move(QWidget* form, int left, int top, int width = -1, int height = -1);
};
