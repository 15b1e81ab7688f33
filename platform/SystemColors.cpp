#include "platform/SystemColors.h"
#include <QGuiApplication>
#include <QPalette>

namespace SystemColors {
namespace {
struct PaletteSlot {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Index → the palette role that plays the same part in a Qt window.
bool slotFor(int index, PaletteSlot& slot) {
    using P = QPalette;
    switch (index) {
    case 0: slot = {P::Active, P::Button}; return true;              // scroll bar
    case 1: slot = {P::Active, P::Dark}; return true;                // desktop
    case 2: slot = {P::Active, P::Highlight}; return true;           // active caption
    case 3: slot = {P::Active, P::Mid}; return true;                 // inactive caption
    case 4: slot = {P::Active, P::Window}; return true;              // menu
    case 5: slot = {P::Active, P::Base}; return true;                // window background
    case 6: slot = {P::Active, P::Shadow}; return true;              // window frame
    case 7: slot = {P::Active, P::WindowText}; return true;          // menu text
    case 8: slot = {P::Active, P::Text}; return true;                // window text
    case 9: slot = {P::Active, P::HighlightedText}; return true;     // caption text
    case 10: slot = {P::Active, P::Button}; return true;             // active border
    case 11: slot = {P::Active, P::Button}; return true;             // inactive border
    case 12: slot = {P::Active, P::Mid}; return true;                // application work space
    case 13: slot = {P::Active, P::Highlight}; return true;          // highlight
    case 14: slot = {P::Active, P::HighlightedText}; return true;    // highlighted text
    case 15: slot = {P::Active, P::Button}; return true;             // button face
    case 16: slot = {P::Active, P::Dark}; return true;               // button shadow
    case 17: slot = {P::Disabled, P::Text}; return true;             // grey text
    case 18: slot = {P::Active, P::ButtonText}; return true;         // button text
    case 19: slot = {P::Inactive, P::WindowText}; return true;       // inactive caption text
    case 20: slot = {P::Active, P::Light}; return true;              // button highlight
    case 21: slot = {P::Active, P::Shadow}; return true;             // 3-D dark shadow
    case 22: slot = {P::Active, P::Midlight}; return true;           // 3-D light
    case 23: slot = {P::Active, P::ToolTipText}; return true;        // tool-tip text
    case 24: slot = {P::Active, P::ToolTipBase}; return true;        // tool-tip background
    case 26: slot = {P::Active, P::Link}; return true;               // hot-tracked item
    case 27: slot = {P::Active, P::Highlight}; return true;          // active caption gradient
    case 28: slot = {P::Active, P::Mid}; return true;                // inactive caption gradient
    case 29: slot = {P::Active, P::Highlight}; return true;          // menu highlight
    case 30: slot = {P::Active, P::Window}; return true;             // menu bar
    default: return false;
    }
}
}

qint32 sysColor(int index) {
    PaletteSlot slot{};
    if (!slotFor(index, slot)) return 0;
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    const QColor c = palette.color(slot.group, slot.role);
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

qint32 translateColor(qint32 colour) {
    if (colour & static_cast<qint32>(0x80000000u)) return sysColor(colour & 0x7FFFFFFF);
    return colour;
}
}
