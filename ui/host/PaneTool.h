#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include "ui/host/cFunctionObject.h"

class GridView;
class ImageBox;
class cFindFiles;

// What a result pane asks of the viewers, reports and tool windows it opens (text, image, hex,
// audio, cabinet, icon, font, video and zip viewers, the file-information report, the compare
// tool, the bulk-rename, move/copy, export and generic windows). Each of those classes registers
// with the function factory under its own name and offers the members its kind uses; every other
// member does nothing. Until a class is registered the pane reports its command as not programmed.
class PaneTool : public cFunctionObject {
public:
    using cFunctionObject::cFunctionObject;
    ~PaneTool() override;

    // ---- every kind ----
    virtual void classOwnedByForm(QWidget* owner) { (void)owner; }
    virtual void pic(ImageBox* icon) { (void)icon; }
    // True while the viewer has an open window that reports its closing when the viewer goes.
    virtual bool windowOpen() const { return false; }

    // ---- kept viewers (text, image, audio): the file by name and folder, then the request ----
    virtual void fileName(const QString& name) { (void)name; }
    virtual void pathName(const QString& folder) { (void)folder; }
    virtual void titleModifier(const QString& text) { (void)text; }
    virtual void wordText(bool on) { (void)on; }
    virtual bool showText(const QString& request) { (void)request; return false; }
    virtual void showImage(const QString& request) { (void)request; }
    virtual void playAudio(const QString& request) { (void)request; }
    // The hex dump of a file; false when the file cannot be read.
    virtual bool fileName(const QString& file, const QString& request, const QString& folder, qint64 size) {
        (void)file, (void)request, (void)folder, (void)size;
        return false;
    }

    // ---- viewers that read the grid's current row themselves (cabinet, icons, font, video, zip) ----
    virtual void Grid(GridView* grid) { (void)grid; }
    virtual void foundFileClass(cFindFiles* set) { (void)set; }
    virtual void setFileToGrid() {}
    virtual void processCabFileViewer() {}
    virtual void processEmbeddedIcons() {}
    virtual void processFontItemClick() {}
    virtual void processVideoItemClick() {}
    virtual void processZipFileViewer() {}

    // ---- file-information report ----
    virtual void ShowLinkOnly(bool on) { (void)on; }
    virtual void passFileInfo(const QString& record, const QString& request) { (void)record, (void)request; }

    // ---- compare tool ----
    virtual void passFile(const QStringList& names, const QString& request) { (void)names, (void)request; }
    virtual void askforContentBase() {}
    virtual void baseHexPoint(qint32 position) { (void)position; }
    virtual void baseFile(qint32 row) { (void)row; }
    virtual void killSetHexBase() {}

    // ---- tool windows (bulk rename, move/copy, export, generic windows) ----
    virtual void Tag(const QString& kind) { (void)kind; }
    virtual void Caption(const QString& caption) { (void)caption; }
    virtual void DesignForm(const QString& kind) { (void)kind; }
    // Place in twips; shown modal (the call returns when the window closed) or modeless.
    virtual void Move(int left, int top, int width, int height) { (void)left, (void)top, (void)width, (void)height; }
    // The window's outer size in twips; 0 for a tool without a window.
    virtual int Width() const { return 0; }
    virtual int Height() const { return 0; }
    virtual void Show(bool modal, QWidget* owner) { (void)modal, (void)owner; }
    virtual void Unload() {}
    virtual void AllowMassDelete(bool on) { (void)on; }
    // Bulk rename: the calling list's duplicate criterion, which words the completion message.
    virtual void dupOptions(qint32 option) { (void)option; }
    virtual void treeViewClass(std::shared_ptr<cObject> set) { (void)set; }
    virtual void loadTreeView() {}
    virtual void receiveGrid() {}
    virtual void grid_triggerSelChange(int index, int oldRow, int oldCol, int newRow, int newCol) {
        (void)index, (void)oldRow, (void)oldCol, (void)newRow, (void)newCol;
    }
    // Outline windows: the file they outline; false when the outline cannot be built.
    virtual void assignedFile(const QString& name) { (void)name; }
    virtual void assignedPath(const QString& folder) { (void)folder; }
    virtual bool formOK() const { return true; }
};
