#pragma once
#include <QMap>
#include <ostream>
#include <functional>
#include <memory>
#include <vector>
#include "PanelFixture.h"
#include "RecordingFunction.h"
#include "shell/FunctionFactory.h"
#include "ui/controls/ScreenPointer.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The real main window with every function-object class made as a recording fake.
class CommandTest : public PanelTest {
protected:
    static const QStringList& allClasses() {
        static const QStringList c = {
            QStringLiteral("cSelectOps"), QStringLiteral("cStats"), QStringLiteral("cAssociated"), QStringLiteral("cUninstall"),
            QStringLiteral("cActiveProcesses"), QStringLiteral("cRegisteredSharedDlls"), QStringLiteral("cProtectedFiles"),
            QStringLiteral("cWastedSpace"), QStringLiteral("cOptions"), QStringLiteral("cRevisionList"),
            QStringLiteral("cShowSpecialFolders"), QStringLiteral("cDrives"), QStringLiteral("cAttributes"),
            QStringLiteral("cExplorer"), QStringLiteral("cFoundFiles"), QStringLiteral("cDuplicates"),
            QStringLiteral("cExtensions"), QStringLiteral("cSynchronize"), QStringLiteral("cMapFiles"),
            QStringLiteral("cEmptyFolders"), QStringLiteral("cFolderNameSearch"), QStringLiteral("cDependencyDisplay")};
        return c;
    }
    void SetUp() override {
        PanelTest::SetUp();
        sessionOptions();
    }
    void TearDown() override {
        ScreenPointer::set(ScreenPointer::Shape::Default);
        registrations.clear();
        made.clear();
        AppState::commandLineSearch.clear();
        PanelTest::TearDown();
    }
    // Every class (or the listed ones) made as a fake from now on.
    void registerFakes(const QStringList& classes = allClasses()) {
        for (const QString& cls : classes) {
            registrations.push_back(std::make_unique<FunctionFactory::Scoped>(cls, [this, cls] {
                auto f = std::make_shared<RecordingFunction>(cls, &log);
                if (auto it = setups.find(cls); it != setups.end()) it.value()(*f);
                made[cls] = f;
                return f;
            }));
        }
    }
    // A fake put straight into a member, as an object the window already holds.
    std::shared_ptr<RecordingFunction> hold(frmMain::Ref& member, const QString& cls) {
        auto f = std::make_shared<RecordingFunction>(cls, &log);
        f->regClass(cls, QStringLiteral("frmMain"));
        member = f;
        return f;
    }
    QString statusLine() const { return win->QlblProgramStatus->caption().trimmed(); }
    // Log entries of one class, without the class prefix.
    QStringList callsOf(const QString& cls) const {
        QStringList out;
        for (const QString& e : log)
            if (e.startsWith(cls + QLatin1Char('.'))) out << e.mid(cls.size() + 1);
        return out;
    }

    QStringList log;
    QMap<QString, std::shared_ptr<RecordingFunction>> made;
    // Adjusts each new fake of a class as it is made.
    QMap<QString, std::function<void(RecordingFunction&)>> setups;
    std::vector<std::unique_ptr<FunctionFactory::Scoped>> registrations;
};
