// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/task_words.h"

#include "core/byte_codes.h"

#include <cstdio>
#include <initializer_list>

namespace rs232::lesson {

namespace {

// Any language other than English gets the Hungarian text.
const char *say(Language language, const char *english, const char *hungarian)
{
    return language == Language::English ? english : hungarian;
}

// The pattern with %1, %2, ... replaced by the arguments.
std::string fill(std::string_view pattern, std::initializer_list<std::string> args)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only %1 to %9 are placeholders. A % followed by anything else is copied unchanged, which
        // keeps the "%." in the tolerance message. A placeholder may appear more than once in a
        // pattern.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A placeholder with no matching argument is dropped from the output.
            if (index < args.size())
                out += *(args.begin() + index);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// Always exactly `bits` digits, most significant first; higher bits of value are left out. For
// example, binary(0x41, 8) gives "01000001".
std::string binary(unsigned value, int bits)
{
    std::string text;
    for (int i = bits - 1; i >= 0; --i)
        text += ((value >> i) & 1u) ? '1' : '0';
    return text;
}

// Counts the set bits; for example, 0x41 has 2.
int ones(unsigned value)
{
    int count = 0;
    for (; value; value >>= 1)
        count += static_cast<int>(value & 1u);
    return count;
}

// "'A'" for a byte with a glyph of its own in Windows-1250, empty otherwise.
std::string characterOf(unsigned value, const Framing &framing)
{
    // No character is shown for words wider than 8 bits, values above 0xFF, bytes that ControlName
    // names, or the space 0x20.
    if (framing.dataBits > 8 || value > 0xFF || !ControlName(static_cast<std::uint8_t>(value)).empty() ||
        value == 0x20)
        return {};
    // The byte is read as a Windows-1250 code point and written out in UTF-8 inside single quotes.
    return "'" + Utf8Of(Windows1250CodePoint(static_cast<std::uint8_t>(value))) + "'";
}

std::string parityName(ParityMode parity, Language language)
{
    switch (parity) {
    case ParityMode::Even:
        return say(language, "even", "páros");
    case ParityMode::Odd:
        return say(language, "odd", "páratlan");
    case ParityMode::Fixed1:
        return say(language, "mark (always 1)", "mark (mindig 1)");
    case ParityMode::Fixed0:
        return say(language, "space (always 0)", "space (mindig 0)");
    // None yields "no", so a pattern like "%3 parity" reads "no parity".
    case ParityMode::None:
        break;
    }
    return say(language, "no", "nincs");
}

std::string receiverWords(ReceiverKind kind, Language language)
{
    switch (kind) {
    case ReceiverKind::Ideal:
        return say(language, "an ideal (mid-bit sampling)", "ideális (bitközépen mintavételező)");
    case ReceiverKind::Oversample16:
        return say(language, "a 16x oversampling", "16-szoros túlmintavételező");
    case ReceiverKind::Oversample8:
        // Oversample8, and any value outside the cases, falls through to the 8x wording. The
        // English texts carry their article, because the question says "Does %5 receiver".
        break;
    }
    return say(language, "an 8x oversampling", "8-szoros túlmintavételező");
}

std::string errorWords(LineError error, Language language)
{
    switch (error) {
    case LineError::None:
        return say(language, "none", "nincs");
    case LineError::Framing:
        return say(language, "framing", "keretezési");
    case LineError::Parity:
        return say(language, "parity", "paritás");
    case LineError::Break:
        break;
    }
    // Break gives the same word in both languages, matching the Hungarian question's "vagy break".
    return "break";
}

std::string stopWords(const Framing &framing, Language language)
{
    switch (framing.stop) {
    case StopBits::One:
        return say(language, "1 stop bit", "1 stop bit");
    case StopBits::OneAndHalf:
        return say(language, "1.5 stop bits", "1,5 stop bit");
    case StopBits::Two:
        break;
    }
    return say(language, "2 stop bits", "2 stop bit");
}

std::string hexWords(unsigned value, const Framing &framing)
{
    return byteHex(value, framing) + "h";
}

// "41h = 65 = 'A'" for a byte.
std::string byteWords(unsigned value, const Framing &framing)
{
    std::string text = hexWords(value, framing) + " = " + std::to_string(value);
    const std::string character = characterOf(value, framing);
    if (!character.empty())
        text += " = " + character;
    return text;
}

// The data bits in the order they travel on the line, lowest first; for example, 0x41 with 8 data
// bits gives "10000010".
std::string dataBitsLsbFirst(unsigned value, const Framing &framing)
{
    std::string text;
    for (int i = 0; i < framing.dataBits; ++i)
        text += ((value >> i) & 1u) ? '1' : '0';
    return text;
}

// The sentence starts with a space so that it can be appended to the end of another sentence; the
// Parity solution strips that space. It is empty without parity.
std::string paritySentence(unsigned value, const Framing &framing, Language language)
{
    if (framing.parity == ParityMode::None)
        return {};
    const unsigned bit = parityBitOf(value, framing);
    switch (framing.parity) {
    case ParityMode::Even:
    case ParityMode::Odd:
        return fill(say(language, " The data bits hold %1 ones, so the %2 parity bit is %3.",
                        " Az adatbitekben %1 darab 1-es van, ezért a(z) %2 paritásbit %3."),
                    {std::to_string(ones(value)), parityName(framing.parity, language), std::to_string(bit)});
    // The fixed modes ignore the data, so their sentence gives no count of ones.
    default:
        return fill(say(language, " The %1 parity bit is %2 whatever the data.",
                        " A(z) %1 paritásbit az adattól függetlenül %2."),
                    {parityName(framing.parity, language), std::to_string(bit)});
    }
}

// For example, 8E1 gives "1 start + 8 data + 1 parity + 1 stop = 11 bits". With 1.5 stop bits the
// total is printed with one decimal, so the half bit is kept.
std::string framingLength(const Framing &framing, Language language)
{
    const std::string stop = framing.stop == StopBits::OneAndHalf
                                 ? say(language, "1.5", "1,5")
                                 : std::to_string(framing.stop == StopBits::Two ? 2 : 1);
    const int parity = framing.parity == ParityMode::None ? 0 : 1;
    return fill(say(language, "1 start + %1 data + %2 parity + %3 stop = %4 bits",
                    "1 start + %1 adat + %2 paritás + %3 stop = %4 bit"),
                {std::to_string(framing.dataBits), std::to_string(parity), stop,
                 decimal(framing.length(), framing.stop == StopBits::OneAndHalf ? 1 : 0, language)});
}

} // namespace

// Fixed-point text rounded to `decimals` places; Hungarian swaps the decimal point for a comma.
// For example, 104.1666 with 2 decimals gives "104.17", or "104,17" in Hungarian.
std::string decimal(double value, int decimals, Language language)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    if (language == Language::Hungarian)
        for (char &c : out)
            if (c == '.')
                c = ',';
    return out;
}

std::string kindTitle(TaskKind kind, Language language)
{
    switch (kind) {
    case TaskKind::ReadByte:
        return say(language, "Read the byte", "Olvasd ki a bájtot");
    case TaskKind::FrameOfByte:
        return say(language, "Write the frame", "Írd fel a keretet");
    case TaskKind::Parity:
        return say(language, "Parity bit", "Paritásbit");
    case TaskKind::Timing:
        return say(language, "Timing", "Időzítés");
    case TaskKind::Error:
        return say(language, "Receiver error", "Vevőhiba");
    case TaskKind::Range:
        return say(language, "Receiver rate", "Vevő sebessége");
    case TaskKind::Framing:
        break;
    }
    return say(language, "Framing of a line", "A vonal keretformátuma");
}

// The ReadByte, Error, Range and Framing questions show the line's bits in task.bits, in the order
// they were sent. Framing is handled after the switch, which also catches any value outside the
// cases.
std::string questionText(const Task &task, Language language)
{
    const std::string rate = std::to_string(task.rate);
    const std::string format = framingText(task.framing);
    switch (task.kind) {
    case TaskKind::ReadByte:
        return fill(
            say(language,
                "This frame was sent at %1 bit/s in %2 framing; its bits from the start bit: %3. Which "
                "byte does it carry? Give it in hexadecimal, in decimal or as a character.",
                "Ezt a keretet %1 bit/s sebességgel, %2 keretformátumban küldték; bitjei a start bittől: "
                "%3. Melyik bájtot hordozza? Add meg hexadecimálisan, decimálisan vagy karakterként."),
            {rate, format, task.bits});
    case TaskKind::FrameOfByte:
        return fill(
            say(language,
                "Write the frame of the byte %1 in %2 framing: its bits from the start bit to the last "
                "stop bit, as 0 and 1.",
                "Írd fel a(z) %1 bájt keretét %2 keretformátumban: a biteit a start bittől az utolsó "
                "stop bitig, 0 és 1 jegyekkel."),
            {byteWords(task.value, task.framing), format});
    case TaskKind::Parity:
        return fill(say(language, "What is the parity bit of the byte %1 (%2 in binary) with %3 parity (%4)?",
                        "Mennyi a(z) %1 bájt (kettes számrendszerben %2) paritásbitje %3 paritással (%4)?"),
                    {hexWords(task.value, task.framing), binary(task.value, task.framing.dataBits),
                     parityName(task.framing.parity, language), format});
    case TaskKind::Timing:
        return fill(
            say(language,
                "A line runs at %1 bit/s in %2 framing. Give the bit time (µs), the time of one frame "
                "(µs) and the bytes per second when the frames follow each other without a gap.",
                "Egy vonal %1 bit/s sebességgel, %2 keretformátumban működik. Add meg a bitidőt (µs), "
                "egy keret idejét (µs) és a másodpercenkénti bájtok számát, ha a keretek szünet nélkül "
                "követik egymást."),
            {rate, format});
    case TaskKind::Error:
        return fill(
            say(language,
                "A receiver set to %1 bit/s and %2 reads this frame; its bits from the start bit: %3. "
                "Which error does it report: none, framing, parity or break?",
                "Egy %1 bit/s sebességre és %2 keretformátumra állított vevő ezt a keretet olvassa; "
                "bitjei a start bittől: %3. Milyen hibát jelez: nincs, keretezési, paritás vagy break?"),
            {rate, format, task.bits});
    case TaskKind::Range:
        return fill(
            say(language,
                "A transmitter sends the byte %1 at %2 bit/s in %3 framing (bits from the start bit: "
                "%4). Does %5 receiver set to %6 bit/s read it right? Answer yes or no.",
                "Egy adó a(z) %1 bájtot %2 bit/s sebességgel, %3 keretformátumban küldi (bitjei a start "
                "bittől: %4). Helyesen olvassa-e egy %6 bit/s sebességre állított %5 vevő? Válaszolj "
                "igennel vagy nemmel."),
            {hexWords(task.value, task.framing), rate, format, task.bits,
             receiverWords(task.receiver, language), std::to_string(task.rxRate)});
    case TaskKind::Framing:
        break;
    }
    // The number of frames on the line is the number of entries in task.values.
    return fill(
        say(language,
            "This line carries %1 frames back to back at %2 bit/s; its bits from the first start bit: %3. "
            "What is its framing? Write it like 8N1 or 7E1.",
            "Ezen a vonalon %1 keret követi egymást szünet nélkül, %2 bit/s sebességgel; bitjei az első "
            "start bittől: %3. Mi a keretformátuma? Írd fel 8N1 vagy 7E1 alakban."),
        {std::to_string(task.values.size()), rate, task.bits});
}

// The text shown as the right answer in verdicts and exports. The Timing answer gives the three
// figures with two decimals, separated by semicolons, in the order the question asks for them.
std::string answerWords(const Task &task, Language language)
{
    switch (task.kind) {
    case TaskKind::ReadByte:
        return byteWords(task.value, task.framing);
    case TaskKind::FrameOfByte:
        return frameBits(task.value, task.framing);
    case TaskKind::Parity:
        return std::to_string(parityBitOf(task.value, task.framing));
    case TaskKind::Timing:
        return fill(say(language, "%1 µs; %2 µs; %3 bytes/s", "%1 µs; %2 µs; %3 bájt/s"),
                    {decimal(task.timing.bitTimeUs, 2, language),
                     decimal(task.timing.frameTimeUs, 2, language),
                     decimal(task.timing.bytesPerSecond, 2, language)});
    case TaskKind::Error:
        return errorWords(task.error, language);
    case TaskKind::Range:
        return task.readsRight ? say(language, "yes", "igen") : say(language, "no", "nem");
    case TaskKind::Framing:
        break;
    }
    return framingText(task.framing);
}

std::string solutionText(const Task &task, Language language)
{
    const Framing &framing = task.framing;
    // The data bit count as text, which several solutions below reuse.
    const std::string d = std::to_string(framing.dataBits);
    switch (task.kind) {
    case TaskKind::ReadByte:
        // For 0x41 in 8N1 this gives the data bits "10000010", the binary "01000001" and "41h = 65
        // = 'A'", with no parity sentence.
        return fill(
            say(language,
                "After the start bit (0) come the %1 data bits, least significant first: %2. Read from "
                "the last to the first they give %3 in binary, that is %4.%5",
                "A start bit (0) után jön a(z) %1 adatbit, a legkisebb helyiértékű elöl: %2. Az utolsótól "
                "az elsőig olvasva kettes számrendszerben %3, azaz %4.%5"),
            {d, dataBitsLsbFirst(task.value, framing), binary(task.value, framing.dataBits),
             byteWords(task.value, framing), paritySentence(task.value, framing, language)});
    case TaskKind::FrameOfByte:
        // The parity piece (%4) either is empty or starts with a space and ends with a comma, so
        // the list reads "...: 10000010, the parity bit 0, then ...".
        return fill(say(language,
                        "%1 is %2 in binary. The frame: the start bit 0, the data bits from the least "
                        "significant: %3,%4 then %5 of 1: %6.",
                        "%1 kettes számrendszerben %2. A keret: a 0 start bit, az adatbitek a legkisebb "
                        "helyiértékűtől: %3,%4 majd %5 1-es értékkel: %6."),
                    {hexWords(task.value, framing), binary(task.value, framing.dataBits),
                     dataBitsLsbFirst(task.value, framing),
                     framing.parity == ParityMode::None
                         ? std::string()
                         : fill(say(language, " the parity bit %1,", " a(z) %1 paritásbit,"),
                                {std::to_string(parityBitOf(task.value, framing))}),
                     stopWords(framing, language), frameBits(task.value, framing)});
    case TaskKind::Parity: {
        if (framing.parity == ParityMode::Fixed0 || framing.parity == ParityMode::Fixed1)
            return paritySentence(task.value, framing, language).substr(1);
        // From here on the parity is even or odd. %4 says whether the total count of ones is even
        // or odd: even for Even and odd otherwise.
        const int n = ones(task.value);
        const unsigned bit = parityBitOf(task.value, framing);
        return fill(say(language,
                        "%1 has %2 one bits. With %3 parity the ones of the data and the parity bit together "
                        "are %4 in number, so the parity bit is %5.",
                        "%1 %2 darab 1-es bitet tartalmaz. %3 paritásnál az adat és a paritásbit 1-eseinek "
                        "száma együtt %4, ezért a paritásbit %5."),
                    {binary(task.value, framing.dataBits), std::to_string(n),
                     parityName(framing.parity, language),
                     framing.parity == ParityMode::Even ? say(language, "even", "páros")
                                                        : say(language, "odd", "páratlan"),
                     std::to_string(bit)});
    }
    case TaskKind::Timing:
        // %1 and %2 appear twice in the pattern; fill substitutes every occurrence. The frame
        // length in bits is printed with one decimal only when there are 1.5 stop bits.
        return fill(say(language,
                        "Bit time = 1 / %1 s = %2 µs. A %3 frame is %4, so it lasts %5 × %2 µs = %6 µs. Back "
                        "to back, %1 / %5 = %7 bytes per second.",
                        "Bitidő = 1 / %1 s = %2 µs. Egy %3 keret %4, így ideje %5 × %2 µs = %6 µs. Szünet "
                        "nélkül %1 / %5 = %7 bájt másodpercenként."),
                    {std::to_string(task.rate), decimal(task.timing.bitTimeUs, 2, language),
                     framingText(framing), framingLength(framing, language),
                     decimal(framing.length(), framing.stop == StopBits::OneAndHalf ? 1 : 0, language),
                     decimal(task.timing.frameTimeUs, 2, language),
                     decimal(task.timing.bytesPerSecond, 2, language)});
    case TaskKind::Error: {
        // The stop bit's number after the start bit, as stopBitIndex gives it, used by both the
        // no-error and the framing-error texts.
        const std::string stopAt = std::to_string(stopBitIndex(framing));
        switch (task.error) {
        case LineError::None:
            return fill(
                say(language,
                    "The start bit is 0, the data are %1 (%2), the stop bit (bit %3 after the start "
                    "bit) is 1%4: no error.",
                    "A start bit 0, az adat %1 (%2), a stop bit (a start bit utáni %3. bit) 1%4: nincs "
                    "hiba."),
                {dataBitsLsbFirst(task.value, framing), hexWords(task.value, framing), stopAt,
                 framing.parity == ParityMode::None
                     ? std::string()
                     : say(language, " and the parity bit is right", " és a paritásbit helyes")});
        case LineError::Framing:
            return fill(
                say(language,
                    "The stop bit (bit %1 after the start bit) reads 0 where a 1 belongs, while the "
                    "data are not all 0: a framing error.",
                    "A stop bit (a start bit utáni %1. bit) 0, pedig 1-nek kellene lennie, és az adat "
                    "nem csupa 0: keretezési hiba."),
                {stopAt});
        case LineError::Parity: {
            // The parity bit sits after the start bit and the data bits; for example, in 7E1 that
            // is index 8 of task.bits.
            const std::size_t at = static_cast<std::size_t>(1 + framing.dataBits);
            return fill(
                say(language,
                    "The data bits %1 hold %2 ones; %3 parity asks for a parity bit of %4, but the "
                    "frame carries %5. The stop bit is 1: a parity error.",
                    "A(z) %1 adatbitekben %2 darab 1-es van; %3 paritásnál a paritásbit %4 lenne, de a "
                    "keretben %5 áll. A stop bit 1: paritáshiba."),
                {dataBitsLsbFirst(task.value, framing), std::to_string(ones(task.value)),
                 parityName(framing.parity, language), std::to_string(parityBitOf(task.value, framing)),
                 std::string(1, task.bits[at])});
        }
        case LineError::Break:
            break;
        }
        // Break, and any error value outside the cases, gets the all-zero explanation.
        return say(language,
                   "Every bit is 0, the data, the parity and the stop bit too: the line was held at 0 for a "
                   "whole frame. The receiver reports a break.",
                   "Minden bit 0, az adat, a paritás és a stop bit is: a vonal egy teljes keretnyi ideig 0-n "
                   "állt. A vevő breaket jelez.");
    }
    case TaskKind::Range: {
        const int k = stopBitIndex(framing);
        // Only oversampling receivers get the clause about starting up to one sample tick late.
        // The tick is given as 1/samples per bit.
        const std::string late =
            task.receiver == ReceiverKind::Ideal
                ? std::string()
                : fill(say(language,
                           ", and up to one tick (1/%1 bit time) later, since the receiver finds the start "
                           "edge "
                           "on its own sample clock",
                           ", és legfeljebb egy órajellel (1/%1 bitidővel) később, mert a vevő a saját "
                           "mintavételi órajelével találja meg a start élt"),
                       {std::to_string(samplesPerBit(task.receiver))});
        // Open at the low end and closed at the high end, matching the sentence "above %3 and up
        // to %4". The verdict itself comes from task.readsRight, not from this test.
        const bool inside = task.rxRate > task.rangeLow && task.rxRate <= task.rangeHigh;
        // The pattern's "%1.5" becomes the stop bit's number followed by ".5"; for example, k = 9
        // gives "9.5" (or "9,5").
        return fill(
            say(language,
                "The receiver decides each bit at its middle; the stop bit is bit %1 after the start "
                "bit, and its middle falls at %1.5 receiver bit times after the start edge%2. It stays "
                "inside the stop bit for receiver rates above %3 bit/s and up to %4 bit/s. %5 bit/s is "
                "%6 that range: %7.",
                "A vevő minden bitet a közepén dönt el; a stop bit a start bit utáni %1. bit, a közepe a "
                "start él után %1,5 vevő-bitidőnél van%2. Ez %3 bit/s fölötti és legfeljebb %4 bit/s "
                "vevősebességnél marad a stop biten belül. %5 bit/s %6: %7."),
            {std::to_string(k), late, decimal(task.rangeLow, 0, language),
             decimal(task.rangeHigh, 0, language), std::to_string(task.rxRate),
             inside ? say(language, "inside", "ebbe a tartományba esik")
                    : say(language, "outside", "kívül esik ezen a tartományon"),
             task.readsRight ? say(language, "it reads the byte right", "helyesen olvassa a bájtot")
                             : say(language, "it misreads the frame", "hibásan olvassa a keretet")});
    }
    case TaskKind::Framing:
        break;
    }
    // The Framing solution follows. It gives the frame length in whole bits and explains the
    // parity from the bit before the stop bit.
    const std::string length = decimal(framing.length(), 0, language);
    std::string parity;
    if (framing.parity == ParityMode::None)
        parity =
            fill(say(language,
                     " The bit before the stop bit is no parity of the bits before it (nor always the same), "
                     "so all %1 bits after the start bit are data.",
                     " A stop bit előtti bit nem paritása az előtte lévőknek (és nem is mindig ugyanaz), "
                     "így a start bit utáni mind a(z) %1 bit adat."),
                 {d});
    else
        parity =
            fill(say(language,
                     " The bit before the stop bit is the %1 parity of the %2 bits before it in every frame, "
                     "and takes both values: %2 data bits and %1 parity.",
                     " A stop bit előtti bit minden keretben az előtte lévő %2 bit %1 paritása, és mindkét "
                     "értéket felveszi: %2 adatbit és %1 paritás."),
                 {parityName(framing.parity, language), d});
    return fill(
        say(language,
            "A start bit comes every %1 bit times, so a frame is %1 bits long.%2 The line stays 1 for "
            "%3 before the next start bit. The framing is %4.",
            "%1 bitidőnként jön egy start bit, tehát egy keret %1 bit hosszú.%2 A következő start bit "
            "előtt a vonal %3 ideig 1. A keretformátum: %4."),
        {length, parity, stopWords(framing, language), framingText(framing)});
}

// A right answer gets a short confirmation. Empty and unreadable answers get only a hint about the
// expected form. Any other mistake gets its reason, the right answer and the full solution.
std::string verdictText(const Task &task, const Verdict &verdict, Language language)
{
    if (verdict.right)
        return fill(say(language, "Right: %1.", "Helyes: %1."), {answerWords(task, language)});
    std::string reason;
    switch (verdict.mistake) {
    case Mistake::None:
    // None on a wrong verdict is treated like a wrong value.
    case Mistake::WrongValue:
        reason = say(language, "That is not the right answer.", "Ez nem a helyes válasz.");
        break;
    case Mistake::Empty:
        return say(language, "Type an answer first.", "Előbb írj be egy választ.");
    case Mistake::Unreadable:
        switch (task.kind) {
        case TaskKind::ReadByte:
            return say(language, "Write a byte: 0x41, 41h, 65 or A.",
                       "Írj be egy bájtot: 0x41, 41h, 65 vagy A.");
        case TaskKind::FrameOfByte:
            return say(language, "Write the frame's bits as 0 and 1.",
                       "A keret bitjeit 0 és 1 jegyekkel írd be.");
        case TaskKind::Parity:
            return say(language, "The parity bit is 0 or 1.", "A paritásbit 0 vagy 1.");
        case TaskKind::Timing:
            return say(language,
                       "Write three numbers: the bit time, the frame time and the bytes per second.",
                       "Írj be három számot: a bitidőt, a keretidőt és a másodpercenkénti bájtokat.");
        case TaskKind::Error:
            return say(language, "Answer none, framing, parity or break.",
                       "Válaszolj így: nincs, keretezési, paritás vagy break.");
        case TaskKind::Range:
            return say(language, "Answer yes or no.", "Válaszolj igennel vagy nemmel.");
        case TaskKind::Framing:
            break;
        }
        return say(language, "Write the framing like 8N1 or 7E1.",
                   "A keretformátumot 8N1 vagy 7E1 alakban írd be.");
    case Mistake::BitsReversed:
        reason = say(language,
                     "The data bits are in the wrong order: the first one after the start bit is the least "
                     "significant.",
                     "Az adatbitek sorrendje fordított: a start bit utáni első a legkisebb helyiértékű.");
        break;
    case Mistake::NoStartBit:
        reason = say(language, "The frame begins with the start bit, a 0.",
                     "A keret a start bittel, egy 0-val kezdődik.");
        break;
    case Mistake::NoStopBit:
        reason = say(language, "The frame ends with its stop bits, all 1.",
                     "A keret a stop bitekkel végződik, ezek 1-esek.");
        break;
    case Mistake::WrongLength:
        // States the expected length, taken from the real frame of the task's byte.
        reason = fill(say(language, "The frame has %1 bits.", "A keret %1 bitből áll."),
                      {std::to_string(frameBits(task.value, task.framing).size())});
        break;
    case Mistake::WrongParityBit:
        reason = say(language, "Only the parity bit is wrong.", "Csak a paritásbit hibás.");
        break;
    case Mistake::WrongBits:
        reason = say(language, "Some data bits are wrong.", "Néhány adatbit hibás.");
        break;
    case Mistake::MissingNumbers:
        reason = say(language,
                     "Three numbers are asked for: the bit time, the frame time and the bytes per second.",
                     "Három szám a kérdés: a bitidő, a keretidő és a másodpercenkénti bájtok száma.");
        break;
    case Mistake::OutOfTolerance: {
        const char *names[3][2] = {{"The bit time", "A bitidő"},
                                   {"The frame time", "A keretidő"},
                                   {"The bytes per second", "A másodpercenkénti bájtok száma"}};
        // A quantity outside 0 to 2 falls back to the bit time's name.
        const int q = verdict.quantity < 0 || verdict.quantity > 2 ? 0 : verdict.quantity;
        reason =
            fill(say(language, "%1 is off by more than %2 %.", "%1 több mint %2 %-kal eltér."),
                 {say(language, names[q][0], names[q][1]), decimal(kTimingTolerance * 100.0, 1, language)});
        break;
    }
    case Mistake::WrongDataBits:
        reason = say(language, "The number of data bits is wrong.", "Az adatbitek száma hibás.");
        break;
    case Mistake::WrongParity:
        reason = say(language, "The parity is wrong.", "A paritás hibás.");
        break;
    case Mistake::WrongStopBits:
        reason = say(language, "The number of stop bits is wrong.", "A stop bitek száma hibás.");
        break;
    }
    // The reason leads, then the right answer and the worked solution, joined into one message.
    return fill(say(language, "Wrong. %1 The answer: %2. %3", "Hibás. %1 A helyes válasz: %2. %3"),
                {reason, answerWords(task, language), solutionText(task, language)});
}

} // namespace rs232::lesson
