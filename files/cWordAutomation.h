#pragma once
#include "core/cObject.h"
#include <QString>
#include <cstdint>

class WordReaderHost;

// The Word document reader: the text of one document at a time, its character, paragraph and
// word counts and an MD5 digest of the text. Reads the file itself (nothing is launched) by
// content, through WordText; the counts describe the last document whose content was examined.
class cWordAutomation : public cObject {
public:
    explicit cWordAutomation(WordReaderHost* host = nullptr);
    ~cWordAutomation() override;

    int32_t charCount() const { return m_charCount; }
    int32_t paraCount() const { return m_paraCount; }
    int32_t wordCount() const { return m_wordCount; }
    // The digest of the document's text (32 lower-case hexadecimal digits); empty for a
    // passworded document; "ERROR IN WORD" when the file cannot be read.
    QString calcWordMD5(const QString& fileName);
    // The document's text; empty for a passworded document.
    QString extractText(const QString& fileName);

    // Process-wide: set when the word processor is too old to be driven. Ours never is, so
    // nothing sets it; the readers and their callers still honour it.
    static bool& boolWordTooOld();

private:
    enum class Mode { Text, Digest };
    QString read(const QString& fileName, Mode mode);
    // The content of the opened document into the text and the counts (Word's DocumentOpen).
    void examine(const QString& fileName);
    void status(const QString& text);

    WordReaderHost* m_host;
    bool m_passworded = false;
    QString m_currentFile;
    QString m_text;
    int32_t m_wordCount = 0, m_paraCount = 0, m_charCount = 0;
};
