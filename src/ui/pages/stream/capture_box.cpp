// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pages/stream/capture_box.h"

#include "ui/pages/stream/settings_fields.h"
#include "widgets/elidedlabel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

// The box's texts keep the translation context of the settings panel they were first written in.
CaptureBox::CaptureBox(QWidget *parent) : QGroupBox(parent)
{
    // Each widget gets a fixed object name, so it can be found by name.
    setObjectName(QStringLiteral("stream_capture_box"));
    language::follow(this, [this] { setTitle(QCoreApplication::translate("StreamSettingsPanel", "Mérés")); });
    auto *grid = new QGridLayout(this);
    // The texts are set through callbacks in language::follow, followToolTip and captionLabel, not
    // as plain strings.
    compact(grid);
    // A long file name is shortened in the middle; the tooltip gives the whole path.
    m_file = new ElidedLabel;
    m_file->setObjectName(QStringLiteral("stream_capture_file"));
    m_file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_channel = new QComboBox;
    m_channel->setObjectName(QStringLiteral("stream_capture_channel"));
    followToolTip(m_channel, [] {
        return QCoreApplication::translate("StreamSettingsPanel", "A mérés melyik csatornáján van a soros jel");
    });
    m_channel->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_rate = new QLabel;
    m_rate->setObjectName(QStringLiteral("stream_capture_rate"));
    m_error = new ElidedLabel;
    m_error->setObjectName(QStringLiteral("stream_capture_error"));
    m_error->setWordWrap(true);
    paintError(m_error);
    // The error row stays hidden until showError is given non-empty text.
    m_error->setVisible(false);
    grid->addWidget(captionLabel([] { return QCoreApplication::translate("StreamSettingsPanel", "Fájl:"); }), 0, 0);
    grid->addWidget(m_file, 0, 1);
    grid->addWidget(captionLabel([] { return QCoreApplication::translate("StreamSettingsPanel", "Csatorna:"); }), 0,
                    2);
    grid->addWidget(m_channel, 0, 3);
    grid->addWidget(m_rate, 0, 4);
    // Only the file-name column and the rate column take spare width. The captions and the combo
    // keep their natural size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    grid->setHorizontalSpacing(12);
    m_framingEvidence = new QLabel;
    m_framingEvidence->setObjectName(QStringLiteral("stream_framing_evidence"));
    m_framingEvidence->setWordWrap(true);
    m_framingEvidence->setVisible(false);
    // The evidence row and the error row each span all five columns, under the file line.
    grid->addWidget(m_framingEvidence, 1, 0, 1, 5);
    grid->addWidget(m_error, 2, 0, 1, 5);
    // activated fires only when the user picks an item. Filling the combo or setting its index in
    // code does not emit channelChosen.
    connect(m_channel, &QComboBox::activated, this, &CaptureBox::channelChosen);
}

// The combo is refilled under a signal blocker, so clearing it and adding items send no index
// changes to anything connected to it. Each item stores the channel's name as data and shows its
// caption.
void CaptureBox::showCapture(const QString &fileName, const QString &path, const QList<Channel> &channels,
                             int current, const QString &rateText)
{
    m_file->setFullText(fileName, QDir::toNativeSeparators(path));
    {
        const QSignalBlocker blocker(m_channel);
        m_channel->clear();
        for (const Channel &c : channels)
            m_channel->addItem(c.caption, c.name);
        m_channel->setCurrentIndex(current);
        // As wide as its longest name with its edge count.
        int widest = 0;
        for (int i = 0; i < m_channel->count(); ++i)
            widest = std::max(widest, m_channel->fontMetrics().horizontalAdvance(m_channel->itemText(i)));
        // 40 pixels are added to the widest caption to leave room for the arrow and the frame. A
        // widest text of 120 px gives a minimum width of 160.
        m_channel->setMinimumWidth(widest + 40);
    }
    // The layout is activated at once, so the new minimum width takes effect before the rate text
    // is set.
    layout()->activate();
    m_rate->setText(rateText);
}

void CaptureBox::selectChannel(int index)
{
    // A blocked combo sends none of its own change signals while the index is set.
    const QSignalBlocker blocker(m_channel);
    m_channel->setCurrentIndex(index);
}

QString CaptureBox::channelName(int index) const
{
    // This returns the channel's name stored as item data, not its caption. An index with no item
    // gives an empty string.
    return m_channel->itemData(index).toString();
}

void CaptureBox::showError(const QString &text)
{
    m_error->setFullText(text);
    // Empty text hides the row, so the grid closes the gap.
    m_error->setVisible(!text.isEmpty());
}

void CaptureBox::showFramingEvidence(const QString &text)
{
    m_framingEvidence->setText(text);
    m_framingEvidence->setVisible(!text.isEmpty());
}
