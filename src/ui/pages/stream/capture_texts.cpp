// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pages/stream/capture_texts.h"

#include "stream/line_quality.h"
#include "stream/receiver.h"
#include "ui/language.h"
#include "ui/texts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using rs232::capture::LoadProblem;

QString groupedNumber(double value, int decimals)
{
    // Numbers are written in fixed notation with the current language's locale, so the digit
    // grouping and the decimal sign follow the chosen language.
    return language::localeFor(language::currentLanguage()).toString(value, 'f', decimals);
}

// The first unit whose scale the value reaches is used. The Hz entry matches anything below 1 kHz,
// 0 and negative values included. 'g' with 9 significant digits drops trailing zeros, so 24000000
// gives "24 MHz" and 1500 gives "1.5 kHz" with the locale's decimal sign.
QString frequencyText(double hertz)
{
    const QLocale locale = language::localeFor(language::currentLanguage());
    const struct
    {
        double scale;
        const char *unit;
    } units[] = {{1e9, "GHz"}, {1e6, "MHz"}, {1e3, "kHz"}, {1.0, "Hz"}};
    for (const auto &u : units)
        if (hertz >= u.scale || u.scale == 1.0)
            return locale.toString(hertz / u.scale, 'g', 9) + QLatin1Char(' ') + QLatin1String(u.unit);
    return {};
}

QString sigrokMissingSentence()
{
    // This sentence is shared by the texts of builds that do not read sigrok formats. Each of them
    // puts it in through a %n placeholder.
    return QCoreApplication::translate(
        "CaptureTexts", "a sigrok munkameneteket (.sr) és a CSV-fájlokat a libsigrok könyvtár "
                        "olvassa, és a felvételt szintén az végzi, ennek pedig nincs Windowsra "
                        "fordított változata.");
}

QString captureOpenFilter()
{
    // The Qt file-dialog filter separates its entries with ";;". Builds that read sigrok formats
    // offer .sr, .vcd and .csv; the others offer only .vcd and all files.
    if (rs232::capture::readsSigrokFormats())
        return QCoreApplication::translate("CaptureTexts",
                                           "Logikai analizátor mérései (*.sr *.vcd *.csv);;sigrok munkamenet "
                                           "(*.sr);;Value Change Dump (*.vcd);;CSV (*.csv);;Minden fájl (*)");
    return QCoreApplication::translate("CaptureTexts", "Value Change Dump (*.vcd);;Minden fájl (*)");
}

QString captureOpenToolTip()
{
    // The tooltip follows the same build check as the filter. Builds without sigrok formats
    // explain why only VCD is offered.
    if (rs232::capture::readsSigrokFormats())
        return QCoreApplication::translate(
            "CaptureTexts",
            "Logikai analizátorral felvett soros jel (sigrok munkamenet .sr, VCD, CSV) beolvasása");
    return QCoreApplication::translate("CaptureTexts",
                                       "Logikai analizátorral felvett soros jel beolvasása VCD-fájlból. A "
                                       "program ezen változata csak VCD-t olvas: %1")
        .arg(sigrokMissingSentence());
}

QString recordToolTip()
{
    // A build without sigrok formats cannot record, so its tooltip gives only the reason.
    if (rs232::capture::readsSigrokFormats())
        return QCoreApplication::translate(
            "CaptureTexts",
            "Soros jel felvétele logikai analizátorral (libsigrok), majd megnyitása mérésként");
    return QCoreApplication::translate("CaptureTexts", "A program ezen változata nem vesz fel: %1")
        .arg(sigrokMissingSentence());
}

namespace {

// Whether a CSV file's header names a time column: the program reads CSV files whose columns are
// channels sampled at a fixed rate, not ones that give each row its own instant.
bool csvHasTimeColumn(const QString &path)
{
    // Only names ending in ".csv", in any case, are checked. A file that cannot be opened counts
    // as having no time column.
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // At most 50 lines of up to 4096 bytes each are read. Blank lines and lines starting with ';'
    // or '#', such as a "; Samplerate:" comment, are skipped.
    for (int n = 0; n < 50 && !file.atEnd(); ++n) {
        const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        // The decision rests on the first header line alone. Its first field is cut at a comma,
        // semicolon or tab, lower-cased and unquoted. So `"Time [s]",D0` gives "time [s]", which
        // is true, "t,ch1" is true, and "tx,rx" is false.
        QString first = line.section(QRegularExpression(QStringLiteral("[,;\t]")), 0, 0).trimmed().toLower();
        first.remove(QLatin1Char('"'));
        return first.startsWith(QStringLiteral("time")) || first.startsWith(QStringLiteral("idő")) ||
               first == QStringLiteral("t") || first.startsWith(QStringLiteral("t ")) ||
               first.startsWith(QStringLiteral("t[")) || first.startsWith(QStringLiteral("t("));
    }
    return false;
}

// What a damaged dump's reader found, in Hungarian: the reader's own words name the fault in English,
// and only their beginning is matched, so a reworded detail still gives the general sentence.
QString vcdFault(const QString &detail)
{
    // The reader's detail is matched against the entries' beginnings in table order, and the first
    // match wins. "the time stamps of the file go backwards" must stay above "the time stamp",
    // which is its prefix.
    const struct
    {
        const char *starts;
        const char *says;
    } faults[] = {
        {"the file ends before its declarations",
         QT_TRANSLATE_NOOP("CaptureTexts",
                           "a fájl a deklarációk vége előtt véget ér (nincs benne $enddefinitions)")},
        {"the file ends inside its",
         QT_TRANSLATE_NOOP("CaptureTexts", "a fájl egy deklaráció közepén véget ér")},
        {"the file ends in the middle of a value change",
         QT_TRANSLATE_NOOP("CaptureTexts", "a fájl egy jelváltás közepén véget ér")},
        {"the time scale", QT_TRANSLATE_NOOP("CaptureTexts", "az időegysége ($timescale) nem értelmezhető")},
        {"the file does not say its time unit",
         QT_TRANSLATE_NOOP("CaptureTexts", "nem adja meg az időegységét (nincs benne $timescale)")},
        {"a $var declaration",
         QT_TRANSLATE_NOOP("CaptureTexts",
                           "egy $var deklarációjából hiányzik a szélesség, a kód vagy a név")},
        {"the time stamps of the file go backwards",
         QT_TRANSLATE_NOOP("CaptureTexts", "az időbélyegei visszafelé haladnak")},
        {"the time stamp", QT_TRANSLATE_NOOP("CaptureTexts", "egy időbélyege nem egész szám")},
    };
    for (const auto &fault : faults)
        if (detail.startsWith(QLatin1String(fault.starts)))
            return QCoreApplication::translate("CaptureTexts", fault.says);
    // No match gives an empty string, and the caller then falls back to the general "damaged or
    // truncated" sentence.
    return {};
}

} // namespace

QString captureLoadMessage(const rs232::capture::LoadError &error, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const QString detail = fromCore(error.detail);
    // A CSV file that gives every row its instant fails in libsigrok's reader in one way or another;
    // whichever, what the program does not support is the time column.
    // A build without libsigrok reads no CSV file at all, which it says instead.
    if (error.problem != LoadProblem::Cancelled && error.problem != LoadProblem::Unreadable &&
        error.problem != LoadProblem::NotReadHere && csvHasTimeColumn(path))
        return QCoreApplication::translate(
                   "CaptureTexts",
                   "A(z) „%1” CSV-fájl első oszlopa az idő. A program csak olyan CSV-fájlt olvas, "
                   "amelynek oszlopai egy-egy csatorna állandó mintavételi frekvenciával vett "
                   "mintái (a frekvencia a fájl „; Samplerate:” megjegyzéséből vagy a "
                   "megnyitáskor megadva); időoszlopot nem.")
            .arg(name);
    QString text;
    switch (error.problem) {
    case LoadProblem::Unreadable: {
        // The cause is told by the file itself, not by the system's English words.
        const QFileInfo file(path);
        // The cause is found by asking the file system again: missing first, then not readable,
        // then the core's detail, and if that is empty a general "read error".
        const QString reason =
            !file.exists() ? QCoreApplication::translate("CaptureTexts", "nincs ilyen mappa vagy fájl")
            : !file.isReadable()
                ? QCoreApplication::translate("CaptureTexts", "nincs hozzá olvasási jogosultság")
            : detail.isEmpty() ? QCoreApplication::translate("CaptureTexts", "olvasási hiba")
                               : detail;
        text = QCoreApplication::translate("CaptureTexts", "A(z) „%1” nem olvasható: %2.").arg(name, reason);
    } break;
    case LoadProblem::Empty:
        text =
            QCoreApplication::translate("CaptureTexts", "A(z) „%1” üres fájl, nincs benne mérés.").arg(name);
        break;
    case LoadProblem::Folder:
        text = QCoreApplication::translate("CaptureTexts", "A(z) „%1” mappa, nem mérésfájl.").arg(name);
        break;
    case LoadProblem::TooLarge:
        text = QCoreApplication::translate("CaptureTexts",
                                           "A(z) „%1” túl nagy: a jelváltásai nem férnek el a memóriában.")
                   .arg(name);
        break;
    case LoadProblem::NotCapture:
        text = rs232::capture::readsSigrokFormats()
                   ? QCoreApplication::translate(
                         "CaptureTexts",
                         "A(z) „%1” nem logikai analizátoros mérés, vagy olyan formátumú, amelyet a program "
                         "nem ismer (sigrok munkamenet .sr, VCD, CSV).")
                         .arg(name)
                   : QCoreApplication::translate("CaptureTexts", "A(z) „%1” nem VCD-fájl, a program ezen "
                                                                 "változata pedig csak VCD-méréseket olvas.")
                         .arg(name);
        break;
    case LoadProblem::NotReadHere:
        text = QCoreApplication::translate("CaptureTexts",
                                           "A(z) „%1” %2, ezt a program ezen változata nem "
                                           "olvassa: %3 Mentse a mérést VCD-ként, azt megnyitja.")
                   .arg(name,
                        detail == QLatin1String("CSV")
                            ? QCoreApplication::translate("CaptureTexts", "CSV-fájl")
                            : QCoreApplication::translate("CaptureTexts", "sigrok munkamenet"),
                        sigrokMissingSentence());
        break;
    case LoadProblem::Damaged: {
        // A fault the table does not know still yields a message, only a less specific one.
        const QString fault = vcdFault(detail);
        text = fault.isEmpty() ? QCoreApplication::translate(
                                     "CaptureTexts", "A(z) „%1” sérült vagy csonka, nem olvasható végig.")
                                     .arg(name)
                               : QCoreApplication::translate("CaptureTexts", "A(z) „%1” nem olvasható: %2.")
                                     .arg(name, fault);
        break;
    }
    case LoadProblem::NoLogicChannel:
        text = QCoreApplication::translate("CaptureTexts", "A(z) „%1” mérésben nincs logikai csatorna.")
                   .arg(name);
        break;
    case LoadProblem::NoSuchChannel:
        text = QCoreApplication::translate("CaptureTexts", "A(z) „%1” mérésben nincs „%2” nevű csatorna.")
                   .arg(name, detail);
        break;
    case LoadProblem::TooManyChannels:
        text = QCoreApplication::translate(
                   "CaptureTexts",
                   "A(z) „%1” mérésnek 64-nél több logikai csatornája van, a program legfeljebb 64-et "
                   "olvas.")
                   .arg(name);
        break;
    case LoadProblem::NoSampleRate:
        text = QCoreApplication::translate(
                   "CaptureTexts",
                   "A(z) „%1” nem adja meg a mintavételi frekvenciát (0 Hz), így a jelváltások ideje "
                   "nem számolható ki.")
                   .arg(name);
        break;
    case LoadProblem::NoSamples:
        text = QCoreApplication::translate("CaptureTexts", "A(z) „%1” mérésben nincs egyetlen minta sem.")
                   .arg(name);
        break;
    case LoadProblem::NoEdges:
        // An empty detail means no channel changed level. Otherwise the detail names the one
        // channel that did not.
        text = detail.isEmpty()
                   ? QCoreApplication::translate(
                         "CaptureTexts",
                         "A(z) „%1” mérés egyik csatornája sem vált szintet: nincs benne soros jel.")
                         .arg(name)
                   : QCoreApplication::translate(
                         "CaptureTexts",
                         "A(z) „%1” mérés „%2” csatornája egyszer sem vált szintet: nincs rajta soros "
                         "jel.")
                         .arg(name, detail);
        break;
    case LoadProblem::Cancelled:
        text = QCoreApplication::translate("CaptureTexts", "A(z) „%1” beolvasása megszakadt.").arg(name);
        break;
    case LoadProblem::TooLong:
        text = QCoreApplication::translate(
                   "CaptureTexts", "A(z) „%1” mérés %2 s hosszú, ez több a %3 s-nál (kb. 116 napnál), "
                                   "amelyet a program vevői pontosan időzíteni tudnak.")
                   .arg(name,
                        language::localeFor(language::currentLanguage()).toString(error.span / 1e6, 'g', 6),
                        language::localeFor(language::currentLanguage())
                            .toString(rs232::kMaxLineSpan / 1e6, 'f', 0));
        break;
    // A library failure and the None value both get the plain "cannot be opened" sentence.
    case LoadProblem::LibraryFailed:
    case LoadProblem::None:
        text = QCoreApplication::translate("CaptureTexts", "A(z) „%1” nem nyitható meg.").arg(name);
        break;
    }
    // libsigrok's own words stay in rs232line's English output; the window says it all in Hungarian.
    return text;
}

QString measurementHeading(const QString &path, const rs232::capture::Capture &capture,
                           const std::optional<rs232::RateEstimate> &estimate, rs232::Problem rateProblem,
                           double receiverRate)
{
    // at() throws if the capture's channel index is out of range. The first line names the file,
    // the format and the channel read.
    QString text = QCoreApplication::translate("CaptureTexts", "Mérés: „%1” (%2), csatorna: %3")
                       .arg(QFileInfo(path).fileName(), fromCore(capture.format),
                            fromCore(capture.channels.at(capture.channel).name));
    // The sample count and the sampling rate are added only for a positive rate. The length is
    // always given, in µs with three decimals.
    if (capture.sampleRate > 0.0)
        text +=
            QCoreApplication::translate("CaptureTexts", ", %1 minta, %2 mintavétel")
                .arg(groupedNumber(static_cast<double>(capture.samples)), frequencyText(capture.sampleRate));
    text += QCoreApplication::translate("CaptureTexts", ", hossza %1 µs.")
                .arg(groupedNumber(capture.duration, 3));
    text += QLatin1Char('\n');
    // With an estimate, the measured rate is given, then the nearest standard rate or the note
    // that none lies within 2 %. Without one, the reason comes from rateProblem. Any problem other
    // than the two named ones gets the "not a whole multiple of a bit time" sentence.
    if (estimate) {
        text += QCoreApplication::translate("CaptureTexts", "Az impulzusszélességekből mért sebesség: %1 bps")
                    .arg(groupedNumber(estimate->measured));
        text +=
            estimate->standard
                ? QCoreApplication::translate("CaptureTexts", ", a legközelebbi szabványos sebesség %1 bps.")
                      .arg(groupedNumber(*estimate->standard))
                : QCoreApplication::translate("CaptureTexts", ", 2 %-on belül nincs szabványos sebesség.");
    } else if (rateProblem == rs232::Problem::TooFewEdges) {
        text +=
            QCoreApplication::translate(
                "CaptureTexts", "A sebesség nem állapítható meg: a jelnek csak %1 éle van, legalább %2 kell.")
                .arg(capture.line.edges.size())
                .arg(rs232::kMinRateEdges);
    } else if (rateProblem == rs232::Problem::MeasuredRateOutOfRange) {
        text +=
            QCoreApplication::translate(
                "CaptureTexts", "A sebesség nem állapítható meg: az impulzusokból mért sebesség kívül esik a "
                                "%1 … %2 bps tartományon.")
                .arg(groupedNumber(rs232::kMinRate), groupedNumber(rs232::kMaxRate));
    } else {
        text += QCoreApplication::translate(
            "CaptureTexts", "A sebesség nem állapítható meg: az impulzusok szélessége nem egy bitidő egész "
                            "számú többszöröse.");
    }
    // The receiver's own rate is always stated, since it may differ from the measured one. The
    // polarity sentence follows only when it is not empty.
    text += QCoreApplication::translate("CaptureTexts", " A vevő %1 bps-sel olvas.")
                .arg(groupedNumber(receiverRate));
    const QString polarity = polaritySentence(capture);
    if (!polarity.isEmpty())
        text += QLatin1Char(' ') + polarity;
    return text;
}

namespace {

// A time on the line in the unit a person reads it in.
QString spanText(double us)
{
    // The unit is chosen by size: 2500000 µs gives "2.50 s", 1500 gives "1.50 ms" and 999.94 gives
    // "999.9 µs".
    if (us >= 1e6)
        return QCoreApplication::translate("CaptureTexts", "%1 s").arg(groupedNumber(us / 1e6, 2));
    if (us >= 1e3)
        return QCoreApplication::translate("CaptureTexts", "%1 ms").arg(groupedNumber(us / 1e3, 2));
    return QCoreApplication::translate("CaptureTexts", "%1 µs").arg(groupedNumber(us, 1));
}

} // namespace

QString lineQualitySentences(const rs232::capture::Capture &capture,
                             const std::optional<rs232::RateEstimate> &estimate,
                             const rs232::Reception &reception)
{
    // Without a rate estimate there is no bit time to judge against, so nothing is said.
    if (!estimate)
        return {};
    QString text;
    for (const rs232::OtherStretch &stretch : estimate->others) {
        const QString span = spanText(stretch.from) + QStringLiteral(" – ") + spanText(stretch.to);
        // Each other stretch is described by the first fact it has: a square-wave frequency, then
        // a rate, and otherwise only its edge count.
        if (stretch.squareWaveHz > 0.0)
            text += QCoreApplication::translate(
                        "CaptureTexts", " %1: %2-es négyszögjel, nem keretek; a sebességet nem ez adja.")
                        .arg(span, frequencyText(stretch.squareWaveHz));
        else if (stretch.rate > 0.0)
            text += QCoreApplication::translate(
                        "CaptureTexts", " %1: kb. %2 bps sebességű jel, nem keretek; a sebességet nem ez "
                                        "adja.")
                        .arg(span, groupedNumber(stretch.rate));
        else
            text += QCoreApplication::translate(
                        "CaptureTexts", " %1: %2 él, amely nem követ bitidőt; a sebességet nem ez adja.")
                        .arg(span, groupedNumber(static_cast<double>(stretch.edges)));
    }
    // The first breaks by their spans, the rest counted: a LIN bus sends one before every frame.
    constexpr std::size_t kNamedBreaks = 3;
    // Only the first three breaks are named. With five breaks, three are listed and the sentence
    // says two more follow.
    for (std::size_t i = 0; i < std::min(kNamedBreaks, estimate->breaks.size()); ++i) {
        const rs232::LineBreak &brk = estimate->breaks[i];
        text += QCoreApplication::translate("CaptureTexts", " %1: szakadás (%2 bitidőnyi 0).")
                    .arg(spanText(brk.from) + QStringLiteral(" – ") + spanText(brk.to),
                         groupedNumber(std::round(brk.bits)));
    }
    if (estimate->breaks.size() > kNamedBreaks)
        text += QCoreApplication::translate("CaptureTexts", " További %1 szakadás a vonalon.")
                    .arg(groupedNumber(static_cast<double>(estimate->breaks.size() - kNamedBreaks)));
    if (estimate->fewEdges)
        text += QCoreApplication::translate("CaptureTexts",
                                            " A sebesség csak %1 élközből mérhető: a legközelebbi szabványos "
                                            "sebességgel olvas.")
                    .arg(estimate->intervals);

    text += lineQualitySentences(capture.line, estimate->bitTime, estimate->grid, reception);
    // Every sentence begins with a space. The result is trimmed and put after a newline so it
    // starts a line of its own, while empty text stays empty with no newline.
    return text.isEmpty() ? text : QLatin1Char('\n') + text.trimmed();
}

QString lineQualitySentences(const rs232::Line &line, double bitTime, double grid,
                             const rs232::Reception &reception)
{
    QString text;
    // The first frames tell the quality; a long line is not measured whole on every change.
    rs232::Line head = line;
    constexpr std::size_t kQualityEdges = 1 << 16;
    if (head.edges.size() > kQualityEdges) {
        head.end = head.edges[kQualityEdges];
        head.edges.resize(kQualityEdges);
    }
    const std::optional<rs232::LineQuality> quality =
        rs232::measureLineQuality(head, bitTime, reception.settings.framing, grid);
    if (quality) {
        // The distortion is taken as a percentage of the bit time. Below ±1 % it is called
        // negligible. When positive, the 0 pulses are the longer ones, and up to 12 % it is worded
        // as mild, above that as strong. When negative, both numbers are negated so the sentence
        // shows positive values.
        const double share = quality->distortionShare() * 100.0;
        if (std::abs(share) < 1.0)
            text += QCoreApplication::translate("CaptureTexts",
                                                " Impulzustorzítás nem számottevő (a bitidő %1 %-a).")
                        .arg(groupedNumber(share, 1));
        else if (share > 0.0)
            text += QCoreApplication::translate(
                        "CaptureTexts", " Impulzustorzítás: a 0 impulzusok %1 µs-mal (a bitidő %2 %-ával) "
                                        "hosszabbak, az 1 impulzusok ugyanennyivel rövidebbek az egész "
                                        "bitidőnél; ")
                        .arg(groupedNumber(quality->distortion, 2), groupedNumber(share, 1)) +
                    (share <= 12.0
                         ? QCoreApplication::translate("CaptureTexts",
                                                       "ez optocsatolós bemenetre (pl. MIDI) vagy lassú "
                                                       "vonalmeghajtóra jellemző.")
                         : QCoreApplication::translate("CaptureTexts",
                                                       "ez erős torzítás, mint egy RC-szűrő vagy hosszú "
                                                       "kábel után."));
        else
            text += QCoreApplication::translate(
                        "CaptureTexts", " Impulzustorzítás: a 0 impulzusok %1 µs-mal (a bitidő %2 %-ával) "
                                        "rövidebbek, az 1 impulzusok ugyanennyivel hosszabbak az egész "
                                        "bitidőnél.")
                        .arg(groupedNumber(-quality->distortion, 2), groupedNumber(-share, 1));
        // The edges' distance from the frames' bit grid is always given when the quality could be
        // measured: its peak, its share of the bit time and its RMS.
        text +=
            QCoreApplication::translate("CaptureTexts",
                                        " Az élek legfeljebb ±%1 µs-ra (a bitidő %2 %-ára) esnek a keretek "
                                        "bitrácsától (szórásuk %3 µs).")
                .arg(groupedNumber(quality->jitterPeak, 3), groupedNumber(quality->jitterShare() * 100.0, 1),
                     groupedNumber(quality->jitterRms, 3));
        // Tens of thousands of grid steps a bit are a file's time unit, not an analyser's sampling.
        if (quality->samplesPerBit > 0.0 && quality->samplesPerBit < 20000.0)
            text += QCoreApplication::translate("CaptureTexts", " Bitenként %1 minta.")
                        .arg(groupedNumber(quality->samplesPerBit, 1));
    }
    // The sampling margin is taken over the whole line, not the cut copy, with 20000 passed to
    // worstSampleMargin. Its verdict picks one of three meanings.
    if (const std::optional<double> margin = rs232::worstSampleMargin(line, reception, 20000)) {
        QString meaning;
        switch (rs232::marginVerdict(*margin)) {
        case rs232::MarginVerdict::Ample:
            meaning = QCoreApplication::translate(
                "CaptureTexts", "a vevő a bitek közepén olvas, és néhány százalék órajel-eltérésre "
                                "is marad tartalék.");
            break;
        case rs232::MarginVerdict::Enough:
            meaning = QCoreApplication::translate("CaptureTexts",
                                                  "a vevő minden bitet jól olvas, de kevés tartalék marad.");
            break;
        case rs232::MarginVerdict::Straddles:
            meaning = QCoreApplication::translate("CaptureTexts",
                                                  "a túlmintavételező vevő szavazatai egy él két oldalára is "
                                                  "eshetnek.");
            break;
        }
        text += QCoreApplication::translate(
                    "CaptureTexts", " A vevő mintavételi pontjai legalább %1 bitidőre esnek a legközelebbi "
                                    "éltől: %2")
                    .arg(groupedNumber(*margin, 2), meaning);
    }
    return text;
}

QString polaritySentence(const rs232::capture::Capture &capture)
{
    using rs232::PolarityEvidence;
    const rs232::LinePolarity &polarity = capture.channels.at(capture.channel).polarity;
    // capture.inverted says how the line is read, and polarity.inverted says what the line's
    // levels showed. When both hold, the sentence explains the detection. When only one holds, it
    // says the reading was set by hand against it. When neither holds, it returns empty and the
    // heading adds nothing.
    if (capture.inverted && polarity.inverted) {
        const QString why =
            polarity.evidence == PolarityEvidence::IdleStretches
                ? QCoreApplication::translate("CaptureTexts", "a hosszú szünetei 0 szinten vannak")
                : QCoreApplication::translate("CaptureTexts", "az eleje és a vége 0 szinten van");
        return QCoreApplication::translate(
                   "CaptureTexts",
                   "A vonal 0 szinten nyugszik (%1), ahogy az RS232 oldalon, egy vonalmeghajtó után mérve "
                   "látszik: a vevő invertálva olvassa.")
            .arg(why);
    }
    if (capture.inverted)
        return QCoreApplication::translate("CaptureTexts",
                                           "A vonal 1 szinten nyugszik, de kézzel invertálva olvasva.");
    if (polarity.inverted)
        return QCoreApplication::translate(
            "CaptureTexts", "A vonal 0 szinten nyugszik, de kézzel invertálás nélkül olvasva.");
    return {};
}

QString framingEvidenceText(const rs232::FramingDetection &found)
{
    const rs232::Framing &framing = found.framing;
    // Every '.' in the framing's text is replaced with the current locale's decimal sign.
    const auto name = [](const rs232::Framing &f) {
        return fromCore(rs232::framingText(f))
            .replace(QLatin1Char('.'), language::localeFor(language::currentLanguage()).decimalPoint());
    };
    // An assumed framing gets only the frame count. Parity, stop-bit and edge details are left
    // out.
    if (found.assumed)
        return QCoreApplication::translate(
                   "CaptureTexts", "Feltételezett keretformátum %1: %2 keret túl kevés a felismeréshez.")
            .arg(name(framing), groupedNumber(double(found.frames)));
    QString text = QCoreApplication::translate("CaptureTexts", "Felismert keretformátum %1: %2 keret")
                       .arg(name(framing), groupedNumber(double(found.frames)));
    // For even or odd parity, the count of frames with a parity error is given. If the same frames
    // also read as a framing without parity, that reading is named with the bit that would be
    // parity.
    if (framing.parity == rs232::ParityMode::Even || framing.parity == rs232::ParityMode::Odd) {
        text += found.parityErrors == 0
                    ? QCoreApplication::translate("CaptureTexts", ", a paritás mindegyikben helyes")
                    : QCoreApplication::translate("CaptureTexts",
                                                  ", a paritás %1 kivételével mindegyikben helyes")
                          .arg(groupedNumber(double(found.parityErrors)));
        if (found.withoutParity)
            text += QCoreApplication::translate("CaptureTexts", "; %1-ként olvasva a %2. bit lenne a paritás")
                        .arg(name(*found.withoutParity))
                        .arg(framing.dataBits);
    } else if (found.constantLastBit && found.withParity) {
        text +=
            QCoreApplication::translate("CaptureTexts", "; a %1. bit mindig %2: adat, nem %3 paritás (%4)")
                .arg(framing.dataBits - 1)
                .arg(*found.constantLastBit)
                .arg(*found.constantLastBit ? QCoreApplication::translate("CaptureTexts", "1 értékű")
                                            : QCoreApplication::translate("CaptureTexts", "0 értékű"),
                     name(*found.withParity));
    } else if (found.framingErrors == 0) {
        text += QCoreApplication::translate("CaptureTexts", ", kerethiba nélkül");
    }
    // Framing errors are added whichever branch ran above, since the chosen framing is the one
    // with the fewest.
    if (found.framingErrors > 0)
        text += QCoreApplication::translate(
                    "CaptureTexts", "; %1 kerethiba (egyik formátum sem olvas minden keretet hibátlanul, "
                                    "ez a legtöbbet)")
                    .arg(groupedNumber(double(found.framingErrors)));
    // For two or one and a half stop bits, the sentence gives how many frames were followed
    // directly by another (backToBack) out of the followed count.
    if (framing.stop == rs232::StopBits::Two || framing.stop == rs232::StopBits::OneAndHalf)
        text += QCoreApplication::translate("CaptureTexts",
                                            "; %1 mindegyikben, %2 keretből %3 közvetlenül utána következik")
                    .arg(framing.stop == rs232::StopBits::Two
                             ? QCoreApplication::translate("CaptureTexts", "második stop bit")
                             : QCoreApplication::translate("CaptureTexts", "fél stop bittel több"),
                         groupedNumber(double(found.followed)), groupedNumber(double(found.backToBack)));
    // When only part of the line was examined, the sentence says how many edges the result rests
    // on.
    if (!found.wholeLine)
        text += QCoreApplication::translate("CaptureTexts", " (az első %1 él alapján)")
                    .arg(groupedNumber(double(found.edgesExamined)));
    return text + QLatin1Char('.');
}

QString framingNotFoundText(rs232::Problem problem)
{
    // Only running out of memory gets its own sentence. Every other problem returns the same
    // advice, which also names a wrong receiver rate.
    if (problem == rs232::Problem::OutOfMemory)
        return QCoreApplication::translate("CaptureTexts",
                                           "A keretformátum felismerése nem fér el a memóriában.");
    // Every other reason (no frames, too few, framing errors with every framing) comes down to the same
    // advice.
    return QCoreApplication::translate(
        "CaptureTexts",
        "A keretformátum nem ismerhető fel: egyik formátum (5–9 adatbit, paritás nélkül vagy "
        "paritással, 1, 1,5 vagy 2 stop bit) sem olvassa a vonalat kerethiba nélkül, vagy kevés "
        "keret van rajta. A vevő sebessége is lehet rossz.");
}
