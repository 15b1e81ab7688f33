#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QLabel>
#include <QMovie>
#include <memory>

// The animation control: an animated GIF loaded from a file (the file is read whole, so the
// caller may delete it at once), still on its first frame until started, ended before the
// control goes. An animation with a number of rounds plays them and rests on its first frame;
// one made to loop for ever runs until ended. The control takes the animation's frame size.
class AnimatedPicture : public QLabel {
    Q_OBJECT
public:
    explicit AnimatedPicture(QWidget* parent = nullptr);
    ~AnimatedPicture() override;

    // False when the file cannot be read as an animation (the control is left empty).
    bool loadFile(const QString& path);
    void startAnimation();
    void endAnimation();
    bool isRunning() const;
    bool hasAnimation() const { return m_movie != nullptr; }

private:
    QByteArray m_data;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QMovie> m_movie;
};
