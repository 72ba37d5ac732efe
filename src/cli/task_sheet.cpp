// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/task_sheet.h"
#include "cli/task_sheet_paint.h"

#include "lesson/task_picture.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <memory>

namespace rs232::cli {

namespace {

using lesson::Language;
using lesson::Task;

// Margin on every side of the page, in millimetres; SheetPainter turns it into device units.
constexpr double kMarginMm = 18.0;

// Picks the English or the Hungarian string, and any language other than English gets Hungarian.
const char *say(Language language, const char *english, const char *hungarian)
{
    return language == Language::English ? english : hungarian;
}

// Moves a colour 60% towards white for the bit bands. A channel of 0 becomes 255 - 255*2/5 = 153,
// and 255 stays 255; the subtracted part is rounded down by integer division.
QColor tinted(Rgb colour)
{
    const auto mix = [](std::uint8_t c) { return 255 - (255 - c) * 2 / 5; };
    return QColor(mix(colour.r), mix(colour.g), mix(colour.b));
}

// Lays and draws paragraphs on a device, wrapped at word boundaries where there are any and anywhere
// else, so a long string of bits never runs past the margin.
class SheetPainter
{
public:
    // Device units per millimetre come from the horizontal logical DPI and are used in both
    // directions. At 300 dpi that is about 11.8, so the 18 mm margin is about 213 units. The
    // writing width and the bottom limit follow from the device's size.
    SheetPainter(QPagedPaintDevice &device, QPainter &painter) : m_device(device), m_painter(painter)
    {
        m_mm = device.logicalDpiX() / 25.4;
        m_left = kMarginMm * m_mm;
        m_top = kMarginMm * m_mm;
        m_width = device.width() - 2 * m_left;
        m_bottom = device.height() - kMarginMm * m_mm;
        m_y = m_top;
    }

    double mm(double value) const { return value * m_mm; }
    double width() const { return m_width; }

    QFont font(double points, bool bold = false) const
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    }

    // The height a paragraph takes, laid out in its layout for drawing.
    double lay(QTextLayout &layout, double width) const
    {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        double height = 0.0;
        // Each line gets the full width and is placed directly below the previous one. A layout
        // must go through this pass before it is drawn.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0.0, height));
            height += line.height();
        }
        layout.endLayout();
        return height;
    }

    std::unique_ptr<QTextLayout> paragraph(const QString &text, const QFont &font) const
    {
        // The layout is tied to the paint device, so its font metrics match the device's
        // resolution.
        auto layout = std::make_unique<QTextLayout>(text, font, &m_device);
        return layout;
    }

    // A new page unless height fits below the current position (a block taller than a page starts at
    // the top anyway).
    void keep(double height)
    {
        // The m_y > m_top test keeps a block that already starts at the top of a page from leaving
        // an empty page behind.
        if (m_y + height > m_bottom && m_y > m_top)
            newPage();
    }
    void newPage()
    {
        m_device.newPage();
        m_y = m_top;
    }
    bool atTop() const { return m_y <= m_top; }

    double y() const { return m_y; }
    void advance(double height) { m_y += height; }
    double left() const { return m_left; }
    QPainter &painter() { return m_painter; }

private:
    QPagedPaintDevice &m_device;
    QPainter &m_painter;
    double m_mm = 1.0, m_left = 0.0, m_top = 0.0, m_width = 0.0, m_bottom = 0.0, m_y = 0.0;
};

// Size of a drawn line: cell is the width of one bit time and height that of the whole picture.
// Both stay 0 for a task without a picture.
struct LinePicture
{
    double cell = 0.0, height = 0.0;
};

LinePicture lineSize(const SheetPainter &sheet, const Task &task)
{
    if (!lesson::taskHasPicture(task))
        return {};
    // One idle cell is added on each side of the frame's bits. A cell is 7 mm unless that would
    // overflow the width: on A4 the writing width is 174 mm, so 30 bits make 32 cells of about 5.4
    // mm.
    const double cells = static_cast<double>(task.bits.size() + 2);
    return {std::min(sheet.mm(7.0), sheet.width() / cells), sheet.mm(16.0)};
}

// Draws the bit cells with optional tinted bands and digits, then one polyline of the signal. The
// trace is high for '1' and low for any other character, and it starts and ends on the idle high
// level.
void drawLine(SheetPainter &sheet, const Task &task, const LinePicture &size)
{
    QPainter &p = sheet.painter();
    const double x0 = sheet.left(), top = sheet.y();
    const double digits = sheet.mm(4.0);
    // The digits take a 4 mm row at the top, and the high and low levels sit 1.5 mm inside the
    // picture.
    const double high = top + digits + sheet.mm(1.5), low = top + size.height - sheet.mm(1.5);
    const bool tint = task.kind != lesson::TaskKind::Framing;
    const std::vector<FrameSegment> segments = lesson::bitSegments(task);
    // The digit size follows the cell at 2.4 points per millimetre, up to 8 points: a 7 mm cell
    // gets 8 points and a 2 mm cell 4.8. Digits are left out when a '0' is not narrower than the
    // cell.
    QFont digitFont = sheet.font(std::min(8.0, size.cell / sheet.mm(1.0) * 2.4));
    p.setFont(digitFont);
    const bool showDigits =
        QFontMetricsF(digitFont, p.device()).horizontalAdvance(QLatin1Char('0')) < size.cell;
    QPolygonF stroke;
    stroke << QPointF(x0, high);
    // The trace starts at the idle level '1', so a '0' start bit in cell 1 makes the first drop.
    char level = '1';
    const int cells = static_cast<int>(task.bits.size()) + 2;
    for (int c = 0; c < cells; ++c) {
        const double x = x0 + c * size.cell;
        const int bit = c - 1;
        const bool inFrame = bit >= 0 && bit < static_cast<int>(task.bits.size());
        // Cells 0 and cells-1 lie outside the frame and read as '1'.
        const char next = inFrame ? task.bits[static_cast<std::size_t>(bit)] : '1';
        if (inFrame) {
            const QRectF band(x, high - sheet.mm(1.0), size.cell, low - high + sheet.mm(2.0));
            if (tint)
                p.fillRect(band, tinted(segmentColour(segments[static_cast<std::size_t>(bit)])));
            p.setPen(QPen(QColor(170, 170, 170), 0));
            p.drawLine(QPointF(x, band.top()), QPointF(x, band.bottom()));
            if (showDigits) {
                p.setPen(Qt::black);
                p.drawText(QRectF(x, top, size.cell, digits), Qt::AlignCenter,
                           QString(QChar::fromLatin1(next)));
            }
        }
        // On a change the trace first reaches the cell's left edge at the old level, then the new
        // one, which gives a vertical edge. Without a change only the point at the new level is
        // added, and the polyline joins it horizontally.
        if (next != level)
            stroke << QPointF(x, level == '1' ? high : low);
        stroke << QPointF(x, next == '1' ? high : low);
        level = next;
    }
    // The last point closes the final idle cell at the high level.
    stroke << QPointF(x0 + cells * size.cell, high);
    p.setPen(QPen(Qt::black, sheet.mm(0.45)));
    p.drawPolyline(stroke);
}

// Lays out every part first so the full height is known, moves the task to a new page when it does
// not fit, and then draws from top to bottom. An answer key adds the answer words and the worked
// solution. A worksheet shows a bare answer label and ruled space to write in.
void drawTask(SheetPainter &sheet, const Task &task, SheetKind kind, Language language)
{
    const double gap = sheet.mm(2.0);
    const QString title = QString::number(task.number) + QStringLiteral(". ") +
                          QString::fromStdString(lesson::kindTitle(task.kind, language));
    auto heading = sheet.paragraph(title, sheet.font(11.0, true));
    auto question =
        sheet.paragraph(QString::fromStdString(lesson::questionText(task, language)), sheet.font(10.0));
    std::unique_ptr<QTextLayout> answer, solution;
    if (kind == SheetKind::AnswerKey) {
        answer = sheet.paragraph(QString::fromUtf8(say(language, "Answer: ", "Válasz: ")) +
                                     QString::fromStdString(lesson::answerWords(task, language)),
                                 sheet.font(10.0, true));
        solution =
            sheet.paragraph(QString::fromStdString(lesson::solutionText(task, language)), sheet.font(9.5));
    } else {
        answer = sheet.paragraph(QString::fromUtf8(say(language, "Answer:", "Válasz:")), sheet.font(10.0));
    }
    const double headingHeight = sheet.lay(*heading, sheet.width());
    const double questionHeight = sheet.lay(*question, sheet.width());
    const LinePicture picture = lineSize(sheet, task);
    const double answerHeight = sheet.lay(*answer, sheet.width());
    const double solutionHeight = solution ? sheet.lay(*solution, sheet.width()) : 0.0;
    // Worksheets leave 18 mm of writing space for timing tasks and 10 mm otherwise. Dotted rules
    // start 7 mm down and repeat every 8 mm, so 10 mm gives one rule at 7 and 18 mm gives two, at
    // 7 and 15.
    const double writing =
        kind == SheetKind::Worksheet ? sheet.mm(task.kind == lesson::TaskKind::Timing ? 18.0 : 10.0) : 0.0;
    // The total must add the same gaps that the drawing below advances by, the final 6 mm
    // included, or keep would misjudge whether the task fits.
    const double total = headingHeight + gap + questionHeight +
                         (picture.height > 0 ? gap + picture.height : 0.0) + gap + answerHeight +
                         solutionHeight + writing + sheet.mm(6.0);
    sheet.keep(total);
    QPainter &p = sheet.painter();
    p.setPen(Qt::black);
    heading->draw(&p, QPointF(sheet.left(), sheet.y()));
    sheet.advance(headingHeight + gap);
    question->draw(&p, QPointF(sheet.left(), sheet.y()));
    sheet.advance(questionHeight);
    if (picture.height > 0) {
        sheet.advance(gap);
        drawLine(sheet, task, picture);
        sheet.advance(picture.height);
    }
    sheet.advance(gap);
    // drawLine leaves its thick line pen set, so the text pen is set back to black before the
    // answer.
    p.setPen(Qt::black);
    answer->draw(&p, QPointF(sheet.left(), sheet.y()));
    sheet.advance(answerHeight);
    if (solution) {
        solution->draw(&p, QPointF(sheet.left(), sheet.y()));
        sheet.advance(solutionHeight);
    }
    if (writing > 0) {
        p.setPen(QPen(QColor(120, 120, 120), sheet.mm(0.2), Qt::DotLine));
        for (double at = sheet.mm(7.0); at <= writing; at += sheet.mm(8.0))
            p.drawLine(QPointF(sheet.left(), sheet.y() + at),
                       QPointF(sheet.left() + sheet.width(), sheet.y() + at));
        sheet.advance(writing);
    }
    sheet.advance(sheet.mm(6.0));
}

// Heads a group with its title and the code of its first task, which is empty for an empty group.
// A worksheet also gets a line for a name and a class.
void drawHeader(SheetPainter &sheet, const std::vector<Task> &tasks, SheetKind kind, Language language)
{
    const QString code = tasks.empty() ? QString() : QString::fromStdString(tasks.front().code);
    const QString title = kind == SheetKind::Worksheet
                              ? QString::fromUtf8(say(language, "RS232 worksheet", "RS232 feladatlap"))
                              : QString::fromUtf8(say(language, "RS232 answer key", "RS232 megoldókulcs"));
    auto heading = sheet.paragraph(title + QStringLiteral("    ") +
                                       QString::fromUtf8(say(language, "Code: ", "Kód: ")) + code,
                                   sheet.font(14.0, true));
    const double height = sheet.lay(*heading, sheet.width());
    heading->draw(&sheet.painter(), QPointF(sheet.left(), sheet.y()));
    sheet.advance(height + sheet.mm(3.0));
    if (kind == SheetKind::Worksheet) {
        auto name = sheet.paragraph(
            QString::fromUtf8(say(language, "Name: ________________________   Class: ________",
                                  "Név: ________________________   Osztály: ________")),
            sheet.font(10.0));
        const double nameHeight = sheet.lay(*name, sheet.width());
        name->draw(&sheet.painter(), QPointF(sheet.left(), sheet.y()));
        sheet.advance(nameHeight + sheet.mm(6.0));
    }
}

} // namespace

// Draws every group of every set in order, and each group after the first starts on a new page.
// Returns false when painting cannot begin, and otherwise the result of ending the painter.
bool paintSheets(QPagedPaintDevice &device, const std::vector<SheetSet> &sets)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    SheetPainter sheet(device, painter);
    bool first = true;
    for (const SheetSet &sheets : sets)
        for (const std::vector<Task> &group : sheets.groups) {
            if (!first)
                sheet.newPage();
            first = false;
            drawHeader(sheet, group, sheets.kind, sheets.language);
            for (const Task &task : group)
                drawTask(sheet, task, sheets.kind, sheets.language);
        }
    return painter.end();
}

// Always true here; runTasks checks it before any PDF option is used.
bool drawsPdf()
{
    return true;
}

// Qt's notes about the session it runs in (no runtime folder and the like) are no business of a
// command-line user, whose errors are one line each.
void quietMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

// Renders one sheet set to an A4 PDF in memory and returns its bytes, or an empty string when
// painting fails, with a message in error if one was asked for. An application object is made only
// when none exists. It is torn down, and the earlier message handler restored, before returning.
std::string sheetPdf(const SheetSet &sheets, std::string *error)
{
    // The command-line tool has no application object of its own; drawing text needs one. Without a
    // display it draws on Qt's offscreen platform.
    std::unique_ptr<QGuiApplication> application;
    QtMessageHandler previousHandler = nullptr;
    if (!QCoreApplication::instance()) {
        previousHandler = qInstallMessageHandler(quietMessages);
#ifndef _WIN32
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        // QGuiApplication keeps references to argc and argv for its whole lifetime, so they are
        // static rather than locals.
        static int argc = 1;
        static char name[] = "rs232line";
        static char *argv[] = {name, nullptr};
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    {
        // The writer lives in its own block, so it is destroyed before the buffer is read and
        // before the temporary application goes.
        QPdfWriter writer(&buffer);
        // 300 dpi with zero page margins, because SheetPainter draws its own 18 mm margins in
        // these units.
        writer.setResolution(300);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setCreator(QStringLiteral("rs232line"));
        writer.setTitle(
            QString::fromUtf8(sheets.kind == SheetKind::Worksheet
                                  ? say(sheets.language, "RS232 worksheets", "RS232 feladatlapok")
                                  : say(sheets.language, "RS232 answer key", "RS232 megoldókulcs")));
        drawn = paintSheets(writer, {sheets});
    }
    if (!drawn && error)
        *error = "the PDF could not be drawn";
    if (application) {
        application.reset();
        qInstallMessageHandler(previousHandler);
    }
    return drawn ? buffer.data().toStdString() : std::string();
}

} // namespace rs232::cli
