#pragma once
#include <QString>
#include <functional>
#include <memory>

// The word-processor reader the Word duplicate search keys documents with: the digest of a
// document's text and the counts of the document read last. A reader that fails on a document
// reports it (path and cause) through the callback it was made with and answers
// "ERROR IN WORD". The program installs its reader through `make`; without one, documents are
// keyed by the digest of their bytes.
class WordReader {
public:
    using Report = std::function<void(const QString& path, const QString& cause)>;
    virtual ~WordReader() = default;

    // The digest of the document's text; "" when its text was not analysed.
    virtual QString calcWordMD5(const QString& path) = 0;
    virtual qint32 wordCount() const = 0;
    virtual qint32 paraCount() const = 0;
    virtual qint32 charCount() const = 0;
    // True when the installed word processor cannot be used: the search stops.
    virtual bool unusable() const { return false; }

    static inline std::function<std::unique_ptr<WordReader>(Report)> make;
};
