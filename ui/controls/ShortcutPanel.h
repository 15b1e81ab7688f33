#pragma once
#include <QWidget>

// The content panel of one shortcut-bar group: a caption at its top, a back and a text colour
// and a style value; buttons are placed in it by making it their container. Its settings are
// stored properties, so panels loaded into a control array copy element 0.
class ShortcutPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE Caption)
    Q_PROPERTY(int BackColor READ BackColor WRITE BackColor)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE ForeColor)
    Q_PROPERTY(int Style READ Style WRITE Style)
public:
    explicit ShortcutPanel(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void Caption(const QString& caption);
    // Colours as the forms give them (0x00BBGGRR or a system colour).
    int BackColor() const { return m_backColor; }
    void BackColor(int colour);
    int ForeColor() const { return m_foreColor; }
    void ForeColor(int colour);
    int Style() const { return m_style; }
    void Style(int style);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void childEvent(QChildEvent* e) override;

private:
    int contentHeight() const;
    QString m_caption;
    int m_backColor;
    int m_foreColor;
    int m_style = 0;
};
