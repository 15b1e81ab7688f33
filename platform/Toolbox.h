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
