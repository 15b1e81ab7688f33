#pragma once
#include <QImage>
#include <QString>

// The properties of an office document: compound files (the summary and document summary
// property sets, "\001CompObj" and the root's class id), OOXML (docProps/core.xml and
// docProps/app.xml) and ODF (meta.xml) packages, the last two through the zip engine. A file
// that is none of them gives empty values; a file without an application name is taken for no
// document by the callers. Dates are local day counts, 0 when absent.
struct DocumentProperties {
    QString appName, docName, title, author, comments, subject, category, company, manager, keywords;
    qint32 wordCount = 0, pageCount = 0, paraCount = 0, lineCount = 0, charCount = 0, charWithSpaces = 0,
           byteCount = 0, slideCount = 0, noteCount = 0, hiddenSlides = 0, mediaClips = 0;
    QString lastAuthor;
    double created = 0, lastPrinted = 0, lastSaved = 0;
    qint32 editingTime = 0;  // minutes
    QString version;
    QString revision;  // as written; the caller decides whether it is a number
    QString templateName, presentationFormat;
    bool isShared = false;
    // Compound files only: the root's class id "{...}", the ProgID (from "\001CompObj", else our
    // table of class ids), the clipboard format name and the user type name.
    bool isOleFile = false;
    QString clsid, oleFormat, oleType;
    // Also "Word.Document.12" for an OOXML word-processing package.
    QString progId;
    // The stored thumbnail as a picture; null when none is stored or it is a metafile.
    QImage thumbnail;

    // Reads a document's properties; an unreadable file or one of another kind is empty. A
    // damaged compound file throws AppError CompoundFile::kDamagedError.
    static DocumentProperties read(const QString& fullPath);
    // The ProgID our table gives a root class id; empty when unknown.
    static QString progIdOfClsid(const QString& clsid);
};
