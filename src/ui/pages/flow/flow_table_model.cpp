// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pages/flow/flow_table_model.h"

#include "ui/pages/flow/flow_texts.h"

#include <QBrush>
#include <QColor>

namespace {

// data() checks overrun, then overflow, then the flow-character look, so a lost byte that also
// looks like XON or XOFF is tinted by its loss.
const QColor kOverrunTint{255, 200, 200};
const QColor kOverflowTint{255, 226, 180};
const QColor kFlowCharacterTint{255, 255, 190};

} // namespace

FlowTableModel::FlowTableModel(QObject *parent) : QAbstractTableModel(parent) {}

// The reset brackets the swap so that attached views drop their row count and cached cells. The
// run is shared, not copied.
void FlowTableModel::setRun(std::shared_ptr<const rs232::FlowRun> run)
{
    beginResetModel();
    m_run = std::move(run);
    endResetModel();
}

// Cells and headers are worded on request, so after a language change every cell is announced as
// changed. The empty case is skipped, because index(-1, …) would be invalid.
void FlowTableModel::retranslate()
{
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int FlowTableModel::rowCount(const QModelIndex &parent) const
{
    // No run, or a child index of this flat table, gives no rows; otherwise there is one row per
    // byte of the run.
    return parent.isValid() || !m_run ? 0 : static_cast<int>(m_run->bytes.size());
}

int FlowTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FlowTableModel::data(const QModelIndex &index, int role) const
{
    // The row is bounded against the current run, so a stale index after a reset yields nothing.
    if (!m_run || !index.isValid() || index.row() >= rowCount())
        return {};
    const rs232::FlowByte &byte = m_run->bytes[static_cast<std::size_t>(index.row())];
    if (role == Qt::BackgroundRole) {
        if (byte.fate == rs232::ByteFate::Overrun)
            return QBrush(kOverrunTint);
        if (byte.fate == rs232::ByteFate::Overflow)
            return QBrush(kOverflowTint);
        if (byte.looksLikeFlowCharacter)
            return QBrush(kFlowCharacterTint);
        return {};
    }
    if (role == Qt::TextAlignmentRole)
        return index.column() == Fate ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                      : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // A negative time stands for "did not happen" and shows a dash; other times show one decimal
    // in microseconds.
    const auto instant = [](double t) { return t < 0.0 ? QStringLiteral("–") : FlowTexts::number(t, 1); };
    switch (index.column()) {
    case Number:
        return index.row();
    case Value:
        return QStringLiteral("%1")
            .arg(byte.value, m_run->settings.framing.dataBits > 8 ? 3 : 2, 16, QLatin1Char('0'))
            .toUpper();
    case Start:
        return instant(byte.start);
    case Arrival:
        return instant(byte.arrival);
    case Moved:
        // Lost bytes never reached the buffer or the program, so Moved and Read are forced to the
        // dash for them, whatever times the byte holds.
        return instant(byte.fate == rs232::ByteFate::Received ? byte.moved : -1.0);
    case Read:
        return instant(byte.fate == rs232::ByteFate::Received ? byte.read : -1.0);
    case Fate:
        return byte.looksLikeFlowCharacter ? tr("%1; XON/XOFF-nak látszik").arg(FlowTexts::fate(byte.fate))
                                           : FlowTexts::fate(byte.fate);
    default:
        return {};
    }
}

QVariant FlowTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal display headers are worded here; vertical headers and other roles fall
    // to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number:
        return tr("#");
    case Value:
        return tr("Érték");
    case Start:
        return tr("Indul (µs)");
    case Arrival:
        return tr("FIFO-ba (µs)");
    case Moved:
        return tr("Pufferbe (µs)");
    case Read:
        return tr("Kiolvasva (µs)");
    case Fate:
        return tr("Sorsa");
    default:
        return {};
    }
}
