// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/rtfview.h"

#include "rtf/rtfreader.h"

#include <QFile>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// Where a scaled character format keeps the size its document gave it, to be given back exactly.
constexpr int kWrittenPointSize = QTextFormat::UserProperty + 1;
constexpr int kWrittenPixelSize = QTextFormat::UserProperty + 2;

} // namespace

RtfView::RtfView(QWidget *parent) : QTextBrowser(parent)
{
    setReadOnly(true);
    setOpenLinks(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Content set by other means while a loaded document waits replaces that document too.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!m_attaching)
            dropWaitingDocument();
    });
}

bool RtfView::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    // The document is built apart from the view, so no layout runs while it grows and a failed read
    // leaves the shown content alone.
    auto *document = new QTextDocument(this);
    document->setDefaultFont(font());
    document->setUndoRedoEnabled(false);
    RtfReader reader;
    if (!reader.read(&file, document)) {
        m_error = reader.errorString();
        delete document;
        return false;
    }
    m_error.clear();
    scaleText(document);
    dropWaitingDocument();
    if (isVisible())
        attach(document);
    else
        m_waiting = document;
    return true;
}

QString RtfView::toPlainText() const
{
    return m_waiting ? m_waiting->toPlainText() : QTextBrowser::toPlainText();
}

void RtfView::setTextScale(double factor, int minimumPixels)
{
    if (factor == m_scale && minimumPixels == m_minimumPixels)
        return;
    m_scale = factor;
    m_minimumPixels = minimumPixels;
    if (m_waiting)
        scaleText(m_waiting.data());
    if (QTextDocument *shown = document(); shown && shown != m_waiting) {
        m_attaching = true;
        scaleText(shown);
        m_attaching = false;
    }
}

void RtfView::scaleText(QTextDocument *document) const
{
    // A stretch of text with a size of its own takes it from the size it was written in, kept beside it
    // the first time it is scaled; at factor 1 with no minimum it gets that size back, as it was. Text
    // without a size of its own is in the view's font, which grows with the view.
    const bool asWritten = m_scale == 1.0 && m_minimumPixels == 0;
    QList<std::pair<std::pair<int, int>, QTextCharFormat>> changes;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(kWrittenPointSize) && !format.hasProperty(kWrittenPixelSize)) {
                if (asWritten)
                    continue;
                if (format.hasProperty(QTextFormat::FontPixelSize))
                    format.setProperty(kWrittenPixelSize, format.property(QTextFormat::FontPixelSize));
                else if (format.hasProperty(QTextFormat::FontPointSize))
                    format.setProperty(kWrittenPointSize, format.property(QTextFormat::FontPointSize));
                else
                    continue;
            }
            const QVariant point = format.property(kWrittenPointSize);
            const QVariant pixel = format.property(kWrittenPixelSize);
            format.clearProperty(QTextFormat::FontPointSize);
            format.clearProperty(QTextFormat::FontPixelSize);
            if (asWritten) {
                format.clearProperty(kWrittenPointSize);
                format.clearProperty(kWrittenPixelSize);
                format.setProperty(pixel.isValid() ? QTextFormat::FontPixelSize : QTextFormat::FontPointSize,
                                   pixel.isValid() ? pixel : point);
            } else {
                // The size as written, in pixels as this screen shows it, then scaled.
                QFont font = document->defaultFont();
                if (pixel.isValid())
                    font.setPixelSize(pixel.toInt());
                else
                    font.setPointSizeF(point.toDouble());
                const int pixels = QFontInfo(font).pixelSize();
                format.setProperty(
                    QTextFormat::FontPixelSize,
                    std::max(static_cast<int>(std::lround(pixels * m_scale)), m_minimumPixels));
            }
            changes.append({{fragment.position(), fragment.length()}, format});
        }
    }
    if (changes.isEmpty())
        return;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const auto &[span, format] : std::as_const(changes)) {
        cursor.setPosition(span.first);
        cursor.setPosition(span.first + span.second, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    cursor.endEditBlock();
}

void RtfView::showEvent(QShowEvent *event)
{
    // By now the view has its real size, so the document is laid out once, at the width it is shown in.
    if (m_waiting)
        attach(m_waiting.data());
    QTextBrowser::showEvent(event);
}

void RtfView::attach(QTextDocument *document)
{
    m_waiting = nullptr;
    // The view's font may have changed while the document waited.
    document->setDefaultFont(font());
    // A document without a page size is not laid out when the view makes its layout; the view then
    // sets the width and lays out only what it shows, leaving the rest to its background layout.
    document->setPageSize(QSizeF(0, 0));
    // The view deletes the document it made itself; one that an earlier load gave it is ours to delete.
    const QPointer<QTextDocument> previous = this->document();
    m_attaching = true;
    setDocument(document);
    m_attaching = false;
    if (previous && previous != document && previous->parent() == this)
        delete previous.data();
}

void RtfView::dropWaitingDocument()
{
    delete m_waiting.data();
    m_waiting = nullptr;
}
