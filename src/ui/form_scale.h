// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QVector>

class QWidget;

// Draws a form built with fixed positions larger or smaller as a whole: every font, position, fixed size,
// icon and table column by one factor, as if the form had been designed at that size. Larger for a
// projector, smaller to fit a small screen whole. What each widget was is kept the first time it is seen,
// and factor 1 puts back exactly that.
class FormScale
{
public:
    // Scales every widget under root (root too) to factor times what it first was; no font ends smaller
    // than minimumPixels.
    void apply(QWidget *root, double factor, int minimumPixels = 0);
    double factor() const { return m_factor; }
    // Takes down what root and everything under it are before scaling, while root is still outside the
    // scaled form (a page made later, under a stand-in parent with the form's designed font); root is
    // bound for a place its new parent manages, as a page of a page control is.
    void remember(QWidget *root);

private:
    struct Original
    {
        QPointer<QWidget> widget;
        QRect geometry;
        QSize minimum, maximum;
        QFont font;
        bool placed = false;    // positioned by hand, not by a layout or the widget that holds it
        bool autoSized = false; // a label as large as its text
        QSize iconSize;
        QVector<int> columns, rows;
        int defaultRow = 0;
    };

    Original capture(QWidget *widget) const;
    static void scale(const Original &original, double factor, int minimumPixels);

    QHash<QWidget *, Original> m_originals;
    double m_factor = 1.0;
};
