#pragma once
#include "core/cObject.h"
#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>

class QObject;

// A TrueType file's US-English Microsoft-platform names as labelled rows, and a sample of the
// font in the caller's text box (any widget with a "font" property and a "text" or "plainText"
// property), trying several names until the box's font takes one.
class cFont : public cObject {
public:
    cFont();

    const QString& FontName() const { return m_fontName; }
    QString fontText() const { return m_rows.value(m_pointer); }
    void pointer(int32_t index) { m_pointer = index; }
    int32_t rowsOfInfo() const { return int32_t(m_rows.size()) - 1; }
    void textBoxControl(QObject* box) { m_box = box; }

    void LoadFontInfo(const QString& path);
    void Set_Font();
    QString StripFont(const QString& name) const;
    bool TryFamily();
    bool TryFullFontName();
    bool TryOriginalName();
    bool TryStriped();

    static void SwapArray(QByteArray& bytes);
    static int32_t SwapLong(int32_t value);
    static int32_t SwapInteger(int16_t value);
    // The rows of font bytes already in memory (the fuzz run); no face name is sought.
    void readBytes(const QByteArray& bytes);
    // The temporary font resource file: the workspace's "~TEMP.FOT".
    static QString tempFontFile();

private:
    QString GetFontName(const QString& path);
    static QString NameLabel(int nameId);
    void ApplyFontStyle();
    bool probe(const QString& candidate);
    bool tryRows(const QString& label);
    void setBoxText(const QString& text);
    void listRows(const class FileSource& src, int& added, bool& overflow);

    QString m_fontName;
    QStringList m_rows;
    int32_t m_pointer = 0;
    QPointer<QObject> m_box;
};
