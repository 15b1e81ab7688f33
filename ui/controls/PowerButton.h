#pragma once
#include <QPixmap>
#include <QPushButton>

// The picture push button of the bars, the gold band and the tools dialog: a caption with a
// picture placed by its own alignments, three colours (face, light edge, frame) and two
// appearance switches (flat until the pointer is over it; focus rectangle). Every setting is a
// stored property, so a control-array clone takes element 0's look.
class PowerButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE Caption)
    Q_PROPERTY(QPixmap Picture READ Picture WRITE Picture)
    Q_PROPERTY(int BackColor READ BackColor WRITE BackColor)
    Q_PROPERTY(int LightColor READ LightColor WRITE LightColor)
    Q_PROPERTY(int FrameColor READ FrameColor WRITE FrameColor)
    Q_PROPERTY(bool HotTrack READ HotTrack WRITE HotTrack)
    Q_PROPERTY(bool ShowFocus READ ShowFocus WRITE ShowFocus)
    Q_PROPERTY(int PictureHAlignment READ PictureHAlignment WRITE PictureHAlignment)
    Q_PROPERTY(int PictureVAlignment READ PictureVAlignment WRITE PictureVAlignment)
    Q_PROPERTY(int ButtonStyle READ ButtonStyle WRITE ButtonStyle)
public:
    // Picture alignments: 0 left (top), 1 centre, 2 right (bottom).
    enum Alignment { Near = 0, Centre = 1, Far = 2 };

    explicit PowerButton(QWidget* parent = nullptr);

    // The caption is the command the button passes on; it shows in its Linux wording.
    QString Caption() const;
    void Caption(const QString& caption);
    QPixmap Picture() const { return m_picture; }
    void Picture(const QPixmap& picture);
    // Colours as the forms give them (0x00BBGGRR or a system colour).
    int BackColor() const { return m_backColor; }
    void BackColor(int colour);
    int LightColor() const { return m_lightColor; }
    void LightColor(int colour);
    int FrameColor() const { return m_frameColor; }
    void FrameColor(int colour);
    bool HotTrack() const { return m_hotTrack; }
    void HotTrack(bool on);
    bool ShowFocus() const { return m_showFocus; }
    void ShowFocus(bool on);
    int PictureHAlignment() const { return m_pictureH; }
    void PictureHAlignment(int a);
    int PictureVAlignment() const { return m_pictureV; }
    void PictureVAlignment(int a);
    int ButtonStyle() const { return m_style; }
    void ButtonStyle(int style);

    QSize sizeHint() const override;
    // Where the caption is drawn, and the font that fits it there.
    QRect textRect() const;
    // The caption as drawn: blanks that made room for a picture beside it are left out, as the
    // picture has its own room here.
    QString shownText() const;
    QFont captionFont() const;
    // The width at which the whole caption shows on one line at the button's font.
    int oneLineWidth() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QPixmap m_picture;
    int m_backColor;
    int m_lightColor = 0xFFFFFF;
    int m_frameColor;
    bool m_hotTrack = false;
    bool m_showFocus = true;
    int m_pictureH = Centre;
    int m_pictureV = Centre;
    int m_style = 0;
    bool m_hovered = false;
};
