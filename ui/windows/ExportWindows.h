#pragma once
#include <QPointer>
#include <QWidget>
#include "files/export/ExportHost.h"

class frmGeneric;

// The windows and main-window services of one export object: the status line, the pointer, the
// text display and the XML outline it opened (a new one closes the old), the grid hand-over to
// the special grid window and the launch of written files.
class ExportWindows : public ExportHost {
public:
    ExportWindows() = default;
    ~ExportWindows() override;

    void status(const QString& text) override;
    void busy(bool on) override;
    void showTextFile(const QString& fullPath) override;
    void showXmlOutline(const QString& fullPath) override;
    void passGrid(const std::vector<QStringList>& rows) override;
    void launch(const QString& fullPath) override;
    void ownerWindow(QObject* window) override { m_owner = qobject_cast<QWidget*>(window); }

    frmGeneric* textWindow() const;
    frmGeneric* xmlWindow() const;

    // The text display shows at most this many bytes of a file.
    static constexpr qint64 kTextLimit = 1024 * 1024;

private:
    QPointer<frmGeneric> m_text;
    QPointer<frmGeneric> m_xml;
    QPointer<QWidget> m_owner;
};
