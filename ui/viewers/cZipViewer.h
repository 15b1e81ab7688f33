#pragma once
#include <QPointer>
#include <QString>
#include "ui/viewers/ViewerBase.h"

class GridView;

// The zip viewer: the members of one zip file listed in a generic window, "Zip File Viewer". The
// file comes from the caller's result set (its current row) or is given by name and folder. The
// viewer keeps its window and refills it for the next file; a zip that cannot be listed closes
// the window. Destroying the viewer unloads the window.
class cZipViewer : public ViewerBase {
public:
    cZipViewer();
    ~cZipViewer() override;

    void Grid(GridView* grid) override;
    void foundFileClass(cFindFiles* set) override { m_set = set; }
    void useFile(const QString& name) { m_useFile = name; }
    void usePath(const QString& folder) { m_usePath = folder; }
    const QString& useFile() const { return m_useFile; }
    const QString& usePath() const { return m_usePath; }
    void setFileToGrid() override;
    void processZipFileViewer() override;
    // Forgets the result set; the set stays with the pane that owns it.
    void clearClass() override;

private:
    QPointer<GridView> m_grid;
    cFindFiles* m_set = nullptr;
    QString m_useFile;
    QString m_usePath;
};
