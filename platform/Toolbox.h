#pragma once
#include <QString>

// The program's string, path and file toolbox: small routines under the names the rest of the
// program calls them by. Positions are 1-based. A failing routine returns -1 and leaves its
// code for stamLastError (an errno value) and its text for stamErrorText.

// ---- error state ----
int stamLastError();
QString stamErrorText();
void stamClearError();

// ---- text ----
// Without leading and trailing blanks.
QString stamTrim(const QString& text);
// Without trailing blanks.
QString stamTrimRight(const QString& text);
// The text up to its first NUL character.
QString stamCutAtNul(const QString& text);
// Writes `text` into `target` at `position` in place; `target` keeps its length, so a chunk
// that runs past the end keeps only what fits. Returns the characters written, -1 for a
// position outside the target.
int stamPutText(QString& target, int position, const QString& text);
// Replaces every `from` by `to` in place; returns how many were replaced.
int stamReplaceChar(QString& text, QChar from, QChar to);

// ---- files ----
// Deletes one file (never a folder). 0 on success, -1 on failure.
int stamDeleteFile(const QString& path);
// 1 when a file or folder of that name exists (a dangling symbolic link counts), else 0.
int stamFileExists(const QString& path);
// Makes a folder with every missing parent. 0 on success (also when it exists), -1 on failure.
int stamMakeFolder(const QString& path);
// Deletes a folder with everything below it, or a single file. Symbolic links are removed, never
// followed, and the walk never leaves the tree. 0 on success (also when nothing was there), -1
// at the first failure.
int stamDeleteTree(const QString& path);
// Counts the entries of a folder that match a specification "folder/pattern" ("*" and "?",
// case ignored) and whose hidden, system and folder bits are all allowed by the attribute mask,
// as a find-first search with that mask would list them; "." and ".." never count.
// -1 when the folder cannot be read.
int DxMatchingFiles(const QString& specification, quint32 attributeMask);
