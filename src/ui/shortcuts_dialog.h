// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QMenuBar;
class QTableWidget;

// "Billentyűparancsok": every command of the menu with its keys, menu by menu, and the keys that move
// between controls and pages. Read from the menu itself, so it never lists a key the menu does not have.
class ShortcutsDialog : public QDialog
{
    Q_OBJECT

public:
    ShortcutsDialog(const QMenuBar *menus, QWidget *parent = nullptr);

protected:
    // The list is read again each time it is shown: the menu's words follow the language.
    void showEvent(QShowEvent *event) override;

private:
    void fill();

    const QMenuBar *m_menus;
    QTableWidget *m_table = nullptr; // shortcuts_table
};
