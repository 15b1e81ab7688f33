/*
 * Shows a file as a hex dump in a generic window and formats a row only when the view asks for it,
 * so the file is never turned into text as a whole. fileName opens and measures the file, then
 * doGrid makes or refreshes the window, and setUpView lays a HexDumpView over the list and names
 * this object as its source. From then on the view calls back for the row count and the cells,
 * which come from m_reader 16 bytes at a time. m_reader and m_records belong together and are set
 * before the window is touched.
 */
#include "ui/viewers/cHexdump.h"
#include "platform/widgets/OwnedWindow.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include <QFile>
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cSessionOptions.h"
#include "core/WorkGuard.h"
#include "platform/DialogService.h"
#include "platform/FileBlockReader.h"
#include "platform/Toolbox.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/ShortcutGroup.h"
#include "ui/cMenu.h"
#include "ui/generic/frmGeneric.h"
#include "ui/controls/HexDumpView.h"
#include "ui/controls/Twips.h"
#include <QMenu>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

namespace cHexdumpParts {
const QString kHexDump = QStringLiteral("Hex Dump");
// Indexed by a value from 0 to 15.
const char kDigits[] = "0123456789ABCDEF";
}
using namespace cHexdumpParts;

cHexdump::cHexdump() : ViewerBase(QStringLiteral("cHexDump"), AtEnd::Drop) {}

cHexdump::~cHexdump() {
    // The window stays; it only stops asking this object for rows.
    if (HexDumpView* v = view()) v->setSource(nullptr);
}

void cHexdump::clearClass() { DoEvents(); }

// Null when there is no window or its dump view has not been made or is gone; callers have to test
// it.
HexDumpView* cHexdump::view() const {
    frmGeneric* w = genericWindow();
    return w ? dynamic_cast<HexDumpView*>(w->hexDumpView.data()) : nullptr;
}

// Builds the text by writing into a line of blanks at fixed places. The caller must hand over 16
// readable bytes, however short the file is.
QString cHexdump::rowText(qint64 record, const unsigned char* bytes) {
    constexpr int count = 16;
    // Widened before the multiplication, so large record numbers do not overflow. The part left of
    // the colon is the offset without its low 16 bits, in at least four digits: 0x12345 reads
    // "0001:2345", and record 268435456, at 4 GiB, reads "10000:0000".
    const quint64 offset = quint64(record) * 16;
    // "XXXX:XXXX", wider above 4 GiB, then three blanks, 50 of hex and two blanks, the characters.
    int high = 4;
    while (high < 16 && (offset >> 16) >> (4 * high)) ++high;
    // The offset takes high + 5 places for its two parts and the colon. With four high digits the
    // line has 9 + 3 + 50 + 2 + 16 = 80 characters. Gaps are never written, just stepped over.
    QString out(high + 5 + 3 + 50 + 2 + count, QLatin1Char(' '));
    QChar* d = out.data();
    for (int i = high - 1; i >= 0; --i) *d++ = QLatin1Char(kDigits[((offset >> 16) >> (4 * i)) & 15]);
    *d++ = QLatin1Char(':');
    for (int i = 3; i >= 0; --i) *d++ = QLatin1Char(kDigits[(offset >> (4 * i)) & 15]);
    d += 3;
    QChar* hex = d;
    for (int i = 0; i < count; ++i) {
        // The dash stands after the eighth byte, at place 24 of the hex part, and pushes the rest
        // two places on. So 16 times 3 places and these 2 make the 50.
        if (i == 8) {
            *hex = QLatin1Char('-');
            hex += 2;
        }
        *hex++ = QLatin1Char(kDigits[bytes[i] >> 4]);
        *hex++ = QLatin1Char(kDigits[bytes[i] & 15]);
        ++hex;
    }
    // Counted from the start of the hex part, which hex walked through while d stood still.
    d += 50 + 2;
    // Printable ASCII is shown as it is, the rest as a dot: 0x41 gives "A", 0x0A gives ".".
    for (int i = 0; i < count; ++i) *d++ = QLatin1Char(bytes[i] >= 32 && bytes[i] <= 126 ? char(bytes[i]) : '.');
    return out;
}

qint64 cHexdump::GetRecordCount() { return m_reader ? m_records : 0; }

QString cHexdump::GetFieldName(int field) const {
    if (field == 0) return QStringLiteral("Row #");
    if (field == 1) return QStringLiteral("H E X   V A L U E S");
    return QString();
}

QString cHexdump::GetData(int field, qint64 record) {
    // Also guards against a view that still asks for a row of an earlier, longer file.
    if (!m_reader || record < 0 || record >= m_records) return QString();
    // Records count from 0, the row numbers shown from 1.
    if (field == 0) return Format::thousands(record + 1);
    if (field != 1) return QString();
    // Bytes past the end of the data (also of a file that shrank since) stay zero.
    unsigned char bytes[16] = {};
    // In a file of 20 bytes record 1 starts at offset 16: four bytes come from the file and twelve
    // stay zero.
    m_reader->read(record * 16, reinterpret_cast<char*>(bytes), 16);
    return rowText(record, bytes);
}

void cHexdump::beforePaint() {
    // Done once for a paint rather than in GetData, which is asked cell by cell.
    if (m_reader) m_reader->revalidate();
}

// Hands back an open reader through opened when it returns true and leaves it empty when it
// returns false; the user has then had a message.
bool cHexdump::loadHex(const QString& file, qint64 size, std::unique_ptr<FileBlockReader>& opened) {
    const QString title = QString::fromLatin1(AppState::appTitle);
    struct stat st {};
    // Only a missing file is answered here. Other failures, such as a folder that may not be
    // entered, fall through to the open below, whose message names the error.
    if (::stat(QFile::encodeName(file).constData(), &st) != 0 && errno == ENOENT) {
        DialogService::instance().msgBox(QStringLiteral("File: \r\n\r\n") + file +
                                             QStringLiteral("\r\n\r\nCannot be found.  It may have been deleted or moved."),
                                         Vb::vbOKOnly, title);
        return false;
    }
    auto zeroBytes = [&] {
        DialogService::instance().msgBox(QStringLiteral("File is zero bytes in length therefore it cannot be Displayed."),
                                         Vb::vbInformation | Vb::vbOKOnly, title);
        return false;
    };
    // The size the caller knows is tested first; it may be out of date, so the size of the opened
    // file is tested again further down.
    if (size <= 0) return zeroBytes();
    opened = std::make_unique<FileBlockReader>();
    if (const int err = opened->open(file); err != 0) {
        opened.reset();
        DialogService::instance().msgBox(QStringLiteral("View Hex Error: ") + QString::fromLocal8Bit(std::strerror(err)) +
                                             QStringLiteral(" occurred on file \r\n\r\n") + file,
                                         Vb::vbCritical | Vb::vbOKOnly, title);
        return false;
    }
    if (opened->size() == 0) {
        opened.reset();
        return zeroBytes();
    }
    return true;
}

// True tells that the file was opened and taken over, not that a window is showing: the user may
// still decline one in doGrid.
bool cHexdump::fileName(const QString& file, const QString& request, const QString& folder, qint64 size) {
    Proc p(className() + QStringLiteral("fileName") + file + QLatin1Char('|') + request);
    std::unique_ptr<FileBlockReader> opened;
    if (!loadHex(file, size, opened)) return false;
    // Only a file that opened replaces the one shown.
    m_reader = std::move(opened);
    m_fullFileName = file;
    const QString prefix = stamAddBackslash(folder);
    // With the prefix "/a/b/" the file "/a/b/c/d.txt" is shown as "c/d.txt"; a file outside the
    // folder is shown by its last part, "d.txt".
    m_displayFileName = file.startsWith(prefix) ? file.mid(prefix.size()) : file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
    m_dumpFileSize = size;
    // The size's sixteenths rounded half to even (100 bytes give 6, 8 bytes 0, 24 bytes 2), and
    // two rows more: room for the whole file and one or two rows of zeros.
    m_records = qMin(kMaxRows, qint64(std::nearbyint(double(size) / 16.0)) + 2);
    p.step(1, [&] { doGrid(request, folder); });
    return true;
}

QString cHexdump::statusText(const QString& folder) const {
    // Below the row limit the whole file is on view and the folder stands alone. At the limit a
    // note tells how much of the file is shown.
    if (m_records < kMaxRows || !m_reader) return folder;
    return folder + QStringLiteral("   [first ") + Format::thousands(kMaxRows * 16) + QStringLiteral(" of ") +
           Format::thousands(m_reader->size()) + QStringLiteral(" bytes shown]");
}

void cHexdump::doGrid(const QString& request, const QString& folder) {
    // Making the window yields: the viewer is not freed before this returns.
    WorkGuard work(this);
    frmGeneric* w = nullptr;
    // "NEW" makes a further window; any other request designs the held one again and needs it to
    // exist.
    if (request == QLatin1String("NEW")) {
        bool declined = false;
        const Place at = placementB(kHexDump, declined);
        if (declined) return;
        w = newGenericWindow(kHexDump, captionOf(kHexDump, titleModifier()));
        // Watched from the moment it exists, so the stopMaking tests that follow can tell that it
        // was closed while being made.
        work.watch(w);
        if (stopMaking(work)) return;
        placeWindow(w, at, QRect(2000, 2000, 9000, 7000), -1, -1);
        dressLabels(*w, m_displayFileName, folder, statusText(folder));
        w->DesignForm(kHexDump);
        if (stopMaking(work)) return;
        for (int m : {0, 1, 3, 9}) w->QGenericMenu[m]->menuAction()->setVisible(true);
        cMenu menu;
        menu.assignGenericOperationsMenuItems(w, 3, true);
        menu.assignGenericOperationsMenuItems(w, 4, true);
        // The search of the dump, which the window carries out itself.
        menu.assignGenericOperationsMenuItems(w, 5, true);
        menu.assignGenericOperationsMenuItems(w, 0, false);
        const cSessionOptions* options = ProcessContext::sessionOptions();
        if (options && options->ShowExplorerMenu()) {
            w->viewerBarButton(QStringLiteral("Print Hex Dump"), QStringLiteral("printers2"), 600);
            w->viewerBarButton(QStringLiteral("Print Selected Lines from Hex Dump"), QStringLiteral("printers2"), -1);
            ShortcutBar* bar = w->QShortcutBar;
            // Held back until the groups are set, so the bar is drawn once and not after each
            // change.
            bar->Redraw(false);
            for (const char* key : {"GENFUNCTIONS", "GENOPERATIONS", "GENNAVIGATION"})
                if (ShortcutGroup* g = bar->Group(QString::fromLatin1(key))) g->Visible(true);
            if (ShortcutGroup* g = bar->Group(QStringLiteral("GENNAVIGATION"))) g->Open();
            bar->Redraw(true);
        }
    } else {
        w = genericWindow();
        if (!w) {
            DialogService::instance().msgBox(QStringLiteral("IS NOTHING"), Vb::vbOKOnly);
            return;
        }
        dressLabels(*w, m_displayFileName, folder, statusText(folder));
        w->DesignForm(kHexDump);
    }
    // Both branches meet here after a DesignForm, during which the window may have closed.
    if (stopMaking(work)) return;
    setUpView();
    // Every design sets the designed width again, a refresh too: each widens it the same way.
    widenForWholeRows();
    OwnedWindow::keepAbove(w, classOwnedByForm());
    w->show();
}

// The window is made wide enough for a whole row (offset, 16 bytes and their 16 characters)
// beside the left bar, as far as the screen allows: our monospaced font is wider than the
// designed width assumed.
void cHexdump::widenForWholeRows() {
    frmGeneric* w = genericWindow();
    HexDumpView* v = view();
    if (!w || !v) return;
    const unsigned char full[16] = {};
    // Measured on a sample row at offset 0, which has 80 characters. The content does not matter,
    // as the font gives each character the same width.
    const int need = twipsToPixels(w->leftMenuWidth()) + v->wholeRowWidth(int(rowText(0, full).size()));
    // A window that is wide enough is left alone, so one the user has widened is not made
    // narrower.
    if (need <= w->width()) return;
    int width = need;
    int x = w->x();
    if (const QScreen* screen = w->screen()) {
        const QRect room = screen->availableGeometry();
        // Window borders lie outside width() but still need room on the screen.
        const int frame = w->frameGeometry().width() - w->width();
        width = std::min(width, room.width() - frame);
        // QRect::right() is the last column inside, hence the + 1. On a screen 1920 wide a window
        // of 900 with a frame of 10 at x 1200 would end at 2110, so it moves to 1010.
        if (x + width + frame > room.right() + 1) x = std::max(room.left(), room.right() + 1 - width - frame);
    }
    // Fitting to the screen may have brought the width down to what the window already has.
    if (width <= w->width()) return;
    w->move(x, w->y());
    w->resize(width, w->height());
}

void cHexdump::setUpView() {
    frmGeneric* w = genericWindow();
    if (!w) return;
    // A view from an earlier design is used again, so a refresh does not stack a second one on
    // top.
    auto* v = dynamic_cast<HexDumpView*>(w->hexDumpView.data());
    if (!v) {
        // The client area is the parent and deletes the view with itself, so this object does not
        // own it.
        v = new HexDumpView(w->client);
        w->hexDumpView = v;
        // The view takes the place and size of the list it covers, read while the list is still
        // laid out.
        const QRect g = twipsOf(w->Grid(0));
        moveTw(v, g.left(), g.top(), g.width(), g.height());
    }
    // The "Row #" width kept in the settings under its header, as the list's columns are.
    if (cCommon* common = ProcessContext::common()) {
        bool ok = false;
        // The setting is text: one that is no number, or is zero or less, leaves the view's own
        // column width as it is.
        const int twips = common->RegDB_GetValue(QStringLiteral("colWidth:Row #"), QStringLiteral("2000")).toInt(&ok);
        if (ok && twips > 0) v->firstColumnTwips(twips);
    }
    // The view stands where the list stands.
    w->Grid(0)->hide();
    // Set before the view is shown, so its first paint already finds rows to ask for.
    v->setSource(this);
    v->show();
}
