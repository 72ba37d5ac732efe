// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stream/stream.h"

#include "core/byte_codes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <random>

namespace rs232 {

std::optional<Framing> parseFraming(std::string_view text)
{
    // Three characters is the shortest form (digit, letter, one stop digit), so shorter text fails
    // before any character is read.
    if (text.size() < 3)
        return std::nullopt;
    Framing framing;
    // Only 5 to 9 data bits are accepted, the same range that transmit checks.
    if (text[0] < '5' || text[0] > '9')
        return std::nullopt;
    framing.dataBits = text[0] - '0';
    switch (text[1]) {
    case 'N':
    case 'n':
        framing.parity = ParityMode::None;
        break;
    case 'E':
    case 'e':
        framing.parity = ParityMode::Even;
        break;
    case 'O':
    case 'o':
        framing.parity = ParityMode::Odd;
        break;
    case 'M':
    case 'm':
        framing.parity = ParityMode::Fixed1;
        break;
    case 'S':
    case 's':
        framing.parity = ParityMode::Fixed0;
        break;
    default:
        return std::nullopt;
    }
    // The whole remainder must equal one stop spelling, so trailing text such as "8N1 " or "8N12"
    // is refused. For example, "7e1,5" reads as 7 data bits, even parity and 1.5 stop bits.
    const std::string_view stop = text.substr(2);
    if (stop == "1")
        framing.stop = StopBits::One;
    else if (stop == "1.5" || stop == "1,5")
        framing.stop = StopBits::OneAndHalf;
    else if (stop == "2")
        framing.stop = StopBits::Two;
    else
        return std::nullopt;
    return framing;
}

// Writes the letters in upper case and always writes the point form "1.5", so parsing the result
// of any framing with 5 to 9 data bits gives that framing back.
std::string framingText(const Framing &framing)
{
    // A single digit character, so the text is only meaningful for data bits 0 to 9.
    std::string text(1, static_cast<char>('0' + framing.dataBits));
    switch (framing.parity) {
    case ParityMode::None:
        text += 'N';
        break;
    case ParityMode::Even:
        text += 'E';
        break;
    case ParityMode::Odd:
        text += 'O';
        break;
    case ParityMode::Fixed1:
        text += 'M';
        break;
    case ParityMode::Fixed0:
        text += 'S';
        break;
    }
    switch (framing.stop) {
    case StopBits::One:
        text += "1";
        break;
    case StopBits::OneAndHalf:
        text += "1.5";
        break;
    case StopBits::Two:
        text += "2";
        break;
    }
    return text;
}

std::uint8_t parityBitOf(unsigned value, const Framing &framing)
{
    // Only the data bits are counted, because bits above maxValue are masked off first. For
    // example, with 7 data bits, 0x41 has two ones, so even parity gives 0 and odd parity gives 1.
    const unsigned ones = static_cast<unsigned>(std::popcount(value & framing.maxValue()));
    switch (framing.parity) {
    case ParityMode::None:
    case ParityMode::Fixed0:
        return 0;
    case ParityMode::Fixed1:
        return 1;
    case ParityMode::Even:
        return static_cast<std::uint8_t>(ones & 1u);
    case ParityMode::Odd:
        return static_cast<std::uint8_t>((ones & 1u) ^ 1u);
    }
    // Reached only if parity holds a value outside the named cases.
    return 0;
}

// Positions are in bit times from the start edge. For 8E1: start [0,1), data bit i at [1+i, 2+i),
// parity [9,10), stop [10,11).
std::vector<FrameCell> frameCellsOf(unsigned value, const Framing &framing)
{
    std::vector<FrameCell> cells;
    // frameBits plus the start and stop cells is the exact cell count.
    cells.reserve(static_cast<std::size_t>(framing.frameBits()) + 2);
    cells.push_back({FrameSegment::Start, 0, 0.0, 1.0});
    for (int i = 0; i < framing.dataBits; ++i)
        cells.push_back({FrameSegment::Data, static_cast<std::uint8_t>((value >> i) & 1u), 1.0 + i, 2.0 + i});
    double at = 1.0 + framing.dataBits;
    if (framing.parity != ParityMode::None) {
        cells.push_back({FrameSegment::Parity, parityBitOf(value, framing), at, at + 1.0});
        at += 1.0;
    }
    cells.push_back({FrameSegment::Stop, 1, at, at + framing.stopLength()});
    return cells;
}

Outcome<std::vector<unsigned>> windows1250Values(std::string_view utf8)
{
    using Result = Outcome<std::vector<unsigned>>;
    // Code point to byte, built once from the one Windows-1250 table of the core.
    static const std::vector<std::pair<char32_t, std::uint8_t>> reverse = [] {
        // The table holds all 256 bytes, sorted by code point and then by byte. A lower_bound
        // search with byte 0 therefore finds the smallest byte for a code point.
        std::vector<std::pair<char32_t, std::uint8_t>> table;
        for (int b = 0; b < 256; ++b)
            table.push_back(
                {Windows1250CodePoint(static_cast<std::uint8_t>(b)), static_cast<std::uint8_t>(b)});
        std::sort(table.begin(), table.end());
        return table;
    }();
    std::vector<unsigned> values;
    values.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // Sorts the lead byte into cases: ASCII needs no continuation bytes; 110xxxxx needs one,
        // 1110xxxx two, 11110xxx three. A stray continuation byte (10xxxxxx) or 11111xxx gives -1.
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        // For a multibyte lead, every continuation byte must lie inside the text. For example,
        // with size 3, i 1 and extra 2, the check 3 >= 3 fails, because the last byte would be at
        // index 3. With extra 0 the condition can never hold inside the loop. Byte numbers in
        // messages are 1-based.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size() + (extra == 0 ? 1 : 0))
            return Result::fail(Problem::NotUtf8,
                                "the text is not UTF-8 (byte " + std::to_string(i + 1) + ")");
        // The mask 0x3F >> extra keeps 5, 4 or 3 payload bits for 1, 2 or 3 continuation bytes.
        char32_t cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            // Each continuation byte must be 10xxxxxx. The message names that byte's own 1-based
            // position.
            if ((next & 0xC0) != 0x80)
                return Result::fail(Problem::NotUtf8,
                                    "the text is not UTF-8 (byte " + std::to_string(i + 1 + k) + ")");
            cp = (cp << 6) | (next & 0x3Fu);
        }
        const auto it =
            std::lower_bound(reverse.begin(), reverse.end(), std::pair<char32_t, std::uint8_t>{cp, 0});
        // The message quotes the character's original UTF-8 bytes and its code point, with at
        // least four hex digits.
        if (it == reverse.end() || it->first != cp) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
            return Result::fail(Problem::NotInCodePage,
                                "the character \"" +
                                    std::string(utf8.substr(i, static_cast<std::size_t>(extra) + 1)) +
                                    "\" (" + code + ") is not in the Windows-1250 code page");
        }
        values.push_back(it->second);
        i += static_cast<std::size_t>(extra) + 1;
    }
    // Empty text gives an empty list, not a failure.
    return {std::move(values), {}};
}

Outcome<std::vector<unsigned>> hexValues(std::string_view text)
{
    using Result = Outcome<std::vector<unsigned>>;
    std::vector<unsigned> values;
    std::size_t i = 0;
    for (;;) {
        // Tokens are separated by runs of spaces, tabs, CR or LF. Leading and trailing white space
        // yield no values.
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
            ++i;
        if (i == text.size())
            break;
        const std::size_t from = i;
        unsigned value = 0;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r') {
            const char c = text[i];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            // The check i - from >= 4 catches a fifth digit, so values stay at most 0xFFFF.
            // Fitting the framing is left to transmit. The quoted text starts at the token and
            // runs up to 16 characters, possibly past the token's end.
            if (digit < 0 || i - from >= 4)
                return Result::fail(
                    Problem::NotHexNumber,
                    "\"" + std::string(text.substr(from, std::min<std::size_t>(16, text.size() - from))) +
                        "\" is not a hexadecimal number of up to four digits");
            value = value * 16 + static_cast<unsigned>(digit);
            ++i;
        }
        // The check comes before the push, so exactly kMaxBytes values are accepted and the next
        // one fails.
        if (values.size() == kMaxBytes)
            return Result::fail(Problem::TooManyBytes, "at most 65536 values can be sent");
        values.push_back(value);
    }
    return {std::move(values), {}};
}

std::string hexText(std::span<const unsigned> values, int dataBits)
{
    // The digit count is only a minimum width for %0*X, so a value wider than it still prints in
    // full. For example, {0x48, 0x1FF} with 9 bits gives "048 1FF".
    const int digits = dataBits > 8 ? 3 : 2;
    std::string text;
    text.reserve(values.size() * static_cast<std::size_t>(digits + 1));
    char buffer[16];
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The separator goes before every value but the first, so the text has no space at either
        // end.
        const int n = std::snprintf(buffer, sizeof buffer, i ? " %0*X" : "%0*X", digits, values[i]);
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

double realRate(double nominalRate, double clockErrorPercent)
{
    // For example, 9600 bit/s with +2 % gives 9792 bit/s.
    return nominalRate * (1.0 + clockErrorPercent / 100.0);
}

std::uint8_t Line::levelAt(double t) const
{
    // upper_bound counts the edges at or before t, so at an edge's own instant the new level
    // already holds. The parity of that count flips the start level.
    return levelAfterEdges(
        static_cast<std::size_t>(std::upper_bound(edges.begin(), edges.end(), t) - edges.begin()));
}

std::size_t Line::edgeAfter(double t) const
{
    return static_cast<std::size_t>(std::upper_bound(edges.begin(), edges.end(), t) - edges.begin());
}

namespace {

std::string numberText(double value)
{
    char buffer[32];
    // %g keeps six significant digits, so a rate of 3000000 is printed as "3e+06".
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

} // namespace

Outcome<Transmission> transmit(const TransmitterSettings &settings, std::span<const unsigned> values)
{
    using Result = Outcome<Transmission>;
    const Framing &framing = settings.framing;
    // The checks run in order and only the first failure is returned. Each range check is written
    // as !(inside), so NaN settings fail too.
    if (framing.dataBits < 5 || framing.dataBits > 9)
        return Result::fail(Problem::DataBitsOutOfRange,
                            "the data bits must be 5 to 9, not " + std::to_string(framing.dataBits));
    if (!(settings.rate >= kMinRate && settings.rate <= kMaxRate))
        return Result::fail(Problem::RateOutOfRange,
                            "the rate must be 50 to 3000000 bit/s, not " + numberText(settings.rate));
    if (!(std::abs(settings.clockErrorPercent) <= kMaxClockErrorPercent))
        return Result::fail(Problem::ClockErrorOutOfRange, "the clock error must be -10 to +10 %, not " +
                                                               numberText(settings.clockErrorPercent));
    if (!(settings.idleBits >= 0.0 && settings.idleBits <= kMaxIdleBits))
        return Result::fail(Problem::IdleOutOfRange, "the idle time must be 0 to 1000 bit times, not " +
                                                         numberText(settings.idleBits));
    if (!(settings.leadBits >= 0.0 && settings.leadBits <= kMaxIdleBits))
        return Result::fail(Problem::LeadInOutOfRange,
                            "the lead-in must be 0 to 1000 bit times, not " + numberText(settings.leadBits));
    if (values.empty())
        return Result::fail(Problem::NoBytes, "there are no bytes to send");
    if (values.size() > kMaxBytes)
        return Result::fail(Problem::TooManyBytes,
                            "at most 65536 values can be sent, not " + std::to_string(values.size()));
    // All values are checked before any layout; only the first value that is too wide is reported.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] > framing.maxValue()) {
            char buffer[128];
            // Counted as "the 2nd value", so that the position is not read as the value itself.
            const std::size_t n = i + 1;
            // English ordinal: 11, 12 and 13 (and 111, 112 …) take "th"; otherwise the last digit
            // picks st/nd/rd. For example, 21 gives "21st" and 112 gives "112th".
            const char *suffix = n % 100 >= 11 && n % 100 <= 13 ? "th"
                                 : n % 10 == 1                  ? "st"
                                 : n % 10 == 2                  ? "nd"
                                 : n % 10 == 3                  ? "rd"
                                                                : "th";
            std::snprintf(buffer, sizeof buffer, "the %zu%s value, %X hex, does not fit in %d data bits", n,
                          suffix, values[i], framing.dataBits);
            return Result::fail(Problem::ValueTooWide, buffer);
        }
    }

    Transmission tx;
    tx.settings = settings;
    // The bit time comes from the real rate, so the clock error stretches or shrinks every frame
    // alike. For example, 9600 bit/s with no error gives about 104.17 µs.
    tx.bitTime = bitTimeOf(realRate(settings.rate, settings.clockErrorPercent));
    const double T = tx.bitTime;
    const double frameLength = framing.length();
    tx.frames.reserve(values.size());
    tx.line.startLevel = 1;
    tx.line.edges.reserve(values.size() * static_cast<std::size_t>(framing.frameBits() + 2));

    // Every frame starts at a whole number of bit times plus idle from instant 0, computed from its
    // index rather than accumulated, so long strings do not drift by rounding.
    const double pitch = frameLength + settings.idleBits;
    // The level is carried across frames from idle 1. An edge appears only where a cell's level
    // differs from the one before it, so equal neighbouring bits share one stretch.
    std::uint8_t level = 1;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // For example, with lead 1, 8N1 (length 10) and idle 2, frame 3 starts at 1 + 12 × 3 = 37
        // bit times.
        const double startBits = settings.leadBits + pitch * static_cast<double>(i);
        const double start = startBits * T;
        const unsigned value = values[i];
        tx.frames.push_back({start, (startBits + frameLength) * T, value});
        // Cells in sending order; only changes of level become edges.
        auto put = [&](std::uint8_t cellLevel, double cellStartBits) {
            if (cellLevel != level) {
                tx.line.edges.push_back((startBits + cellStartBits) * T);
                level = cellLevel;
            }
        };
        // The start bit always falls, since the line is idle or ends the previous frame at stop
        // level 1. Edges rise strictly because cell starts grow and the pitch is never shorter
        // than a frame.
        put(0, 0.0);
        for (int b = 0; b < framing.dataBits; ++b)
            put(static_cast<std::uint8_t>((value >> b) & 1u), 1.0 + b);
        if (framing.parity != ParityMode::None)
            put(parityBitOf(value, framing), 1.0 + framing.dataBits);
        // This gives a rising edge only when the last data or parity bit was 0.
        put(1, 1.0 + framing.frameBits());
    }
    // frames is not empty here because empty input was refused above.
    const double lastEnd = tx.frames.back().end;
    // The line runs at least one bit time past the last stop bit, or the idle time if that is
    // longer.
    tx.line.end = lastEnd + std::max(1.0, settings.idleBits) * T;
    return {std::move(tx), {}};
}

std::optional<std::size_t> sentFrameAt(const Transmission &transmission, double t)
{
    const auto &frames = transmission.frames;
    // Frames are sorted by start. The search finds the last frame starting at or before t, which
    // holds t only while t is before its end. Lead-in and gaps between frames give nothing.
    auto it = std::upper_bound(frames.begin(), frames.end(), t,
                               [](double at, const TransmittedFrame &frame) { return at < frame.start; });
    if (it == frames.begin())
        return std::nullopt;
    --it;
    if (t < it->end)
        return static_cast<std::size_t>(it - frames.begin());
    return std::nullopt;
}

namespace {

// The XOR of a line with a list of toggle instants: both edge lists merged, and two edges at the same
// instant cancel each other. The merge runs from the back inside the line's own edge list, so a line
// handed over by value costs no second copy of its edges.
Line toggled(Line line, std::vector<double> toggles)
{
    // Only the toggles need sorting, since the line's own edges already rise strictly.
    std::sort(toggles.begin(), toggles.end());
    std::vector<double> &edges = line.edges;
    std::size_t i = edges.size(), j = toggles.size();
    // After growing, the merge writes from the back. The write index k never falls below i, so no
    // unread edge is overwritten. Once the toggles run out, the remaining edges already sit in
    // place.
    edges.resize(i + j);
    for (std::size_t k = edges.size(); j > 0;) {
        if (i > 0 && edges[i - 1] > toggles[j - 1])
            edges[--k] = edges[--i];
        else
            edges[--k] = toggles[--j];
    }
    std::size_t kept = 0;
    // Adjacent equal instants cancel in pairs, like a stack. Two equal instants vanish; three
    // leave one.
    for (std::size_t r = 0; r < edges.size(); ++r) {
        if (kept > 0 && edges[kept - 1] == edges[r])
            --kept;
        else
            edges[kept++] = edges[r];
    }
    edges.resize(kept);
    // A toggle before instant 0 flips the level the line starts with.
    std::size_t before = 0;
    // The edges at or before 0 are folded into the start level. For example, a glitch from -5 to 3
    // flips the start level and keeps only the edge at 3.
    while (before < edges.size() && edges[before] <= 0.0)
        ++before;
    if (before > 0) {
        line.startLevel = line.levelAfterEdges(before);
        edges.erase(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(before));
    }
    // A toggle after the old end, such as a glitch closing past it, moves the end out to that
    // toggle.
    if (!edges.empty())
        line.end = std::max(line.end, edges.back());
    return line;
}

// A double in [0, 1) from the top 53 bits of one draw: the same on every machine.
double unitInterval(std::mt19937_64 &engine)
{
    // Keeping the top 53 bits and scaling by 2^-53 gives a multiple of 2^-53 in [0, 1). The result
    // depends only on the engine's output, not on any library distribution.
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

} // namespace

namespace {

std::vector<double> togglesOf(std::span<const Glitch> glitches)
{
    std::vector<double> toggles;
    toggles.reserve(glitches.size() * 2);
    for (const Glitch &g : glitches) {
        // Each glitch with a positive width yields a pair of toggles. Zero, negative or NaN widths
        // yield none.
        if (!(g.width > 0.0))
            continue;
        toggles.push_back(g.start);
        toggles.push_back(g.start + g.width);
    }
    return toggles;
}

} // namespace

Line withGlitches(const Line &line, std::span<const Glitch> glitches)
{
    // Copies the line into toggled's by-value parameter; the overload below moves it instead.
    return toggled(line, togglesOf(glitches));
}

Line withGlitches(Line &&line, std::span<const Glitch> glitches)
{
    return toggled(std::move(line), togglesOf(glitches));
}

std::vector<Glitch> noiseGlitches(const NoiseSettings &noise, double bitTime, double from, double to)
{
    std::vector<Glitch> glitches;
    // A non-positive or NaN rate, an empty interval or a non-positive bit time gives no glitches.
    if (!(noise.perHundredBits > 0.0) || !(to > from) || !(bitTime > 0.0))
        return glitches;
    std::mt19937_64 engine(noise.seed);
    // For example, 5 per hundred bits at a bit time of 104 µs gives a mean gap of 20 bit times,
    // about 2083 µs.
    const double meanGap = 100.0 / noise.perHundredBits * bitTime;
    // Widths given in reverse order are swapped, not refused.
    const double lo = std::min(noise.minWidth, noise.maxWidth) * bitTime;
    const double hi = std::max(noise.minWidth, noise.maxWidth) * bitTime;
    // This is only a size hint: about 10 % above the expected count, plus 16.
    glitches.reserve(static_cast<std::size_t>((to - from) / meanGap * 1.1) + 16);
    double t = from;
    for (;;) {
        // Exponential gaps: a Poisson process at the mean rate.
        t += -std::log1p(-unitInterval(engine)) * meanGap;
        if (t >= to)
            break;
        // Only glitch starts are bounded by to; a glitch may extend past it.
        const double width = lo + (hi - lo) * unitInterval(engine);
        glitches.push_back({t, width});
    }
    return glitches;
}

Line withBreak(const Line &line, double start, double length)
{
    // A non-positive or NaN length returns an unchanged copy.
    if (!(length > 0.0))
        return line;
    const double stop = start + length;
    Line out;
    // A break starting at or before instant 0 makes the line start low and drops every edge before
    // it.
    out.startLevel = start <= 0.0 ? 0 : line.startLevel;
    // first is the number of edges at or before start.
    const std::size_t first = start <= 0.0 ? 0 : line.edgeAfter(start);
    // Edges before the break stay, those inside it go, and the line falls to 0 at its start.
    out.edges.assign(line.edges.begin(), line.edges.begin() + static_cast<std::ptrdiff_t>(first));
    // A fall is needed only if the level at start is 1. If the last kept edge is exactly at start,
    // it was a rise, so dropping it leaves the line low; otherwise a falling edge is added at
    // start.
    if (start > 0.0 && line.levelAfterEdges(first) == 1) {
        // An edge exactly at start is already counted in first; the level before it is what matters.
        if (!out.edges.empty() && out.edges.back() == start)
            out.edges.pop_back();
        else
            out.edges.push_back(start);
    }
    // Edges inside the break, including one exactly at stop, are dropped. Their effect is kept in
    // the level computed here.
    const std::size_t after = line.edgeAfter(stop);
    // After the break the line is what it would have been: rise at its end if that level is 1.
    std::uint8_t underlying = line.levelAfterEdges(after);
    if (underlying == 1)
        out.edges.push_back(stop);
    out.edges.insert(out.edges.end(), line.edges.begin() + static_cast<std::ptrdiff_t>(after),
                     line.edges.end());
    // When the break outlasts the line, the end moves out to the break's end.
    out.end = std::max(line.end, stop);
    return out;
}

} // namespace rs232
