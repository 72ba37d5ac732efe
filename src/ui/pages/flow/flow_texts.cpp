// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pages/flow/flow_texts.h"

#include "ui/language.h"

#include <QLocale>

#include <algorithm>

using rs232::ByteFate;
using rs232::FlowControl;

QString FlowTexts::number(double value, int decimals)
{
    // The locale follows the app's current language, so the decimal separator changes with it;
    // fixed notation, never exponent form.
    return language::localeFor(language::currentLanguage()).toString(value, 'f', decimals);
}

QString FlowTexts::fate(ByteFate fate)
{
    switch (fate) {
    case ByteFate::Received:
        return tr("megérkezett");
    case ByteFate::Overrun:
        return tr("elveszett: túlfutás (overrun)");
    case ByteFate::Overflow:
        return tr("elveszett: a puffer megtelt");
    }
    // Reached only for a value outside the three fates: an empty string.
    return {};
}

QStringList FlowTexts::flowModes()
{
    return {tr("nincs"), tr("RTS/CTS, a meghajtó kezeli"), tr("RTS/CTS, hardveres (auto-RTS/CTS)"),
            tr("XON/XOFF")};
}

QStringList FlowTexts::receiveFifos()
{
    return {tr("1 (8250)"), tr("16 (16550)"), tr("64 (16750)")};
}

QString FlowTexts::failure(const std::string &reason)
{
    return tr("A futás nem indítható: %1").arg(QString::fromStdString(reason));
}

// The paragraph is assembled in a fixed order: totals, then the overrun cause and cures, then the
// overflow cause and cures by flow mode, then the no-loss note, stall time, throughput, interrupt
// counts and the flow-character warning. Each sentence is appended only when its condition holds.
QString FlowTexts::summary(const rs232::FlowRun &run, const rs232::FlowSummary &s)
{
    const rs232::FlowSettings &settings = run.settings;
    QStringList sentences;
    sentences << tr("%1 bájtot küldött az adó; megérkezett %2, túlfutás (overrun) miatt elveszett %3, a "
                    "program pufferének megtelése miatt %4.")
                     .arg(s.sent)
                     .arg(s.received)
                     .arg(s.overrun)
                     .arg(s.overflow);
    const QString rate = number(settings.rate, 0);
    if (s.overrun > 0) {
        // When the latency exceeded the budget, the count of bytes that still fit is the depth
        // minus the trigger. For example, a 16-byte FIFO triggered at 14 leaves 2 bytes of room,
        // and the next byte overruns.
        if (s.latencyOverBudget)
            sentences << tr("A megszakítás %1 µs késéssel jött; %2 bit/s mellett egy %3 bájtos FIFO %4-es "
                            "triggerszinttel %5 µs-ot enged meg: ennyi idő alatt érkezik a triggerszint után "
                            "még %6 bájt, és a következő már tele találja a FIFO-t.")
                             .arg(number(settings.latencyUs, 0), rate)
                             .arg(settings.rxFifo)
                             .arg(settings.trigger)
                             .arg(number(s.latencyBudgetUs, 0))
                             .arg(settings.rxFifo - settings.trigger);
        else
            sentences << tr("A FIFO megtelt, mielőtt a megszakításkezelő kiürítette volna.");
        // The cures are alternatives joined with "or". The latency bound is always offered; a
        // fitting trigger only when one exists (triggerThatFits > 0); a deeper FIFO only below 64;
        // hardware RTS/CTS only when it is not already chosen.
        QStringList cures;
        cures << tr("%1 µs-nál rövidebb megszakítási késleltetés").arg(number(s.latencyBudgetUs, 0));
        if (s.triggerThatFits > 0)
            cures << tr("%1-es triggerszint").arg(s.triggerThatFits);
        if (settings.rxFifo < 64)
            cures << tr("mélyebb FIFO");
        if (settings.flow != FlowControl::RtsCtsHardware)
            cures << tr("hardveres RTS/CTS, amely a triggerszintnél megállítja az adót");
        sentences << tr("Megmentette volna: %1.").arg(cures.join(tr(", vagy ")));
    }
    if (s.overflow > 0) {
        // Hardware RTS/CTS adds no overflow explanation here; only the other three modes word one.
        switch (settings.flow) {
        case FlowControl::None:
            sentences << tr("A program pufferébe (%1 bájt) több bájt jött, mint amennyit a program addig "
                            "kiolvasott, és nem volt folyamvezérlés, amely megállította volna az adót.")
                             .arg(settings.buffer);
            sentences << tr("Megmentette volna: RTS/CTS vagy XON/XOFF folyamvezérlés, nagyobb puffer, vagy "
                            "gyorsabban olvasó program.");
            break;
        case FlowControl::XonXoff:
            sentences
                << tr("Az XOFF-nak egy keretidő kell, hogy visszaérjen, és az adó csak az éppen küldött "
                      "bájt után áll meg: a felső vízjel fölé így még %1 bájt jött, de ott csak %2 "
                      "bájtnyi hely volt.")
                       .arg(s.mostAfterStop)
                       .arg(s.roomAboveHigh);
            // The suggested high watermark is the buffer minus the most bytes that came after the
            // stop, never below 1. For example, a 256-byte buffer with 20 late bytes gives 236; if
            // the late bytes reach the buffer size, the suggestion is 1.
            sentences << tr("Megmentette volna: legfeljebb %1 bájtos felső vízjel, vagy hardveres RTS/CTS.")
                             .arg(std::max(1, settings.buffer - s.mostAfterStop));
            break;
        case FlowControl::RtsCtsDriver:
            sentences
                << tr("Az RTS esése után még %1 bájt jött a felső vízjel fölé, ebből %2 az adó FIFO-jából, "
                      "amelyet a szoftver már nem tud visszatartani; ott csak %3 bájtnyi hely volt.")
                       .arg(s.mostAfterStop)
                       .arg(s.mostSkid)
                       .arg(s.roomAboveHigh);
            sentences << tr("Megmentette volna: legfeljebb %1 bájtos felső vízjel, 1 bájtos adó FIFO, vagy "
                            "hardveres RTS/CTS.")
                             .arg(std::max(1, settings.buffer - s.mostAfterStop));
            break;
        case FlowControl::RtsCtsHardware:
            break;
        }
    }
    // Only when neither kind of loss occurred.
    if (s.overrun == 0 && s.overflow == 0)
        sentences << tr("Egy bájt sem veszett el.");
    // The stall is worded as waiting for XON under XonXoff and as waiting on a low CTS in any
    // other mode.
    if (s.stalledUs > 0.0)
        sentences << (settings.flow == FlowControl::XonXoff
                          ? tr("Az adó összesen %1 µs-ot várt az XON-ra.")
                          : tr("Az adó összesen %1 µs-ot várt, amíg a CTS alacsony volt."))
                         .arg(number(s.stalledUs, 0));
    sentences << tr("Átvitel: %1 bájt/s (a vonal folyamatosan %2 bájt/s-ot visz át).")
                     .arg(number(s.throughput, 0), number(s.lineBytesPerSecond, 0));
    sentences << tr("Megszakítások: %1, ebből időtúllépés (4 karakteridő csend): %2.")
                     .arg(s.interrupts)
                     .arg(s.timeouts);
    // Appears only when some data bytes look like flow characters, in every flow mode.
    if (s.flowCharactersInData > 0)
        sentences
            << tr("Az adatban %1 bájt 0x11 vagy 0x13: egy meghajtó, amely ebben az irányban is figyeli az "
                  "XON/XOFF-ot, ezeket vezérlőkarakternek venné, és nem adná tovább. Bináris adathoz "
                  "az XON/XOFF nem való.")
                   .arg(s.flowCharactersInData);
    // The sentences form one paragraph, separated by single spaces.
    return sentences.join(QLatin1Char(' '));
}
