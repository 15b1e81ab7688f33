#pragma once
#include "files/WordReaderHost.h"
#include "files/cWordAutomation.h"
#include "search/WordReader.h"

// The Word duplicate search's reader over our own document reader: the digest of a document's
// text, so two files that differ only in layout or metadata key alike.
class DocumentWordReader : public WordReader, private WordReaderHost {
public:
    explicit DocumentWordReader(Report report);
    QString calcWordMD5(const QString& path) override;
    qint32 wordCount() const override { return m_reader.wordCount(); }
    qint32 paraCount() const override { return m_reader.paraCount(); }
    qint32 charCount() const override { return m_reader.charCount(); }

private:
    void status(const QString&) override {}
    void passWordException(const QString& fileName, const QString& cause) override;

    Report m_report;
    cWordAutomation m_reader;
};
