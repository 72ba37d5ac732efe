// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/frame.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class StepChart;
class QLabel;
class QWidget;

// The palette and the sizes the pages and charts draw with. The window owns one (objectName "theme");
// pages ask Theme::of(widget) for a colour rather than naming one, and follow it with theme::follow so
// that a switch repaints them.
//
// By default every colour is the one the program has always used. The colour-blind-safe palette shows
// the cells, lanes and verdicts in the Okabe-Ito colours instead (lines only in the five that stand out
// against white, the three light ones only as fills), and right and wrong carry a mark too. Projector
// mode asks for text a room can read from its back row and for thicker chart lines.
class Theme : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool projector READ projector NOTIFY changed)
    Q_PROPERTY(bool safePalette READ safePalette NOTIFY changed)

public:
    explicit Theme(QObject *parent = nullptr);

    bool projector() const { return m_projector; }
    bool safePalette() const { return m_safePalette; }
    void setProjector(bool on);
    void setSafePalette(bool on);

    // The colour shown for a colour the program specifies (a cell, lane, verdict or line colour); any
    // other colour, and every colour with the default palette, is shown as it is.
    QColor colour(const QColor &specified) const;
    QColor colour(rs232::Rgb specified) const;
    QColor colour(rs232::FrameSegment segment) const;
    // Every specified colour that this palette shows differently, for charts to repaint with.
    QHash<QRgb, QColor> colourMap() const;
    // A mark written beside a result that is right or wrong, so that colour is never the only sign;
    // empty with the default palette, whose texts stay as they were.
    QString verdictMark(bool right) const;

    // The colour of an error told in words on the window's background, 4.5:1 against it in either palette.
    QColor errorTextColour() const;
    // A colour text is written in and the colour it is written on, with what the pair is for.
    struct TextColours
    {
        const char *use;
        QColor text;
        QColor background;
    };
    // The pairs of colours text is written with that read 4.5:1: on the window, the fields, the panels
    // and the table's rows; with the safe palette also the captions on the cells and the texts on the
    // bars (with the default palette those keep the program's own colours, whatever their contrast).
    QList<TextColours> textColours() const;

    // The narrowest chart line: 3 pixels in projector mode, else each series' own width.
    int chartLineWidth() const { return m_projector ? 3 : 1; }
    // The text height, in pixels, that projector mode gives a screen of this many lines: a 45th of it.
    static int projectorTextPixels(int screenHeight);

    // The theme of the window that widget (or a dialog of it) is in; the default theme for a widget in no
    // window with one.
    static const Theme &of(const QObject *object);

    // The colours of the safe palette that may draw lines and text on white, and the light ones that may
    // only fill (with a dark outline or dark text on them).
    static QList<QColor> safeLineColours();
    static QList<QColor> safeFillColours();

Q_SIGNALS:
    void changed();

private:
    bool m_projector = false;
    bool m_safePalette = false;
};

namespace theme {

// WCAG 2.1 relative luminance (0 black .. 1 white) and the contrast ratio of two colours (1 .. 21).
double relativeLuminance(const QColor &colour);
double contrastRatio(const QColor &a, const QColor &b);
// Black or white, whichever reads better on background.
QColor textOn(const QColor &background);

// Calls apply with the theme of owner's window now, and again whenever that theme changes; the call
// goes with owner.
void follow(QObject *owner, std::function<void(const Theme &)> apply);
// A label telling an error, in the theme's error text colour.
void followErrorText(QLabel *label);
// A panel painted in a cell's colour, in the theme's palette.
void followSegmentColour(QWidget *panel, rs232::FrameSegment segment);
// Tells every follower under root that the theme changed.
void notifyChanged(QObject *root, const Theme &theme);
// A chart follows the theme: its colours through the palette, its narrowest line, its back wall white
// with the safe palette (so that every line stands out), and its labels' column as wide as its text.
void followChart(StepChart *chart);

} // namespace theme
