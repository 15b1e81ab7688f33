// Older copies: the choice of every copy but the newest, and "Show Old Files", which lists them
// and never the copy a set keeps.
#include "DuplicateToolsFixture.h"
#include "ui/Forms.h"
#include <QEvent>

namespace DuplicateToolsOlderParts {
QString entries(std::initializer_list<qint32> positions) {
    QString s;
    for (qint32 p : positions) s += QString::number(p) + QLatin1Char('|');
    return s;
}

// The status line the main window shows each time it is disabled, and the one it shows each time
// it is enabled again.
class EnabledChanges : public QObject {
public:
    explicit EnabledChanges(frmMain& main) : m_main(main) { main.installEventFilter(this); }
    ~EnabledChanges() override { m_main.removeEventFilter(this); }
    EnabledChanges(const EnabledChanges&) = delete;
    EnabledChanges& operator=(const EnabledChanges&) = delete;
    QStringList disabled, enabled;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_main && event->type() == QEvent::EnabledChange)
            (m_main.isEnabled() ? enabled : disabled) << m_main.QlblProgramStatus->text().trimmed();
        return false;
    }

private:
    frmMain& m_main;
};
}
using DuplicateToolsOlderParts::entries;
using DuplicateToolsOlderParts::EnabledChanges;

// getOldestFiles over one set of three copies (the second newest by write time, the first by
// access time) and a set of two copies with the same dates.
TEST_F(DuplicateToolsOlderCopies, GetOldestFilesTable) {
    const QString a1 = file("a1/f.txt", "alpha", day(2020, 1, 1), day(2023, 1, 1));
    const QString a2 = file("a2/f.txt", "alpha", day(2022, 1, 1), day(2019, 1, 1));
    const QString a3 = file("a3/f.txt", "alpha", day(2021, 1, 1), day(2018, 1, 1));
    const QString e1 = file("e1/g.txt", "beta", day(2015, 5, 5), day(2015, 5, 5));
    const QString e2 = file("e2/g.txt", "beta", day(2015, 5, 5), day(2015, 5, 5));
    cDuplicates* pane = search();
    ASSERT_TRUE(pane);
    const qint32 p1 = positionOf(pane, a1), p2 = positionOf(pane, a2), p3 = positionOf(pane, a3);
    const qint32 q1 = positionOf(pane, e1), q2 = positionOf(pane, e2);
    struct Case {
        QString list;
        const char* kind;
        QString expected;  // "*": any n - 1 of the list's entries
    };
    const Case cases[] = {
        {"", "M", ""},
        {entries({p2}), "M", ""},
        {entries({p1, p2, p3}), "M", entries({p1, p3})},
        {entries({p3, p2, p1}), "M", entries({p3, p1})},
        {entries({p1, p2, p3}), "A", entries({p2, p3})},
        // Unknown kinds read no date: every copy counts as now, one stays out.
        {entries({p1, p2, p3}), "X", "*"},
        {entries({p1, p2, p3}), "", "*"},
        {entries({p1, p2, p3}), "m", "*"},
        // Equal dates: exactly one stays out.
        {entries({q1, q2}), "M", "*"},
        {entries({p1, p2, p3}), "C", "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.list + c.kind).toStdString());
        const QString got = pane->getOldestFiles(c.list, QString::fromLatin1(c.kind));
        if (c.expected != QLatin1String("*")) {
            EXPECT_EQ(got, c.expected);
            continue;
        }
        QStringList in = c.list.split(QLatin1Char('|'));
        in.removeLast();
        QStringList out = got.split(QLatin1Char('|'));
        ASSERT_TRUE(got.endsWith(QLatin1Char('|')));
        out.removeLast();
        EXPECT_EQ(out.size(), in.size() - 1);
        for (const QString& e : out) EXPECT_TRUE(in.contains(e)) << e.toStdString();
        // The order of the list is kept.
        QStringList ordered = in;
        ordered.erase(std::remove_if(ordered.begin(), ordered.end(), [&](const QString& e) { return !out.contains(e); }), ordered.end());
        EXPECT_EQ(out, ordered);
    }
    // A position outside the result: the error box, and no entry at all.
    for (qint32 outside : {99999, pane->results()->GetRecordCount()}) {
        TestEnv::answer(QStringLiteral("getOldestFiles"), QStringLiteral("Ignore"));
        EXPECT_EQ(pane->getOldestFiles(entries({p1, outside}), QStringLiteral("M")), QString());
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    }
}

// "Show Old Files": each set keeps exactly one copy off the list, in a window at 1500, 1500,
// 10000 x 8000; "Date Accessed" changes the copy kept; a set whose kept copy is pending already
// adds nothing; a second press replaces the first window; the main window is disabled with
// "Detecting Older Files..." on its status line while the list is built, and enabled with the
// line empty afterwards.
TEST_F(DuplicateToolsOlderCopies, ShowOldFilesKeepsOneCopyPerSet) {
    const QString a1 = file("a1/f.txt", "alpha", day(2020, 1, 1), day(2023, 1, 1));
    file("a2/f.txt", "alpha", day(2022, 1, 1), day(2019, 1, 1));
    file("a3/f.txt", "alpha", day(2021, 1, 1), day(2018, 1, 1));
    file("e1/g.txt", "beta", day(2015, 5, 5), day(2015, 5, 5));
    file("e2/g.txt", "beta", day(2015, 5, 5), day(2015, 5, 5));
    file("single.txt", "gamma");
    cDuplicates* pane = search();
    ASSERT_TRUE(pane);
    menu(QStringLiteral("Delete Older Files"));
    ASSERT_TRUE(win->Opt.at(1)->isChecked());
    auto show = [&] {
        EnabledChanges changes(*win);
        win->CommandCtl_Click(7);
        EXPECT_EQ(changes.disabled, QStringList{QStringLiteral("Detecting Older Files...")});
        EXPECT_EQ(changes.enabled, QStringList{QString()});
        EXPECT_TRUE(button(7)->isEnabled());
        EXPECT_TRUE(win->isEnabled());
        EXPECT_TRUE(win->QlblProgramStatus->text().isEmpty());
        frmGeneric* w = pane->listWindow(cDuplicates::DupList::Older);
        EXPECT_TRUE(w && w->isVisible());
        if (w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Older Files that will be Deleted"));
            EXPECT_EQ((QList<int>{Forms::Left(w), Forms::Top(w), Forms::Width(w), Forms::Height(w)}), (QList<int>{1500, 1500, 10000, 8000}));
        }
        QStringList rows = rowsOf(w ? w->Grid.at(0) : nullptr);
        rows.sort();
        return rows;
    };
    auto oneOfE = [](const QStringList& rows) {
        return rows.count(QStringLiteral("e1/g.txt")) + rows.count(QStringLiteral("e2/g.txt"));
    };
    QStringList rows = show();
    EXPECT_TRUE(rows.contains(QStringLiteral("a1/f.txt")) && rows.contains(QStringLiteral("a3/f.txt"))) << rows.join(',').toStdString();
    EXPECT_EQ(oneOfE(rows), 1);
    EXPECT_EQ(rows.size(), 3);

    QPointer<frmGeneric> first = pane->listWindow(cDuplicates::DupList::Older);
    win->Opt.at(2)->setChecked(true);
    rows = show();
    QApplication::processEvents();
    EXPECT_TRUE(!first || first->closing());
    EXPECT_TRUE(rows.contains(QStringLiteral("a2/f.txt")) && rows.contains(QStringLiteral("a3/f.txt"))) << rows.join(',').toStdString();
    EXPECT_EQ(rows.size(), 3);

    // The copy kept by access time is pending already: that set adds nothing.
    ASSERT_TRUE(pending.zapFile(a1, QStringLiteral("test"), QString()));
    rows = show();
    EXPECT_EQ(rows.size(), 1) << rows.join(',').toStdString();
    EXPECT_EQ(oneOfE(rows), 1);
}
