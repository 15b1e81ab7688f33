#pragma once

#include "ui/host/FormHost.h"

// A main-window side for dialogs tested alone: every duty a dialog may ask of its host answers
// with nothing; tests override what they record.
class QuietFormHost : public FormHost {
public:
    void status(const QString&) override {}
    void sizeMiddle(const QString&) override {}
    int ScaleWidth() const override { return 12000; }
    int ScaleHeight() const override { return 9000; }
    int middleTop() const override { return 0; }
    int middleLeft() const override { return 0; }
    int middleWidth() const override { return 0; }
    int middleHeight() const override { return 0; }
    int bottomReserve() const override { return 0; }
    void clearControls(const QString&) override {}
    bool allowNoMenuClick() const override { return false; }
    void allowNoMenuClick(bool) override {}
    Operation currentOperation() const override { return Operation{}; }
    void applyTextToProgressBar(const QString&) override {}
    void setProgressMax(qint32) override {}
    void setProgressValue(qint32) override {}
    bool handBackByName(const QString&) override { return true; }
};
