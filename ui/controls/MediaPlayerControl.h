#pragma once
#include <QString>
#include <QWidget>
#include <memory>

class MediaBackend;

// The forms' media-player control: plays one file (sound, or video inside the control when its
// display shows) from the moment its file name is given, with auto start on, until another file
// is given or the control goes. The player is the process's media interface (silent under test).
class MediaPlayerControl : public QWidget {
    Q_OBJECT
public:
    explicit MediaPlayerControl(QWidget* parent = nullptr);
    ~MediaPlayerControl() override;

    bool AutoStart() const { return m_autoStart; }
    void AutoStart(bool on) { m_autoStart = on; }
    // 4: the picture fits the control with its aspect kept; other sizes fill it.
    int DisplaySize() const { return m_displaySize; }
    void DisplaySize(int size);
    bool EnableFullScreenControls() const { return m_fullScreenControls; }
    void EnableFullScreenControls(bool on) { m_fullScreenControls = on; }
    // Whether the video picture shows in the control (audio players keep it off). Without its
    // picture the control has nothing to show: it stays hidden whatever it is told, and plays on.
    bool ShowDisplay() const { return m_showDisplay; }
    void ShowDisplay(bool on);
    void setVisible(bool visible) override;
    const QString& FileName() const { return m_fileName; }
    // Gives the file to play; playing starts at once with auto start on.
    void FileName(const QString& fileName);
    const QString& fileName() const { return m_fileName; }
    void fileName(const QString& name) { FileName(name); }
    void Stop();
    // True while a file plays.
    bool playing() const;
    // The player of the current file; null before the first file.
    MediaBackend* backend() const { return m_backend.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onFailed(int number, const QString& text);
    bool m_autoStart = true;
    int m_displaySize = 0;
    bool m_fullScreenControls = false;
    bool m_showDisplay = true;
    bool m_visible = false;  // what the control was last told
    QString m_fileName;
    std::unique_ptr<MediaBackend> m_backend;
};
