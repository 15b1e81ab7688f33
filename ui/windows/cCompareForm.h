#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include "files/ByteCompare.h"
#include "ui/host/PaneTool.h"

class frmGeneric;
class frmTools;
class GridView;

// "Compare Files": the files a list hands over compared byte by byte with a base file, shown in a
// generic window in its "Compare" mode. A base tick or a new dump position compares every file
// again and refills the same window. One object serves one request; the caller keeps it.
class cCompareForm : public PaneTool {
public:
    cCompareForm();
    ~cCompareForm() override;

    void classOwnedByForm(QWidget* owner) override { m_owner = owner; }
    bool windowOpen() const override { return !m_window.isNull(); }

    // Names in list order; an empty last element (the callers' spare) is not a file.
    void passFile(const QStringList& names, const QString& request) override;
    void baseFile(qint32 row) override;
    void baseHexPoint(qint32 position) override;
    // Another base and the position back to 1, shown at the next refresh.
    void setBase(int index);
    // Asks for the dump position in the tools dialog; returns when that dialog has closed.
    void askforContentBase() override;
    void killSetHexBase() override { m_positionDialog = nullptr; }
    void clearClass() override;

    frmGeneric* window() const { return m_window.data(); }
    frmTools* positionDialog() const { return m_positionDialog.data(); }
    const ByteCompare& table() const { return m_compare; }

private:
    void showForm(const QString& how);
    bool openWindow();
    void AddGridData(GridView* g);
    void traceContentReads() const;

    ByteCompare m_compare;
    QPointer<frmGeneric> m_window;
    QPointer<QWidget> m_owner;
    QPointer<frmTools> m_positionDialog;
};
