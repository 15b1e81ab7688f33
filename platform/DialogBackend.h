#pragma once
#include <QString>
#include <optional>

class DialogRequest;

// What answers the boxes behind the dialog service: the user through real windows, or a script.
class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    // The answer to one box in its text form (a button's name, the text typed, a path, a colour
    // in decimal, a font in QFont::toString() form, "OK" for a print set-up or window); nullopt
    // when the box was closed or cancelled, or nothing answered it.
    virtual std::optional<QString> answer(const DialogRequest& request) = 0;
    // Whether boxes really appear; when not, outside launches are logged and not run.
    virtual bool showsWindows() const = 0;
    // A session end: closes every box this back-end has open, each returning as closed (nullopt).
    virtual void closeAll() {}
};
