#pragma once
#include <QPixmap>
#include <QToolBox>
#include <memory>
#include <vector>

class ShortcutGroup;
class QScrollArea;

// The left-side shortcut bar: a keyed collection of groups, each a header with a picture and a
// panel of buttons; one group is open at a time. Hidden groups leave the bar and come back at
// their place. The bar keeps nine header pictures of its own under "ICO1" to "ICO9".
class ShortcutBar : public QToolBox {
    Q_OBJECT
    Q_PROPERTY(int BackColor READ BackColor WRITE BackColor)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE ForeColor)
    Q_PROPERTY(int ForeColor2 READ ForeColor2 WRITE ForeColor2)
    Q_PROPERTY(bool Redraw READ Redraw WRITE Redraw)
    Q_PROPERTY(int Style READ Style WRITE Style)
public:
    explicit ShortcutBar(QWidget* parent = nullptr);
    ~ShortcutBar() override;

    // Adds a group at the end; error 35602 when the key is taken.
    ShortcutGroup* Add(const QString& key, const QString& header, const QString& pictureKey);
    // The group of a key; error 35601 when there is none.
    ShortcutGroup* Group(const QString& key) const;
    bool hasGroup(const QString& key) const;
    int GroupCount() const { return static_cast<int>(m_groups.size()); }
    ShortcutGroup* openGroup() const;

    // Colours as the forms give them: back, header text, text of the open header.
    int BackColor() const { return m_backColor; }
    void BackColor(int colour);
    int ForeColor() const { return m_foreColor; }
    void ForeColor(int colour);
    int ForeColor2() const { return m_foreColor2; }
    void ForeColor2(int colour);
    bool Redraw() const { return m_redraw; }
    void Redraw(bool on);
    // The display value: 14 while a bar is shown, 4 at the end of a window's menu set-up.
    int Style() const { return m_style; }
    void Style(int value) { m_style = value; }
    // The bar's own header picture of a key ("ICO1" to "ICO9"); empty for any other key.
    QPixmap headerPicture(const QString& key) const;
    // The width the bar gives every group's panel (its own inner width), in pixels.
    int panelWidth() const { return contentsRect().width(); }

    // Gives every panel the bar's width and the height of its view, or of its buttons when taller.
    void fitPanels();
    // The height that shows every header and the open group's panel whole, in pixels.
    int heightShowingOpenPanel() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

Q_SIGNALS:
    // The user clicked a group's header.
    void GroupClick(ShortcutGroup* group);

private:
    friend class ShortcutGroup;
    void placeGroup(ShortcutGroup* group);
    void takeOut(ShortcutGroup* group);
    void open(ShortcutGroup* group);
    QWidget* pageOf(ShortcutGroup* group);
    void restyle();
    void userChangedPage(int index);
    QScrollArea* scrollAreaOf(QWidget* page) const;

    std::vector<ShortcutGroup*> m_groups;
    QHash<QString, QPixmap> m_headerPictures;
    int m_backColor;
    int m_foreColor;
    int m_foreColor2;
    bool m_redraw = true;
    int m_style = 0;
    bool m_placing = false;
    bool m_fitting = false;
};
