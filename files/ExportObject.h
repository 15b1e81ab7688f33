#pragma once
#include <QString>
#include <memory>
#include "core/cObject.h"

class ExportGrid;

// What the tools dialog's export kinds use of an export object: the selection set word, the
// filling of the field-selection list, the chosen fields and the export itself. The export
// object is made by the dialog's opener for one export; the dialog that was given it keeps it
// until the dialog closes and releases only that one.
class ExportObject : public cObject {
public:
    // The field-selection list as the export object sees it: row 0 is the header ("Include",
    // "Field Name"); every further row is a field (column 0 "True" or "False", column 1 the field
    // name) or a group heading, which the export object marks and the dialog recognises.
    class FieldGrid {
    public:
        virtual int Rows() const = 0;
        virtual QString TextMatrix(int row, int col) const = 0;
        virtual void TextMatrix(int row, int col, const QString& text) = 0;
        // Appends a row from TAB-separated cell texts.
        virtual void AddItem(const QString& tabSeparated) = 0;
        // A group heading: both cells on the given back colour, the name in the given text colour
        // (colours 0x00BBGGRR) and carrying the heading mark.
        virtual void markHeading(int row, qint32 backColor, qint32 textColor) = 0;
        virtual bool isHeading(int row) const = 0;

    protected:
        ~FieldGrid() = default;
    };

    using cObject::cObject;

    // ---- what the opener sets before the dialog opens, in this order ----
    // True sends the comma-delimited export to the saved-duplicates file.
    virtual void doingDupSave(bool on) { (void)on; }
    // How each row's file is found: -99 the name cell alone, -1 the explorer folder and the
    // name, any other value the row's folder cell and the name.
    virtual void exportFilePath(qint32 mode) { (void)mode; }
    // The grid column holding each row's file name.
    virtual void fileName(qint32 col) { (void)col; }
    // The grid to export; its visible columns are the fields the dialog offers ticked.
    virtual void dataGrid(std::shared_ptr<ExportGrid> grid) { (void)grid; }
    // The folder an explorer list shows (after dataGrid).
    virtual void explorerFolderPath(const QString& folder) { (void)folder; }

    // "Files" offers the whole field catalogue, any other word only the source grid's fields.
    virtual void typeOfExport(const QString& selectionSet) = 0;
    // Fills the list with the selectable fields under their group headings.
    virtual void fieldGrid(FieldGrid& grid) = 0;
    // The fields whose Include cell reads "True", headings skipped, become the export's fields.
    virtual void selectedCols(const FieldGrid& grid) = 0;
    // Writes the export in the format of the key ("CSV", "PIPE", "TAB", "XML", "EXCEL", "WORD",
    // "GRID", "DATABASE"); reports its own failures.
    virtual void createExport(const QString& formatKey) = 0;
};
