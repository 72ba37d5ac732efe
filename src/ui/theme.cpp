// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/theme.h"

#include "ui/form_builder.h"
#include "widgets/stepchart.h"

#include <QFontInfo>
#include <QLabel>
#include <QWidget>

#include <cmath>

namespace {

// The Okabe-Ito colours. The first five stand out against white by at least 3:1 and may draw lines; the
// last three are too light for that and only fill, with a dark outline or dark text on them.
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kBlue(0x00, 0x72, 0xB2);
const QColor kVermillion(0xD5, 0x5E, 0x00);
const QColor kBluishGreen(0x00, 0x9E, 0x73);
const QColor kReddishPurple(0xCC, 0x79, 0xA7);
const QColor kOrange(0xE6, 0x9F, 0x00);
const QColor kSkyBlue(0x56, 0xB4, 0xE9);
const QColor kYellow(0xF0, 0xE4, 0x42);

// Error texts on the window's grey: a dark red, and in the safe palette a dark vermillion, each above
// 4.5:1 against it.
const QColor kErrorText(176, 0, 0);
const QColor kSafeErrorText(0x8F, 0x40, 0x00);

QColor colourOf(rs232::Rgb rgb)
{
    return QColor(rgb.r, rgb.g, rgb.b);
}

// The colours the program specifies, and what the safe palette shows for each. Right is bluish green and
// wrong vermillion everywhere; the four cells of a frame keep four hues apart; a vote that lost the
// majority is vermillion beside the black ones.
QHash<QRgb, QColor> buildSafeMap()
{
    using rs232::SegmentColours;
    QHash<QRgb, QColor> map;
    const auto add = [&map](const QColor &specified, const QColor &shown) {
        map.insert(specified.rgba(), shown);
    };
    add(colourOf(SegmentColours::Start), kBluishGreen);
    add(colourOf(SegmentColours::Data), kBlue);
    add(colourOf(SegmentColours::Parity), kReddishPurple);
    add(colourOf(SegmentColours::Stop), kVermillion);
    // The byte string page's verdicts: right, decoded through noise, wrong, a false start, a lost vote.
    add(QColor(0, 160, 0), kBluishGreen);
    add(QColor(220, 150, 0), kOrange);
    add(QColor(220, 0, 0), kVermillion);
    add(QColor(150, 150, 150), kSkyBlue);
    add(QColor(255, 0, 0), kVermillion);
    // The operational range bar: outside, inside, inside even with noise, and the pointer in or out.
    add(QColor(220, 120, 120), kVermillion);
    add(QColor(90, 180, 90), kBluishGreen);
    add(QColor(40, 130, 40), kBlue);
    add(QColor(0, 110, 0), kBlack);
    add(QColor(200, 0, 0), kVermillion);
    // The table's rows: wrong and decoded through noise, in light fills under black text.
    add(QColor(255, 214, 214), kOrange);
    add(QColor(255, 243, 205), kYellow);
    // The handshake lines and the byte's small chart.
    add(form::kRtsLineColour, kBlue);
    add(form::kCtsLineColour, kReddishPurple);
    add(form::kByteChartColour, kBlue);
    return map;
}

const QHash<QRgb, QColor> &safeMap()
{
    static const QHash<QRgb, QColor> map = buildSafeMap();
    return map;
}

} // namespace

Theme::Theme(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("theme"));
}

void Theme::setProjector(bool on)
{
    if (on == m_projector)
        return;
    m_projector = on;
    Q_EMIT changed();
}

void Theme::setSafePalette(bool on)
{
    if (on == m_safePalette)
        return;
    m_safePalette = on;
    Q_EMIT changed();
}

QColor Theme::colour(const QColor &specified) const
{
    if (!m_safePalette)
        return specified;
    return safeMap().value(specified.rgba(), specified);
}

QColor Theme::colour(rs232::Rgb specified) const
{
    return colour(colourOf(specified));
}

QColor Theme::colour(rs232::FrameSegment segment) const
{
    return colour(rs232::segmentColour(segment));
}

QHash<QRgb, QColor> Theme::colourMap() const
{
    return m_safePalette ? safeMap() : QHash<QRgb, QColor>();
}

QString Theme::verdictMark(bool right) const
{
    if (!m_safePalette)
        return {};
    return right ? QStringLiteral("\u2713") : QStringLiteral("\u2717");
}

QColor Theme::errorTextColour() const
{
    return m_safePalette ? kSafeErrorText : kErrorText;
}

QList<Theme::TextColours> Theme::textColours() const
{
    using rs232::FrameSegment;
    const QColor window = form::kWindowColour;
    QList<TextColours> pairs{
        {"text on the window", Qt::black, window},
        {"an error on the window", errorTextColour(), window},
        {"the charts' labels and axes on their wall", Qt::black, m_safePalette ? QColor(Qt::white) : window},
        {"a field's value", Qt::black, form::kFieldColour},
        {"the information panel", Qt::black, form::kInfoPanelColour},
        {"the result memo", Qt::black, form::kResultMemoColour},
        // The byte string table's rows: wrong, and decoded through noise.
        {"a row read wrong", Qt::black, colour(QColor(255, 214, 214))},
        {"a row read through noise", Qt::black, colour(QColor(255, 243, 205))},
    };
    if (m_safePalette) {
        // Captions on the legend's cells and texts on the charts' bars are black or white, whichever
        // reads better on the colour they are on.
        for (const FrameSegment segment : {FrameSegment::Start, FrameSegment::Data, FrameSegment::Parity,
                                           FrameSegment::Stop, FrameSegment::Idle})
            pairs.append({"a caption on a cell", theme::textOn(colour(segment)), colour(segment)});
        for (const QColor &shown : safeMap())
            pairs.append({"a text on a bar", theme::textOn(shown), shown});
    }
    return pairs;
}

int Theme::projectorTextPixels(int screenHeight)
{
    return std::max(1, (screenHeight + 44) / 45);
}

const Theme &Theme::of(const QObject *object)
{
    // A page or a panel not yet in a window draws with the default theme until the window tells it more.
    static const Theme defaults;
    while (object && !object->isWidgetType())
        object = object->parent();
    for (auto *widget = static_cast<const QWidget *>(object); widget; widget = widget->parentWidget())
        if (auto *theme = widget->findChild<Theme *>(QStringLiteral("theme"), Qt::FindDirectChildrenOnly))
            return *theme;
    return defaults;
}

QList<QColor> Theme::safeLineColours()
{
    return {kBlack, kBlue, kVermillion, kBluishGreen, kReddishPurple};
}

QList<QColor> Theme::safeFillColours()
{
    return {kOrange, kSkyBlue, kYellow};
}

namespace theme {

double relativeLuminance(const QColor &colour)
{
    const auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor textOn(const QColor &background)
{
    return contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                        : QColor(Qt::white);
}

namespace {

// Runs its function with the theme whenever the window's theme changes; a child of its owner, so it
// goes with it.
class Follower : public QObject
{
public:
    Follower(QObject *owner, std::function<void(const Theme &)> apply)
        : QObject(owner), m_apply(std::move(apply))
    {
        setObjectName(QStringLiteral("theme_follower"));
    }
    void apply(const Theme &theme) const { m_apply(theme); }

private:
    std::function<void(const Theme &)> m_apply;
};

} // namespace

void follow(QObject *owner, std::function<void(const Theme &)> apply)
{
    apply(Theme::of(owner));
    new Follower(owner, std::move(apply));
}

void followErrorText(QLabel *label)
{
    follow(label, [label](const Theme &theme) {
        QPalette red = label->palette();
        red.setColor(QPalette::WindowText, theme.errorTextColour());
        label->setPalette(red);
    });
}

void followSegmentColour(QWidget *panel, rs232::FrameSegment segment)
{
    follow(panel, [panel, segment](const Theme &theme) {
        QPalette pal = panel->palette();
        pal.setColor(QPalette::Window, theme.colour(segment));
        panel->setPalette(pal);
        // A caption on the swatch reads 4.5:1 in the safe palette: black or white, whichever is more. The
        // caption's own colour is kept for the default palette.
        for (QLabel *caption : panel->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            const char *kOwn = "rs232_defaultTextColour";
            const bool remembered = caption->property(kOwn).isValid();
            if (!theme.safePalette() && !remembered)
                continue;
            if (!remembered)
                caption->setProperty(kOwn, caption->palette().color(QPalette::WindowText));
            QPalette text = caption->palette();
            text.setColor(QPalette::WindowText, theme.safePalette()
                                                    ? theme::textOn(theme.colour(segment))
                                                    : caption->property(kOwn).value<QColor>());
            caption->setPalette(text);
        }
    });
}

void notifyChanged(QObject *root, const Theme &theme)
{
    // Followers are plain QObjects named as such; a follower is found by name and then checked by type,
    // so no other object is ever called.
    const auto children = root->findChildren<QObject *>(QStringLiteral("theme_follower"));
    for (QObject *child : children)
        if (auto *follower = dynamic_cast<Follower *>(child))
            follower->apply(theme);
}

void followChart(StepChart *chart)
{
    // What the chart was given by its page, to come back to when the theme is the default again.
    const QColor wall = chart->plotBackground();
    const int labelWidth = chart->rowLabelWidth();
    const int labelFontPixels = QFontInfo(chart->font()).pixelSize();
    follow(chart, [chart, wall, labelWidth, labelFontPixels](const Theme &theme) {
        chart->setColorMap(theme.colourMap());
        chart->setContrastText(theme.safePalette());
        chart->setLineWidth(theme.chartLineWidth());
        // The safe palette's line colours stand out by 3:1 against white, not against the window's grey.
        chart->setPlotBackground(theme.safePalette() ? QColor(Qt::white) : wall);
        // The row labels' column grows with the chart's text.
        const int pixels = QFontInfo(chart->font()).pixelSize();
        chart->setRowLabelWidth(labelFontPixels > 0 && pixels > labelFontPixels
                                    ? labelWidth * pixels / labelFontPixels
                                    : labelWidth);
    });
}

} // namespace theme
