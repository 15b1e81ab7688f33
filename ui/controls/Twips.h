#pragma once
#include <QList>

class QRect;
class QWidget;

// The forms' twips become pixels at 15 twips a pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int twipsToPixels(int twips) { return twips / kTwipsPerPixel; }
constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// Geometry of a control in twips, relative to its container: the one placement of every window.
// A negative width or height keeps the one it has. The twips given are kept on the control and
// read back exactly by twipsOf. Our fonts are wider than the forms were drawn for, so each placed
// control goes through fitCaption.
void moveTw(QWidget* w, int left, int top, int width = -1, int height = -1);
// A control's place in twips: each edge as last given to moveTw (or keepTw) while the control's
// pixels there have not moved since, otherwise its pixels converted.
QRect twipsOf(const QWidget* w);
// Notes `twips` as the control's place where it stands now, without moving it (a control its
// container sizes).
void keepTw(QWidget* w, const QRect& twips);
// Fits a placed control to its caption: a command button wraps its caption; a one-line label, check box or option button widens into
// the free room on its row (a centred label to both sides); a label, check box or option whose
// caption fits gives up the part of its box outside its container and the part a sibling stands
// on (below it, else right of it 100 twips apart, else above or left of it), each time from where it was
// placed; a check box or option button lower than its caption's line grows to it (downward into
// free room, else upward); a date or number field on screen widens to its widest text into the
// free room on its row, moving the fields after it along where that is short; a picture
// button's picture goes to the caption's left, and the button
// lengthens into free room below until its wrapped caption fits. Run again whenever a placed control is shown,
// as captions often come after the placing.
void fitCaption(QWidget* w);
// Placing or showing a control (that was at `was`) fits again the placed captions it reaches.
void refitCaptionsUnder(QWidget* w, const QRect& was);
// A control's place in twips; a label's is where it was placed, not what it was fitted to, so
// what is laid out from it is laid out as designed.
int leftTw(const QWidget* w);
int topTw(const QWidget* w);
int widthTw(const QWidget* w);
int heightTw(const QWidget* w);

// A control drawn under its siblings on purpose (a picture or panel others stand on): they may
// lie over it.
void backdrop(QWidget* w, bool on = true);
bool isBackdrop(const QWidget* w);
// While `cover` shows, the siblings it is laid over on purpose (a panel opened over a list) are
// its ground: they count as backdrops.
void laidOver(QWidget* cover, const QList<QWidget*>& ground);
