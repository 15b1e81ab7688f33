/*
 * Builds, lays out and serves the Display page of the options panel. buildDisplay creates the
 * controls and stores their pointers, which layoutDisplay then only positions, so the build has to
 * come first. The colours, the band number and the picture number being edited live in members
 * that readOtherValues fills before the build; the two lists and pickColour write changes back
 * there, and showSamples paints from the same members. The grid font does not pass through them.
 */
#include "panes/options/cOptions.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cColorContrast.h"
#include "core/cCommon.h"
#include "core/cUtil.h"
#include "ui/OwnerLink.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/GridView.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"
#include "ui/cFontDialog.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

// The display switches, the colour buttons with their two samples, the band and parchment
// pictures and the grid font.
void cOptions::buildDisplay() {
    FormHost* h = host();
    PictureBox* page = container(Display);
    for (int s = SwDoIcons; s <= SwAnimations; ++s) addSwitch(static_cast<Switch>(s));
    addButton(BackColorButton, Display, QStringLiteral("Background Color"));
    addButton(StandardTextButton, Display, QStringLiteral("Standard Text Color"));
    addButton(SpecialTextButton, Display, QStringLiteral("Special Text Color"));
    addButton(GridFontButton, Display, QStringLiteral("Grid Font"));
    addLabel(SampleContrasting, Display, QStringLiteral("Contrasting Text Sample"));
    addLabel(SampleInverse, Display, QStringLiteral("Inverse Text Sample"));
    // addLabel makes its labels transparent and borderless. The samples must be opaque, or the
    // background set by showSamples would not appear behind their text.
    for (AutoLabel* l : {sample(0), sample(1)}) {
        l->setTransparentBack(false);
        l->setBorderStyle(1);
        l->setAlignment(Qt::AlignCenter);
    }
    addLabel(BandCaption, Display, QStringLiteral("Band Picture (1 to 12)"));
    addLabel(ParchmentCaption, Display, QStringLiteral("Background Picture (0 to 5)"));
    m_band = h->ComboCtl.load(1);
    m_parchment = h->ComboCtl.load(2);
    // The lists are filled before their handlers are connected. Qt selects index 0 when the first
    // item enters an empty combo, and a connected handler could then overwrite the values already
    // read from the session.
    for (int i = 1; i <= 12; ++i) m_band->addItem(QString::number(i));
    for (int i = 0; i <= 5; ++i) m_parchment->addItem(QString::number(i));
    for (QComboBox* c : {m_band, m_parchment}) {
        c->setParent(page);
        c->setEditable(false);
        c->show();
    }
    // The lists have no event of the main window's: they report to the panel directly.
    QObject::connect(m_band, &QComboBox::currentIndexChanged, m_band, [this](int i) {
        // Band entries start at 1, so index 4 stores 5. Index -1, Qt's "nothing selected", is
        // ignored, as is a change that arrives while m_settingControls is set.
        if (!m_settingControls && i >= 0) m_barBackground = static_cast<qint16>(i + 1);
    });
    QObject::connect(m_parchment, &QComboBox::currentIndexChanged, m_parchment, [this](int i) {
        // Picture entries start at 0, so the index is the stored value itself.
        if (!m_settingControls && i >= 0) m_parchmentImage = static_cast<qint16>(i);
    });
}

void cOptions::layoutDisplay() {
    int top = 200;
    for (int s = SwDoIcons; s <= SwAnimations; ++s) {
        moveTw(box(static_cast<Switch>(s)), 200, top, 6000, 300);
        top += 330;
    }
    top += 200;
    // Buttons 2600 wide at steps of 2800 leave gaps of 200: their left edges are 200, 3000 and
    // 5800.
    int left = 200;
    for (int b : {BackColorButton, StandardTextButton, SpecialTextButton}) {
        moveTw(m_buttons.at(static_cast<size_t>(b)), left, top, 2600, 400);
        left += 2800;
    }
    top += 550;
    moveTw(sample(0), 200, top, 4000, 400);
    moveTw(sample(1), 4400, top, 4000, 400);
    top += 650;
    moveTw(m_labels.at(BandCaption), 200, top + 30, 3000, 300);
    moveTw(m_band, 3300, top, 1200, 315);
    moveTw(m_labels.at(ParchmentCaption), 200, top + 480, 3000, 300);
    moveTw(m_parchment, 3300, top + 450, 1200, 315);
    top += 1000;
    moveTw(m_buttons.at(GridFontButton), 200, top, 2600, 400);
}

// The samples on the background being edited: the background's contrasting and inverse colours.
void cOptions::showSamples() {
    if (!sample(0) || !sample(1)) return;
    // Red takes the low byte, green the next and blue the third: 255, 128, 0 gives 255 + 32768 =
    // 33023. The masks keep a component from spilling into its neighbour's byte.
    const qint32 back = qint32(m_red & 0xFF) + 256 * qint32(m_green & 0xFF) + 65536 * qint32(m_blue & 0xFF);
    for (AutoLabel* l : {sample(0), sample(1)}) VbColor::setBackColor(l, VbColor::toColor(back));
    VbColor::setForeColor(sample(0), VbColor::toColor(cColorContrast::contrasting(back)));
    VbColor::setForeColor(sample(1), VbColor::toColor(cColorContrast::InverseRGB(back)));
}

// The colour dialog for the background (split into red, green and blue) or a text colour; a
// cancelled dialog changes nothing.
void cOptions::pickColour(int button) {
    Proc p(trace(QStringLiteral("pickColour")) + QString::number(button));
    cCommon* common = ProcessContext::common();
    if (!common) return;
    qint32 colour = 0;
    if (button == BackColorButton) colour = qint32(m_red & 0xFF) + 256 * qint32(m_green & 0xFF) + 65536 * qint32(m_blue & 0xFF);
    else colour = button == StandardTextButton ? m_standardText : m_specialText;
    qint64 owner = 0;
    if (QWidget* w = dynamic_cast<QWidget*>(host())) owner = OwnerLink::handleOf(w);
    // The sign has to be tested before the mask below, which would turn -1 into 16777215, a
    // valid-looking white.
    if (!common->VBChooseColor(colour, true, true, false, owner) || colour < 0) return;
    colour &= 0xFFFFFF;
    if (button == BackColorButton) {
        // The reverse of the packing in showSamples: 33023 splits into red 255, green 128 and blue
        // 0.
        m_red = static_cast<qint16>(colour & 0xFF);
        m_green = static_cast<qint16>((colour >> 8) & 0xFF);
        m_blue = static_cast<qint16>((colour >> 16) & 0xFF);
    } else if (button == StandardTextButton) {
        m_standardText = colour;
    } else {
        m_specialText = colour;
    }
    // The samples depend on the background alone, so after a text colour is picked they are
    // repainted unchanged.
    showSamples();
}

// The font picker stores its choice under "GridFont"; the exclusion grid shows it at once.
void cOptions::pickGridFont() {
    Proc p(trace(QStringLiteral("pickGridFont")));
    // The picker has to finish storing the font before the second step applies fonts to the grid.
    p.step(1, [&] {
        cFontDialog picker;
        picker.regClass(QStringLiteral("cFontDialog"), p.name());
        picker.PickFonts(QStringLiteral("GridFont"));
    });
    p.step(2, [&] {
        if (!m_grid) return;
        // A temporary cUtil does the work when the process has no shared one.
        if (cUtil* util = ProcessContext::util()) {
            util->setGridFonts(*m_grid);
        } else {
            cUtil own;
            own.setGridFonts(*m_grid);
        }
    });
}
