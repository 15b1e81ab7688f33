/*
 * Turns an extension into its type text through a chain of fallback lookups, and splits a full
 * name into folder, name and extension.
 */
#include "search/SearchServices.h"

QString SearchServices::typeText(const QString& ext, bool trimRepeated) const {
    QString t = regId(ext);
    if (t.isEmpty()) {
        t = getAuxAsso(ext);
        if (trimRepeated) t = t.trimmed();
    }
    // Without trimming, a text of blanks counts as found and ends the chain.
    if (t.isEmpty()) t = getAsso(ext);
    return t;
}

SearchServices::FileFacts SearchServices::nameParts(const QString& fullName) {
    FileFacts f;
    const qsizetype slash = fullName.lastIndexOf(QLatin1Char('/'));
    f.fileNameOnly = fullName.mid(slash + 1);
    f.path = slash >= 0 ? fullName.left(slash + 1) : QString();
    const qsizetype dot = f.fileNameOnly.lastIndexOf(QLatin1Char('.'));
    // A leading dot alone marks a hidden file, not an extension.
    if (dot > 0) f.Ext = f.fileNameOnly.mid(dot).toLower();
    // For "/a/b.tar.GZ" the extension is ".gz".
    return f;
}
