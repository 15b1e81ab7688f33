#pragma once
#include <QList>
#include <QString>

// What the criteria panel shows for an operation code: its tabs (caption, tool tip, icon key of
// the 16-pixel list), the page each tab caption opens, the page headings and the panel title.
// Plain tables, so they are tested without a window.
namespace CriteriaTabs {
struct Tab {
    QString caption;
    QString toolTip;  // empty: the tab has none
    QString iconKey;
};

constexpr int kPageMax = 10;

// The tabs of an operation in tab order; "Search NTFS" last while NTFS ownership is offered.
QList<Tab> tabsFor(int operation, bool showNTOwnership);
// The page a tab caption (as shown or as the table names it) opens; -1 for a caption no tab has.
int pageOfCaption(const QString& caption);
// The page shown first: the duplicate page for duplicate files, else the folder page.
int firstPage(int operation);
// Heading of page 0 to 10.
QString pageHeading(int page);
// The panel title; "NOT PROGRAMMED" for a code without one.
QString panelTitle(int operation);
}
