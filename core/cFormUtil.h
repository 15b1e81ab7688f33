#pragma once
#include <QString>
#include "core/cObject.h"

class QWidget;
class WindowDirectory;

// The window utility: tells a caller where a new tools dialog or generic window cascades below
// the lowest one open and whether a window with a caption is open, and shows the numbered
// caution messages. One process-wide instance, from start-up to shutdown.
class cFormUtil : public cObject {
public:
    // The windows are looked up in, and caution messages shown through, the directory; without
    // one no window is found and no message shown.
    explicit cFormUtil(WindowDirectory* windows = nullptr);
    ~cFormUtil() override;

    // Handles of a current form and its owner; nothing records one, so both read 0.
    qint32 currentFormOriginalHwnd() const { return 0; }
    qint32 currentFormOwnerOriginalHwnd() const { return 0; }

    // Walks the loaded tools dialogs and generic windows; top and left (twips) receive the
    // position of the lowest one (-1 when none), -99 when the current form is among them.
    // Returns that current form, else null. The caption only names the call in an error record.
    QWidget* IsGenericLoaded(qint32& top, qint32& left, const QString& caption);
    // True when a loaded window has exactly this caption (case included).
    bool isSpecificGenericLoaded(const QString& caption) const;
    // Shows caution message n in a modal tools dialog unless its settings value switched it off.
    bool showMessage(qint32 n);

    // The tools dialog showMessage has open, else null.
    QWidget* cautionWindow() const;
    // The settings value that switches message n off: "BrellumMsg" and n in three digits.
    static QString messageValueName(qint32 n);
    // The text of caution message n; "Caution Message Missing" for a number without one.
    static QString messageText(qint32 n);

private:
    void clearAllObjects(const QString& callerTrace);

    WindowDirectory* m_windows = nullptr;
};
