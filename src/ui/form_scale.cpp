// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/form_scale.h"

#include "widgets/rtfview.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

bool inLayout(const QLayout *layout, const QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget)
            return true;
        if (const QLayout *inner = item->layout(); inner && inLayout(inner, widget))
            return true;
    }
    return false;
}

// Whether a widget's place is set by hand: not a window, not inside one of Qt's compound widgets (which
// place their parts themselves), not in a layout.
bool placedByHand(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    if (widget->isWindow() || !parent || widget->objectName().startsWith(QLatin1String("qt_")) ||
        parent->objectName().startsWith(QLatin1String("qt_")))
        return false;
    if (qobject_cast<const QAbstractScrollArea *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent) ||
        qobject_cast<const QComboBox *>(parent) || qobject_cast<const QTabWidget *>(parent) ||
        qobject_cast<const QTabBar *>(parent))
        return false;
    return !(parent->layout() && inLayout(parent->layout(), widget));
}

int scaled(int value, double factor)
{
    return static_cast<int>(std::lround(value * factor));
}

QSize scaled(const QSize &size, double factor)
{
    // The largest size a widget may take stays unbounded where it was.
    const auto one = [factor](int v) { return v >= QWIDGETSIZE_MAX ? v : scaled(v, factor); };
    return {one(size.width()), one(size.height())};
}

QRect scaled(const QRect &rect, double factor)
{
    // Edges are scaled, not sizes, so that neighbours still meet.
    const int left = scaled(rect.left(), factor), top = scaled(rect.top(), factor);
    return QRect(QPoint(left, top),
                 QPoint(scaled(rect.right() + 1, factor) - 1, scaled(rect.bottom() + 1, factor) - 1));
}

} // namespace

FormScale::Original FormScale::capture(QWidget *widget) const
{
    Original o;
    o.widget = widget;
    o.geometry = widget->geometry();
    o.minimum = widget->minimumSize();
    o.maximum = widget->maximumSize();
    // The font the widget shows, whether its own or inherited, every property of it fixed: a page
    // control whose tab bar has a style sheet passes no font on to its children, so every widget is
    // given its font itself, and gets back exactly the one it had.
    o.font = widget->font();
    o.font.setResolveMask(QFont::AllPropertiesResolved);
    o.placed = placedByHand(widget);
    if (auto *label = qobject_cast<QLabel *>(widget))
        o.autoSized = !label->wordWrap() && label->pixmap().isNull() && label->size() == label->sizeHint();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        o.iconSize = button->iconSize();
    if (auto *table = qobject_cast<QTableView *>(widget)) {
        for (int i = 0; i < table->horizontalHeader()->count(); ++i)
            o.columns.append(table->horizontalHeader()->sectionSize(i));
        for (int i = 0; i < table->verticalHeader()->count(); ++i)
            o.rows.append(table->verticalHeader()->sectionSize(i));
        o.defaultRow = table->verticalHeader()->defaultSectionSize();
    }
    return o;
}

void FormScale::scale(const Original &o, double factor, int minimumPixels)
{
    QWidget *w = o.widget;
    if (!w)
        return;
    const bool original = factor == 1.0 && minimumPixels == 0;
    if (original) {
        w->setFont(o.font);
    } else {
        // Drawn smaller, text is rounded down, so that a caption still fits the smaller control it is in.
        QFont f = o.font;
        const double pixels = QFontInfo(o.font).pixelSize() * factor;
        f.setPixelSize(
            std::max(factor < 1.0 ? static_cast<int>(pixels) : scaled(QFontInfo(o.font).pixelSize(), factor),
                     minimumPixels));
        w->setFont(f);
    }
    // A document's text has sizes of its own, which grow with the form; drawn smaller to fit a small
    // screen, a document keeps its size and scrolls.
    if (auto *view = qobject_cast<RtfView *>(w))
        view->setTextScale(std::max(factor, 1.0), minimumPixels);
    if (!o.iconSize.isEmpty())
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setIconSize(scaled(o.iconSize, factor));
    if (auto *table = qobject_cast<QTableView *>(w)) {
        QHeaderView *rows = table->verticalHeader();
        rows->setMinimumSectionSize(std::min(rows->minimumSectionSize(), scaled(o.defaultRow, factor)));
        rows->setDefaultSectionSize(scaled(o.defaultRow, factor));
        for (int i = 0; i < o.columns.size() && i < table->horizontalHeader()->count(); ++i)
            table->horizontalHeader()->resizeSection(i, scaled(o.columns[i], factor));
        for (int i = 0; i < o.rows.size() && i < rows->count(); ++i)
            rows->resizeSection(i, scaled(o.rows[i], factor));
    }
    w->setMinimumSize(scaled(o.minimum, factor));
    w->setMaximumSize(scaled(o.maximum, factor));
    if (o.placed)
        w->setGeometry(scaled(o.geometry, factor));
}

void FormScale::remember(QWidget *root)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : std::as_const(widgets))
        m_originals.insert(w, capture(w));
    m_originals[root].placed = false;
}

void FormScale::apply(QWidget *root, double factor, int minimumPixels)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : std::as_const(widgets))
        if (!m_originals.contains(w) || !m_originals.value(w).widget)
            m_originals.insert(w, capture(w));
    m_factor = factor;
    for (QWidget *w : std::as_const(widgets))
        scale(m_originals.value(w), factor, minimumPixels);
    // Labels that were as large as their text are again, in the font they now have and with the text
    // they now show.
    for (QWidget *w : std::as_const(widgets)) {
        const Original &o = m_originals[w];
        if (o.autoSized && o.placed)
            w->adjustSize();
    }
}
