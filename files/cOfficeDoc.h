#pragma once
#include "core/cObject.h"
#include "files/DocumentProperties.h"
#include <QString>
#include <optional>

class QObject;
class ReportGrid;
class WindowDirectory;

// The Office document properties reader: one process-wide object from start-up to shutdown.
// Each file operation reads its file afresh (the "component" it holds only during the call) and
// keeps nothing between calls; only reads, never writes. The main window's thumbnail picture is
// found through the window directory it is made with.
class cOfficeDoc : public cObject {
public:
    explicit cOfficeDoc(const WindowDirectory* windows = nullptr);
    ~cOfficeDoc() override;

    void clearClass() override;
    // Shows the document's stored thumbnail in the main window's thumbnail picture
    // ("frmMain".."Qthumbnail"); the second form draws into the given picture box instead (set
    // through its "picture" and "visible" properties).
    bool hasThumbnail(const QString& fileName);
    bool hasThumbnail(const QString& fileName, QObject* thumbnailBox);
    bool IsOfficeDoc(const QString& fileName);
    bool isWordDoc(const QString& fileName);
    // Adds the file's property rows to the grid given by passGrid, which it then lets go.
    void loadGrid(const QString& fileName);
    void passGrid(ReportGrid* grid);

private:
    // Opens the file for reading (errors 53, 70, 75 or a damaged file's negative number) and
    // holds its properties as the component.
    void open(const QString& fileName);
    void addToGrid(const QString& label, const QString& value);

    const WindowDirectory* m_windows = nullptr;
    ReportGrid* m_grid = nullptr;
    std::optional<DocumentProperties> m_component;
};
