// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/elidedlabel.h"

#include <QEvent>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setFullText(const QString &text, const QString &toolTip)
{
    m_full = text;
    m_toolTip = toolTip;
    fit();
    updateGeometry();
}

int ElidedLabel::room() const
{
    return contentsRect().width() - 2 * margin() - std::max(indent(), 0);
}

void ElidedLabel::fit()
{
    // Until the label is shown at its size, it holds the whole text: its width means nothing yet.
    QString shown = m_full;
    const int width = room();
    if (isVisible() && width > 0) {
        const QFontMetrics metrics = fontMetrics();
        if (!wordWrap()) {
            shown = metrics.elidedText(m_full, Qt::ElideMiddle, width);
        } else {
            // Only words that fit on no line are shortened; the spaces and line breaks stay as they were.
            static const QRegularExpression word(QStringLiteral("\\S+"));
            shown.clear();
            qsizetype last = 0;
            for (auto it = word.globalMatch(m_full); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                shown += m_full.mid(last, match.capturedStart() - last);
                const QString w = match.captured();
                shown +=
                    metrics.horizontalAdvance(w) > width ? metrics.elidedText(w, Qt::ElideMiddle, width) : w;
                last = match.capturedEnd();
            }
            shown += m_full.mid(last);
        }
    }
    if (shown != text())
        setText(shown);
    setToolTip(!m_toolTip.isEmpty() ? m_toolTip : (shown != m_full ? m_full : QString()));
}

QSize ElidedLabel::sizeHint() const
{
    // On one line it asks for room for the whole text; wrapped, for what a label asks.
    QSize hint = QLabel::sizeHint();
    if (!wordWrap())
        hint.setWidth(fontMetrics().horizontalAdvance(m_full) + 2 * margin() + std::max(indent(), 0) +
                      contentsMargins().left() + contentsMargins().right());
    return hint;
}

QSize ElidedLabel::minimumSizeHint() const
{
    // A few letters beside the ellipsis: the label gives way before anything beside it does.
    QSize hint = QLabel::minimumSizeHint();
    const int few = fontMetrics().horizontalAdvance(QStringLiteral("MMM\u2026MMM")) + 2 * margin() +
                    contentsMargins().left() + contentsMargins().right();
    hint.setWidth(std::min(few, sizeHint().width()));
    return hint;
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void ElidedLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    fit();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange)
        fit();
}
