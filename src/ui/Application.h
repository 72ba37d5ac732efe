// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QStringList>

class Platform;

// What the program's command line asks for before any window opens: to start (in the language given,
// empty for the usual choice), to print its usage or its version and end, or something it cannot do
// (message says why, naming the choices). Options it does not know are left to Qt (-platform, -style).
struct CommandLine
{
    enum class Action { Start, Help, Version, Refuse };
    Action action = Action::Start;
    QString language;
    QString message;
};
CommandLine readCommandLine(const QStringList &arguments);
// The usage printed for --help, in English as a console speaks.
QString commandLineUsage();

// The application object: the program's font, palette and language (Hungarian until main chooses). An
// exception that escapes an event handler is caught here and shown as an error message (an exception of
// another type with an empty message); the event loop goes on.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);

    void setPlatform(Platform *platform) { m_platform = platform; }
    // Whether Qt's Hungarian translation was found and installed.
    bool qtTranslationLoaded() const;
    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the message of the exception being handled; for use inside a catch block.
    static void reportCurrentException(Platform *platform);

private:
    Platform *m_platform = nullptr;
};
