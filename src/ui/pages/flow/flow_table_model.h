// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "stream/flow_run.h"

#include <QAbstractTableModel>

#include <memory>

// Every byte of a flow run, one row each: its value, when it left and arrived, when the handler moved it
// and the program read it, and its fate; a lost byte's row is tinted by its cause. Rows are worded when
// the view asks for them.
class FlowTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Number, Value, Fate, Start, Arrival, Moved, Read, ColumnCount };

    explicit FlowTableModel(QObject *parent = nullptr);

    void setRun(std::shared_ptr<const rs232::FlowRun> run);
    void retranslate();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const rs232::FlowRun> m_run;
};
