// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Application.h"

#include "ui/Platform.h"
#include "ui/form_builder.h"
#include "ui/language.h"

#include <exception>

// Arguments are read in order from index 1, so whichever of --help, --version or a faulty
// --language comes first decides the result; a --language after --help is never checked.
CommandLine readCommandLine(const QStringList &arguments)
{
    CommandLine line;
    const QString option = QStringLiteral("--language");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return {CommandLine::Action::Help, {}, {}};
        if (argument == QLatin1String("--version"))
            return {CommandLine::Action::Version, {}, {}};
        QString code;
        if (argument == option) {
            // "--language" as the last argument has no value, so it is refused with the list of
            // choices.
            if (i + 1 == arguments.size())
                return {CommandLine::Action::Refuse, {},
                        QStringLiteral("--language needs a language: %1").arg(language::codes().join(QStringLiteral(", ")))};
            // The value is the next argument, and ++i makes the loop skip it.
            code = arguments.at(++i);
        } else if (argument.startsWith(option + QLatin1Char('='))) {
            // The "--language=CODE" form: the code is what follows the option name and its '='.
            code = argument.mid(option.size() + 1);
        } else {
            // Any other argument is passed over here and left to Qt, and so is the value of an
            // option such as "-style fusion".
            continue;
        }
        // Each --language is checked on its own and a later valid one replaces an earlier one, so
        // "--language A --language B" starts in B when both are among the codes.
        if (!language::codes().contains(code))
            return {CommandLine::Action::Refuse, {},
                    QStringLiteral("unknown language \"%1\" for --language; the choices are %2")
                        .arg(code, language::codes().join(QStringLiteral(", ")))};
        line.language = code;
    }
    return line;
}

QString commandLineUsage()
{
    // %1 joins the codes with '|' for the synopsis and %2 with ", " for the option's line.
    return QStringLiteral("Usage: rs232sim [--language %1] [--help] [--version]\n"
                          "\n"
                          "A teaching simulator of asynchronous serial (RS232) communication.\n"
                          "\n"
                          "  --language CODE  the window's language: %2 (default: the one chosen last time,\n"
                          "                   else English on an English system, else Hungarian)\n"
                          "  --help           print this and end\n"
                          "  --version        print the program's version and end\n"
                          "\n"
                          "rs232line is the command-line tool of the same model.\n")
        .arg(language::codes().join(QLatin1Char('|')), language::codes().join(QStringLiteral(", ")));
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // Font and palette are set on the application before any window exists, so widgets made later
    // start from them.
    setFont(form::programFont());
    setPalette(form::programPalette(palette()));
    // Hungarian until the program chooses otherwise: Qt's own dialogs and messages (file, print and page
    // set-up dialogs) in Hungarian, like the rest.
    language::setLanguage(QStringLiteral("hu"));
}

bool Application::qtTranslationLoaded() const
{
    return language::qtTranslationLoaded();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        // An exception thrown by an event handler stops here instead of unwinding out of the event
        // loop; the event then counts as not handled (false).
        return QApplication::notify(receiver, event);
    } catch (...) {
        // m_platform is null until setPlatform is called, and the exception then passes without a
        // message.
        reportCurrentException(m_platform);
    }
    return false;
}

void Application::reportCurrentException(Platform *platform)
{
    QString text;
    try {
        // Rethrowing the exception being handled is how its type is found, which is why this must
        // run inside a catch block: with no current exception, `throw;` ends the program.
        throw;
    } catch (const std::exception &e) {
        // The bytes of what() are read as UTF-8.
        text = QString::fromUtf8(e.what());
    } catch (...) {
        // Not a standard exception: shown like one with an empty message.
    }
    if (platform)
        platform->showMessage(Platform::MessageKind::Error, text);
}
