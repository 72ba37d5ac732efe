// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shortcuts_dialog.h"

#include "ui/language.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The table starts with no rows and two columns, key and command; fill sets the row count each
// time it runs, and the lambda given to language::follow sets the title and the Close text and
// then refills the table.
ShortcutsDialog::ShortcutsDialog(const QMenuBar *menus, QWidget *parent) : QDialog(parent), m_menus(menus)
{
    setObjectName(QStringLiteral("shortcuts_dialog"));
    // The window's font, in projector mode the large one, and its palette.
    setAttribute(Qt::WA_WindowPropagation);
    auto *layout = new QVBoxLayout(this);
    m_table = new QTableWidget(0, 2, this);
    m_table->setObjectName(QStringLiteral("shortcuts_table"));
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(m_table);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("shortcuts_buttons"));
    // The Close button and Escape both end in rejected, which only closes the dialog, so the same
    // dialog can be shown again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    language::follow(this, [this, buttons] {
        setWindowTitle(tr("Billentyűparancsok"));
        buttons->button(QDialogButtonBox::Close)->setText(tr("Bezárás"));
        fill();
    });
    resize(560, 520);
}

void ShortcutsDialog::showEvent(QShowEvent *event)
{
    // The table is refilled before the dialog appears, so shortcuts added to or changed in the
    // menu since the last showing are listed.
    fill();
    QDialog::showEvent(event);
}

void ShortcutsDialog::fill()
{
    m_table->setHorizontalHeaderLabels({tr("Billentyű"), tr("Parancs")});
    QList<std::pair<QString, QString>> rows;
    // Only the actions placed directly in each top-level menu are listed; an entry that opens a
    // submenu is not descended into.
    for (const QAction *menuAction : m_menus->actions()) {
        const QMenu *menu = menuAction->menu();
        if (!menu)
            continue;
        // Separators and actions without a key are skipped, and only each action's primary
        // shortcut is shown. The '&' marks are stripped from the title and the text, so "&Fájl"
        // and "&Megnyitás" read "Fájl › Megnyitás".
        for (const QAction *action : menu->actions())
            if (!action->isSeparator() && !action->shortcut().isEmpty())
                rows.append({action->shortcut().toString(QKeySequence::NativeText),
                             QString(menu->title() + QStringLiteral(" › ") + action->text())
                                 .remove(QLatin1Char('&'))});
    }
    // Keys that belong to the controls themselves rather than to a menu.
    rows.append({QStringLiteral("Tab / Shift+Tab"), tr("A következő / az előző vezérlő")});
    rows.append({QStringLiteral("Ctrl+Tab / Ctrl+Shift+Tab"), tr("A következő / az előző fül")});
    rows.append({tr("Szóköz"), tr("A kijelölt gomb megnyomása, jelölőnégyzet átváltása")});
    rows.append({tr("Nyilak"), tr("Választás a rádiógombok és listák elemei között, érték léptetése")});
    rows.append({QStringLiteral("Alt"), tr("A menü")});
    // Setting the row count to the new total drops rows left from an earlier fill. The table takes
    // ownership of each new item.
    m_table->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        m_table->setItem(i, 0, new QTableWidgetItem(rows[i].first));
        m_table->setItem(i, 1, new QTableWidgetItem(rows[i].second));
    }
}
