#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// What a Linux user reads in a shown window names no Windows facility the program does not use
// here: every visible caption, title, tab, tool tip, menu item, text box, list entry and grid
// heading or cell is matched against a list of Windows-only terms. Each hit is one line naming
// the window, the control, the term and the text it was found in.
namespace WordingCheck {

QStringList offences(QWidget* window, const QString& windowName);

// The same for the title and text of each box the dialog service was asked since `seen` (an
// index into its history, moved on past what was read).
QStringList boxes(const QString& windowName, qsizetype& seen);

// The Windows-only terms found in one text (empty when none).
QStringList windowsTerms(const QString& text);

}
