// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/language.h"

#include <QWidget>

class QLabel;
class QPushButton;
class StepController;

// The step controls a page shows under its chart: the step mode button, the buttons that move through the
// run's events, the sentence that says the current event, the position and the receiver's register.
// Every control is named by the page's prefix ("link", "stream"): <prefix>_step_mode, _step_back, ...
// While step mode is on, the arrow keys, Space, Home and End step too, wherever the focus is in keyScope.
class StepBar : public QWidget
{
    Q_OBJECT

public:
    StepBar(const QString &prefix, QWidget *keyScope, QWidget *parent = nullptr);

    StepController *controller() const { return m_controller; }
    bool stepping() const;
    // Turns step mode on or off as the button does (modeChanged follows a change).
    void setStepping(bool on);
    // The mode button is usable only while the page has a run to step through.
    void setStepAvailable(bool available);

    void setEventText(const QString &text);
    // An event's instant as its sentence starts: "2,604 ms", "364 µs", with as many decimals as a
    // hundredth of the receiver's bit time needs (at least a microsecond's in ms).
    static QString instantText(double microseconds, double bitTime);
    void setRegisterText(const QString &text);
    // A page whose events are not a receiver's frames words for itself what "next error" goes to and what
    // the register beside the sentence shows (their tooltips).
    void setWording(language::Text nextErrorTip, language::Text registerTip);

Q_SIGNALS:
    void modeChanged(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateControls();
    // Steps for a key: true when the key is one of the step keys and step mode is on.
    bool stepForKey(int key, Qt::KeyboardModifiers modifiers);

    StepController *m_controller = nullptr;
    QPushButton *m_mode = nullptr;
    QPushButton *m_first = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_nextFrame = nullptr;
    QPushButton *m_nextError = nullptr;
    QLabel *m_event = nullptr;
    QLabel *m_position = nullptr;
    QLabel *m_register = nullptr;
    language::Text m_nextErrorTip;
    language::Text m_registerTip;
};
