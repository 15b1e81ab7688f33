#pragma once
#include <QString>
#include <QWidget>

class QAudioOutput;
class QMediaPlayer;

// The tools dialog's audio player: plays one file out of sight, from the moment its file name
// is given (when auto start is on) until another file is given or the control goes. Without an
// audio device it stays silent and makes no player at all.
class MediaPlayerControl : public QWidget {
    Q_OBJECT
public:
    explicit MediaPlayerControl(QWidget* parent = nullptr);
    ~MediaPlayerControl() override;

    bool AutoStart() const { return m_autoStart; }
    void AutoStart(bool on) { m_autoStart = on; }
    const QString& FileName() const { return m_fileName; }
    // Gives the file to play; playing starts at once with auto start on.
    void FileName(const QString& fileName);
    void Stop();
    // True while a file plays through an audio device.
    bool playing() const;

private:
    bool m_autoStart = true;
    QString m_fileName;
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
};
