#pragma once
#include <QPointer>
#include <QString>
#include "ui/PaneTool.h"

class GridView;
class ImageBox;
class cFindFiles;

// What the viewers that read their caller's grid share (icons, font, cabinet, video): the
// caller's result set, grid and icon, the cascade place below the lowest generic window or tools
// dialog, the row's file, and the answer to more than one selected row.
class RowViewer : public PaneTool {
public:
    using PaneTool::PaneTool;
    ~RowViewer() override;

    void classOwnedByForm(QWidget* owner) override { m_owner = owner; }
    void Grid(GridView* grid) override { m_grid = grid; }
    void foundFileClass(cFindFiles* set) override { m_set = set; }
    void pic(ImageBox* icon) override { m_pic = icon; }
    void titleModifier(const QString& text) override { m_titleModifier = text; }
    void ownedBy(const QString& name) { m_ownedBy = name; }

protected:
    // Top and left (twips) of the lowest generic window or tools dialog; -1 when none.
    static void cascade(qint32& top, qint32& left, const QString& caption);
    // Points the result set at the grid's current row; false without a set or grid.
    bool pointAtRow() const;
    // The row's real file: the extracted copy of an archive member, else the file itself.
    QString rowFile() const;
    // "Not programmed" for 2 to 10 rows, the limit message from 11 on.
    static void tooManyRows(int rows);
    // The mode, with " [ " modifier " ]" when one is given.
    QString captionOf(const QString& mode) const;

    QPointer<QWidget> m_owner;
    QPointer<GridView> m_grid;
    cFindFiles* m_set = nullptr;
    QPointer<ImageBox> m_pic;
    QString m_titleModifier;
    QString m_ownedBy;
};
