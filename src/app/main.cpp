// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Application.h"
#include "ui/QtPlatform.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/pictures.h"

#include <QLocale>
#include <QStringList>

#include <cstdio>

#include <memory>

int main(int argc, char **argv)
{
    // The command line is read before the application starts: --help and --version print and end
    // without a display, and a language it does not know is refused rather than passed over.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine line = readCommandLine(arguments);
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(commandLineUsage().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::printf("rs232sim %s\n", RS232_VERSION);
        return 0;
    case CommandLine::Action::Refuse:
        std::fprintf(stderr, "rs232sim: %s\n", line.message.toLocal8Bit().constData());
        return 2;
    case CommandLine::Action::Start:
        break;
    }
    Application app(argc, argv);
    app.setWindowIcon(pictures::icon(QStringLiteral("rs232")));
    // The command line's choice, else the one remembered, else English on an English system on the very
    // first start; Hungarian otherwise.
    language::setLanguage(
        language::startLanguage(line.language, language::rememberedLanguage(), QLocale::system().name()));
    QtPlatform platform;
    app.setPlatform(&platform);
    try {
        MainWindow form(platform, nullptr, MainWindow::PageBuilding::FrontFirst);
        form.restoreRememberedView();
        platform.setDialogParent(&form);
        form.show();
        app.exec();
    } catch (...) {
        // A failure while the window is built (or one the event loop let through) is shown, then the
        // program ends normally. The window is gone by now: the message box has no parent.
        platform.setDialogParent(nullptr);
        Application::reportCurrentException(&platform);
    }
    return 0;
}
