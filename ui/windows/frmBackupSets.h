#pragma once
#include "ui/StatusBands.h"
#include <QByteArray>
#include "platform/widgets/ClosingDialog.h"
#include <QList>
#include <functional>

class AutoLabel;
class GridView;
class PowerButton;
class QLabel;
class QLineEdit;

// "Save Backup Set": the small modal dialog that names the set the Backup Sets window is about
// to save, lists the sets already saved and writes the set file. Made for one save and dropped.
class frmBackupSets : public ClosingDialog {
    Q_OBJECT
public:
    explicit frmBackupSets(QWidget* owner = nullptr);
    ~frmBackupSets() override;

    // The set text to write, as the Backup Sets window built it.
    void passSet(const QByteArray& setText) { m_setText = setText; }
    // Told the trimmed name after a successful save.
    std::function<void(const QString& name)> savedSet;

    // Shows the dialog modally; returns once it has closed. Unattended, the answer names the set
    // to save ("close" or "Cancel" saves nothing).
    void ShowModal();
    void CommandCtl_Click(int index);

    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    GridView* grid = nullptr;
    QList<PowerButton*> CommandCtl;
    QWidget* QgoldTop = nullptr;
    QWidget* QgoldBottom = nullptr;
    AutoLabel* QlblProgramStatus = nullptr;

private:
    void Form_Load();
    void loadExistingSets();
    QByteArray m_setText;
    StatusBands m_bands;
};
