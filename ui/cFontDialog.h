#pragma once
#include <QFont>
#include <QString>
#include "core/cObject.h"

// The font picker: lets the user choose a font and keeps the choice in the settings under a
// prefix the caller names (prefix + "FontName", "FontBold", "FontItalic", "FontSize"). Callers
// make one, register it, call PickFonts and release it, then apply the stored font themselves.
class cFontDialog : public cObject {
public:
    cFontDialog();
    ~cFontDialog() override;

    // Loads the stored font of the prefix (its defaults written first), shows the dialog and
    // stores the choice; a cancelled dialog stores nothing.
    void PickFonts(const QString& prefix);
    // Shows the font dialog for Font; true when the user confirmed a font (Font then holds it).
    bool Show();
    // The logical font height of a point size on the screen (8 points give -11); 0 on overflow.
    static qint16 PointsToHeight(qint16 points);

    const QFont& Font() const { return m_font; }
    QFont& Font() { return m_font; }
    qint32 Flags() const { return m_flags; }
    void Flags(qint32 v) { m_flags = v; }
    qint32 Color() const { return m_color; }
    void Color(qint32 v) { m_color = v; }
    qint64 hWndParent() const { return m_parent; }
    void hWndParent(qint64 v) { m_parent = v; }
    qint32 Min() const { return m_min; }
    void Min(qint32 v) { m_min = v; }
    qint32 Max() const { return m_max; }
    void Max(qint32 v) { m_max = v; }

private:
    QFont m_font;
    qint32 m_flags = 67;
    qint32 m_color = 0;
    qint64 m_parent = 0;
    qint32 m_min = 0;
    qint32 m_max = 0;
};
