#pragma once
#include <QString>

// What the Word reader tells the main window: its status line and the files it could not read
// (handed on to the duplicate search's exception list). The main window implements it.
class WordReaderHost {
public:
    virtual ~WordReaderHost() = default;
    virtual void status(const QString& text) = 0;
    virtual void passWordException(const QString& fileName, const QString& cause) = 0;
};
