#pragma once
#include <QString>

// The properties of an office document: OOXML (docProps/core.xml and docProps/app.xml) and ODF
// (meta.xml) packages, read through the zip engine. A file that is neither, or whose package
// names no application, gives an empty application name and nothing else. Dates are local day
// counts, 0 when absent.
struct DocumentProperties {
    QString appName, docName, title, author, comments, subject, category, company, manager;
    qint32 wordCount = 0, pageCount = 0, paraCount = 0, lineCount = 0, charCount = 0, charWithSpaces = 0,
           byteCount = 0, slideCount = 0, noteCount = 0, hiddenSlides = 0, mediaClips = 0;
    QString lastAuthor;
    double created = 0, lastPrinted = 0, lastSaved = 0;
    qint32 editingTime = 0;  // minutes
    QString version;
    QString revision;  // as written; the caller decides whether it is a number
    QString templateName, presentationFormat;

    // Reads a document's properties; an unreadable file or one that is no package is empty.
    static DocumentProperties read(const QString& fullPath);
};
