// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/experiment_file.h"

#include "core/byte_codes.h"
#include "core/utf8_path.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <system_error>

namespace rs232::lesson {

namespace {

using Kind = LoadProblem::Kind;

// The letters with accents that Hungarian and the window's texts use, and the few signs its units have.
char foldCodePoint(char32_t c)
{
    // Maps one decoded code point to a single ASCII letter or digit, or to 0 to drop it. Accented
    // vowels in either case become their bare vowel, both micro signs become 'u', the
    // multiplication sign becomes 'x', and A–Z go to lower case. Spaces, punctuation, underscores
    // and every other character vanish. So "Á" gives 'a', "_" gives 0, and "16×" folds to "16x".
    switch (c) {
    case U'á':
    case U'Á':
    case U'à':
    case U'â':
    case U'ä':
    case U'Ä':
        return 'a';
    case U'é':
    case U'É':
    case U'ë':
        return 'e';
    case U'í':
    case U'Í':
        return 'i';
    case U'ó':
    case U'Ó':
    case U'ö':
    case U'Ö':
    case U'ő':
    case U'Ő':
    case U'ô':
        return 'o';
    case U'ú':
    case U'Ú':
    case U'ü':
    case U'Ü':
    case U'ű':
    case U'Ű':
        return 'u';
    case U'µ':
    case U'μ':
        return 'u';
    case U'×':
        return 'x';
    default:
        break;
    }
    if (c >= U'A' && c <= U'Z')
        return static_cast<char>(c - U'A' + 'a');
    if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9'))
        return static_cast<char>(c);
    return 0;
}

// Decodes UTF-8 by hand and keeps only folded characters. Spellings that differ in case, accents,
// spaces, underscores or punctuation therefore compare equal. With parentheses dropped,
// "Stop-bitek (db)" gives "stopbitek"; without dropping, it gives "stopbitekdb".
std::string fold(std::string_view text, bool dropParentheses)
{
    std::string out;
    int depth = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        char32_t c = byte;
        std::size_t length = 1;
        // The lead byte sets the sequence length and keeps its payload bits; each continuation
        // byte then adds six bits. For "á", the bytes C3 A1 give 0xC3 & 0x1F = 3, then (3 << 6) |
        // 0x21 = 0xE1. A lone byte below 0xC0 is taken as a code point by itself.
        if (byte >= 0xF0)
            length = 4, c = byte & 0x07;
        else if (byte >= 0xE0)
            length = 3, c = byte & 0x0F;
        else if (byte >= 0xC0)
            length = 2, c = byte & 0x1F;
        // The i + k bound stops a sequence cut short at the end of the text from reading past it.
        // The partial bits are folded as they are, and i then moves beyond the size, which ends
        // the loop.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        // Parentheses nest: everything from "(" to its matching ")" is skipped, inner pairs
        // included. An extra ")" is ignored because depth never goes below 0, while an unmatched
        // "(" drops the rest of the text.
        if (dropParentheses && c == U'(') {
            ++depth;
            continue;
        }
        if (dropParentheses && c == U')') {
            depth = std::max(0, depth - 1);
            continue;
        }
        if (depth > 0)
            continue;
        if (const char folded = foldCodePoint(c))
            out += folded;
    }
    return out;
}

// Values keep their parenthesised parts because some combo values differ only inside them: "bitidő
// (bit)" folds to "bitidobit" and "idő (µs)" folds to "idous".
std::string foldValue(std::string_view text)
{
    return fold(text, false);
}

// Names live in vectors: an initializer_list member would outlive the array it points to.
using Names = std::vector<std::string_view>;

// Compares exact, already-folded text. An empty folded text would match only an empty name, and
// none of the name lists here contains one.
bool among(const std::string &folded, const Names &names)
{
    return std::any_of(names.begin(), names.end(),
                       [&folded](std::string_view name) { return folded == name; });
}

// One enum value together with every folded spelling that selects it.
template <typename T> struct Choice
{
    Names names; // folded
    T value;
};

// What a section's key does with its value; false when it set the problem.
class Loader;
using Apply = std::function<bool(const toml::node &, const std::string &path)>;
// A table key's accepted spellings and the callback that reads its value. The callback gets the
// full dotted path for its messages and returns false after recording a problem.
struct Setting
{
    Names names; // folded
    Apply apply;
};

// Holds the single problem of a load and the readers that turn TOML nodes into checked values.
// Each failing reader calls fail, which overwrites the stored problem. Every caller stops as soon
// as it gets false, so the problem reported is the first one found.
class Loader
{
public:
    explicit Loader(std::string file) { m_problem.file = std::move(file); }

    LoadProblem problem() const { return m_problem; }

    // Line and column come from the start of the node's source region. allowed carries the range
    // or the list of names that can be shown beside the detail. The return value is always false,
    // so an Apply can end with return loader.fail(...).
    bool fail(Kind kind, const toml::source_region &where, const std::string &setting, std::string detail,
              std::string allowed = {})
    {
        m_problem.allowed = std::move(allowed);
        m_problem.kind = kind;
        m_problem.line = static_cast<int>(where.begin.line);
        m_problem.column = static_cast<int>(where.begin.column);
        m_problem.setting = setting;
        m_problem.detail = std::move(detail);
        return false;
    }

    // A whole number within [min, max]; a float that is whole is taken too.
    std::optional<long long> wholeNumber(const toml::node &node, const std::string &path, long long min,
                                         long long max)
    {
        std::optional<long long> value;
        // Integers are read first. A float counts only if it has no fraction and its magnitude is
        // below 1e15, which keeps the cast to long long in range. So 3.0 gives 3, while 3.5, a
        // string or a boolean gives "a whole number is expected".
        if (auto v = node.value_exact<std::int64_t>())
            value = *v;
        else if (auto d = node.value_exact<double>(); d && std::floor(*d) == *d && std::abs(*d) < 1e15)
            value = static_cast<long long>(*d);
        if (!value) {
            fail(Kind::BadValue, node.source(), path, "a whole number is expected");
            return std::nullopt;
        }
        // Both bounds are inclusive. A delay of 1200 against 0 .. 999 gives the detail "1200 is
        // outside 0 .. 999" and allowed "0 .. 999".
        if (*value < min || *value > max) {
            fail(Kind::OutOfRange, node.source(), path,
                 std::to_string(*value) + " is outside " + std::to_string(min) + " .. " + std::to_string(max),
                 std::to_string(min) + " .. " + std::to_string(max));
            return std::nullopt;
        }
        return value;
    }

    std::optional<double> number(const toml::node &node, const std::string &path, double min, double max)
    {
        std::optional<double> value;
        // An integer is accepted and widened. NaN and infinity are refused before the range test:
        // every comparison with NaN is false, so NaN would otherwise pass both bounds.
        if (auto v = node.value_exact<std::int64_t>())
            value = static_cast<double>(*v);
        else if (auto d = node.value_exact<double>())
            value = *d;
        if (!value || !std::isfinite(*value)) {
            fail(Kind::BadValue, node.source(), path, "a number is expected");
            return std::nullopt;
        }
        if (*value < min || *value > max) {
            fail(Kind::OutOfRange, node.source(), path,
                 numberText(*value) + " is outside " + numberText(min) + " .. " + numberText(max),
                 numberText(min) + " .. " + numberText(max));
            return std::nullopt;
        }
        return value;
    }

    // A value named by one of the choices' names: a text, or a number read as its digits ("1.5" as 15).
    template <typename T>
    std::optional<T> choice(const toml::node &node, const std::string &path,
                            const std::vector<Choice<T>> &choices, const char *allowed)
    {
        // The value is turned into folded text whatever its TOML type, so one list of names serves
        // strings, numbers and booleans. 16 gives "16", the float 1.5 gives "1.5" and then "15",
        // and true gives "true". An array or a table leaves the text empty and matches nothing.
        std::string folded;
        if (auto s = node.value_exact<std::string>())
            folded = foldValue(*s);
        else if (auto i = node.value_exact<std::int64_t>())
            folded = std::to_string(*i);
        else if (auto d = node.value_exact<double>())
            folded = foldValue(numberText(*d));
        else if (auto b = node.value_exact<bool>())
            folded = *b ? "true" : "false";
        // The first choice whose names contain the text wins, so a spelling listed under two
        // choices selects the earlier one.
        for (const Choice<T> &c : choices)
            if (among(folded, c.names))
                return c.value;
        fail(Kind::BadValue, node.source(), path, std::string("one of ") + allowed + " is expected", allowed);
        return std::nullopt;
    }

    std::optional<bool> onOff(const toml::node &node, const std::string &path, const Names &on,
                              const Names &off, const char *allowed)
    {
        // A TOML boolean is taken as it is. A string may use the setting's own on and off words or
        // the generic words below; passing empty lists leaves only the generic words. Numbers,
        // even 0 and 1, are refused.
        if (auto b = node.value_exact<bool>())
            return *b;
        if (auto s = node.value_exact<std::string>()) {
            const std::string folded = foldValue(*s);
            if (among(folded, on) || folded == "true" || folded == "igen" || folded == "yes")
                return true;
            if (among(folded, off) || folded == "false" || folded == "nem" || folded == "no")
                return false;
        }
        fail(Kind::BadValue, node.source(), path,
             std::string("true, false or one of ") + allowed + " is expected", allowed);
        return std::nullopt;
    }

    std::optional<std::string> text(const toml::node &node, const std::string &path)
    {
        if (auto s = node.value_exact<std::string>())
            return *s;
        fail(Kind::BadValue, node.source(), path, "a text in quotes is expected");
        return std::nullopt;
    }

    // Returns a non-owning pointer into the parsed document, or null after recording that a table
    // was expected.
    const toml::table *table(const toml::node &node, const std::string &path)
    {
        if (const toml::table *t = node.as_table())
            return t;
        fail(Kind::BadValue, node.source(), path, "a table ([" + path + "]) is expected");
        return nullptr;
    }

    // Applies every key of a table through the settings; an unknown key is a problem.
    bool section(const toml::table &table, const std::string &path, const std::vector<Setting> &settings)
    {
        // Each key is folded with parentheses dropped, so "Késleltetés (ms)" and "kesleltetes"
        // select the same setting. The reported name keeps the key as written, joined to its
        // parent path with a dot, e.g. "csatorna1.kesleltetes". The first unknown key or failing
        // value ends the section.
        for (auto &&[key, node] : table) {
            const std::string name =
                path.empty() ? std::string(key.str()) : path + '.' + std::string(key.str());
            const std::string folded = fold(key.str(), true);
            const auto found = std::find_if(settings.begin(), settings.end(),
                                            [&folded](const Setting &s) { return among(folded, s.names); });
            // An unknown key is located at the key itself, not at its value.
            if (found == settings.end())
                return fail(Kind::UnknownSetting, key.source(), name, "no such setting");
            if (!found->apply(node, name))
                return false;
        }
        return true;
    }

    // "%g" keeps six significant digits, so 0.1 gives "0.1" and 1000000 gives "1e+06". The same
    // text is used in range messages and in folding float choice values.
    static std::string numberText(double value)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", value);
        return buffer;
    }

private:
    LoadProblem m_problem;
};

// Names are stored already folded, so a file's "fix 0" (folded to "fix0") and "páros" (folded to
// "paros") match. Bare numbers 0 and 1 select the fixed parities.
const std::vector<Choice<ParityMode>> kChannelParity = {
    {{"nincs", "none", "n"}, ParityMode::None},
    {{"fix0", "0", "fixed0", "space", "s"}, ParityMode::Fixed0},
    {{"fix1", "1", "fixed1", "mark", "m"}, ParityMode::Fixed1},
    {{"paros", "even", "e"}, ParityMode::Even},
    {{"paratlan", "odd", "o"}, ParityMode::Odd}};
// These texts are only shown in messages; matching always uses the folded names above.
constexpr const char *kChannelParityNames = "\"nincs\", \"fix 0\", \"fix 1\", \"páros\", \"páratlan\"";

// A float 1.5 and the string "1.5 bit" fold to "15" and "15bit", which is why OneAndHalf is listed
// under those spellings.
const std::vector<Choice<StopBits>> kStopBits = {
    {{"1", "1bit"}, StopBits::One}, {{"15", "15bit"}, StopBits::OneAndHalf}, {{"2", "2bit"}, StopBits::Two}};
constexpr const char *kStopBitsNames = "1, 1.5, 2";

// Builds the settings of one channel table. The callbacks capture loader, channel, speed and unit
// by reference, so the vector must be applied while they are alive. Speed and unit go to the
// caller's variables rather than the channel, because their range can only be checked after every
// key has been read.
std::vector<Setting> channelSettings(Loader &loader, ChannelSettings &channel, int &speed, SpeedUnit &unit)
{
    return {
        {{"adatkuldes", "datasending", "sending"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.onOff(node, path, {"bekapcsolva", "on", "enabled"},
                                   {"kikapcsolva", "off", "disabled"}, "\"bekapcsolva\", \"kikapcsolva\"");
             // The comma expression assigns and then yields true; when the reader failed, && skips
             // the assignment and false is returned.
             return v && (channel.sending = *v, true);
         }},
        {{"handshake"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.onOff(node, path, {"engedelyezett", "enabled", "on"},
                                   {"tiltott", "disabled", "off"}, "\"tiltott\", \"engedélyezett\"");
             return v && (channel.handshake = *v, true);
         }},
        {{"kesleltetes", "delay"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.wholeNumber(node, path, 0, 999);
             return v && (channel.delay = static_cast<int>(*v), true);
         }},
        {{"adaskesleltetestipus", "kesleltetestipus", "kesleltetesegyseg", "delaytype", "delayunit",
          "transmissiondelaytype"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.choice<DelayUnit>(
                 node, path,
                 {{{"bitidobit", "bitido", "bit", "bittime", "bittimebit"}, DelayUnit::BitTimes},
                  {{"idous", "us", "timeus"}, DelayUnit::Microseconds},
                  {{"idoms", "ms", "timems"}, DelayUnit::Milliseconds}},
                 "\"bitidő (bit)\", \"idő (µs)\", \"idő (ms)\"");
             return v && (channel.delayUnit = *v, true);
         }},
        {{"adat", "data"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.wholeNumber(node, path, 0, 255);
             return v && (setDataByte(channel, static_cast<int>(*v)), true);
         }},
        {{"adatatvitelisebesseg", "sebesseg", "speed", "transmissionspeed", "datarate"},
         [&](const toml::node &node, const std::string &path) {
             // This wide bound only catches absurd values; the bound that depends on the channel
             // and the unit is applied after the whole file is read.
             auto v = loader.wholeNumber(node, path, 1, 1000000);
             return v && (speed = static_cast<int>(*v), true);
         }},
        {{"mertekegyseg", "unit"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.choice<SpeedUnit>(
                 node, path, {{{"bps"}, SpeedUnit::Bps}, {{"kbps"}, SpeedUnit::Kbps}}, "\"bps\", \"kbps\"");
             return v && (unit = *v, true);
         }},
        {{"paritasbit", "paritas", "paritybit", "parity"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.choice<ParityMode>(node, path, kChannelParity, kChannelParityNames);
             return v && (channel.parity = *v, true);
         }},
        {{"stopbithossza", "stop", "stopbits", "stopbitlength"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.choice<StopBits>(node, path, kStopBits, kStopBitsNames);
             return v && (channel.stopBits = *v, true);
         }},
    };
}

// The byte string page's parity combo: none, even, odd, 1, 0.
const std::vector<Choice<ParityMode>> kStreamParity = {{{"nincs", "none", "n"}, ParityMode::None},
                                                       {{"paros", "even", "e"}, ParityMode::Even},
                                                       {{"paratlan", "odd", "o"}, ParityMode::Odd},
                                                       {{"1", "mark", "m"}, ParityMode::Fixed1},
                                                       {{"0", "space", "s"}, ParityMode::Fixed0}};
constexpr const char *kStreamParityNames = "\"nincs\", \"páros\", \"páratlan\", \"1\", \"0\"";

// Points at the framing to fill. touched is null when nobody needs to know whether any framing key
// was given.
struct FramingSettings
{
    Framing &framing;
    bool *touched = nullptr; // set when any of them is given
};

// Each callback captures target by value, which is only a reference and a pointer, so the returned
// settings stay valid after this call. touch marks the framing as given and returns true, so each
// assignment expression ends in true.
std::vector<Setting> framingSettings(Loader &loader, FramingSettings target)
{
    const auto touch = [target] {
        if (target.touched)
            *target.touched = true;
        return true;
    };
    return {
        {{"adatbitek", "databits"},
         [&loader, target, touch](const toml::node &node, const std::string &path) {
             // Five to nine data bits per frame.
             auto v = loader.wholeNumber(node, path, 5, 9);
             return v && (target.framing.dataBits = static_cast<int>(*v), touch());
         }},
        {{"paritas", "parity"},
         [&loader, target, touch](const toml::node &node, const std::string &path) {
             auto v = loader.choice<ParityMode>(node, path, kStreamParity, kStreamParityNames);
             return v && (target.framing.parity = *v, touch());
         }},
        {{"stopbitek", "stopbits", "stop"},
         [&loader, target, touch](const toml::node &node, const std::string &path) {
             auto v = loader.choice<StopBits>(node, path, kStopBits, kStopBitsNames);
             return v && (target.framing.stop = *v, touch());
         }},
    };
}

// Appends b's settings after a's. Because section uses the first Setting whose names match, a
// spelling present in both lists would resolve to a's.
std::vector<Setting> concat(std::vector<Setting> a, std::vector<Setting> b)
{
    a.insert(a.end(), std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()));
    return a;
}

// One settings list for each of the byte string page's four tables.
struct StreamSections
{
    std::vector<Setting> bytes, transmitter, receiver, line;
};

// The callbacks keep references to s, rxFraming, rxTouched and ownFormat, which must outlive the
// returned sections. Receiver framing is read into rxFraming instead of s.rxFraming because
// whether it applies depends on the own-format flag, which may come in any key order and is
// settled after loading.
StreamSections streamSections(Loader &loader, ByteStringSetup &s, Framing &rxFraming, bool &rxTouched,
                              std::optional<bool> &ownFormat)
{
    StreamSections sections;
    sections.bytes = {
        {{"szoveg", "text"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.text(node, path);
             return v && (s.text = *v, true);
         }},
        {{"hex"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.text(node, path);
             if (!v)
                 return false;
             // The hex text is parsed here. On failure, the parser's error text becomes the
             // problem's detail; once stored, the hex values take the place of the text as the
             // source of bytes.
             Outcome<std::vector<unsigned>> values = hexValues(*v);
             if (!values)
                 return loader.fail(Kind::BadValue, node.source(), path, values.error);
             s.hex = *values;
             return true;
         }},
        {{"ismetles", "repeat"},
         [&](const toml::node &node, const std::string &path) {
             // Repeat counts from 1 to 65536 passes.
             auto v = loader.wholeNumber(node, path, 1, 65536);
             return v && (s.repeat = static_cast<int>(*v), true);
         }},
    };
    // Makes a callback writing into the given rate, so the transmitter and receiver tables share
    // one reader with the same kMinRate .. kMaxRate bounds.
    const auto rate = [&loader](int &target) {
        return [&loader, &target](const toml::node &node, const std::string &path) {
            auto v = loader.wholeNumber(node, path, static_cast<long long>(kMinRate),
                                        static_cast<long long>(kMaxRate));
            return v && (target = static_cast<int>(*v), true);
        };
    };
    // Clock error is accepted symmetrically, from minus to plus kMaxClockErrorPercent.
    const auto clockError = [&loader](double &target) {
        return [&loader, &target](const toml::node &node, const std::string &path) {
            auto v = loader.number(node, path, -kMaxClockErrorPercent, kMaxClockErrorPercent);
            return v && (target = *v, true);
        };
    };
    sections.transmitter = concat(
        {
            {{"sebesseg", "speed", "rate"}, rate(s.txRate)},
            {{"orajelhibaja", "clockerror"}, clockError(s.txClockError)},
            {{"szunet", "idle", "pause", "gap"},
             [&](const toml::node &node, const std::string &path) {
                 auto v = loader.number(node, path, 0.0, kMaxIdleBits);
                 return v && (s.idleBits = *v, true);
             }},
        },
        framingSettings(loader, {s.txFraming, nullptr}));
    sections.receiver = concat(
        {
            {{"sebesseg", "speed", "rate"}, rate(s.rxRate)},
            {{"orajelhibaja", "clockerror"}, clockError(s.rxClockError)},
            {{"fajta", "kind", "type"},
             [&](const toml::node &node, const std::string &path) {
                 auto v = loader.choice<ReceiverKind>(
                     node, path,
                     {{{"idealis", "idealisbitkozepenmintavetelezo", "ideal", "idealmidbitsampler",
                        "idealmidbitsampling"},
                       ReceiverKind::Ideal},
                      {{"16x", "x16", "16xtulmintavetelezo", "16xoversampling", "16xoversampler"},
                       ReceiverKind::Oversample16},
                      {{"8x", "x8", "8xtulmintavetelezo", "8xoversampling", "8xoversampler"},
                       ReceiverKind::Oversample8}},
                     "\"ideális\", \"16×\", \"8×\"");
                 return v && (s.rxKind = *v, true);
             }},
            {{"elterokeretformatum", "ownformat", "differentframing", "differentframeformat"},
             [&](const toml::node &node, const std::string &path) {
                 // Empty word lists: only a boolean or the generic words are accepted.
                 auto v = loader.onOff(node, path, {}, {}, "nothing else");
                 return v && (ownFormat = *v, true);
             }},
        },
        framingSettings(loader, {rxFraming, &rxTouched}));
    sections.line = {
        {{"zaj", "zaj100bit", "noise", "noise100bits"},
         [&](const toml::node &node, const std::string &path) {
             // The noise rate is glitches per 100 bit times, from 0 to 100.
             auto v = loader.number(node, path, 0.0, 100.0);
             return v && (s.noise = *v, true);
         }},
        {{"impulzus", "pulse", "glitch", "glitchwidth"},
         [&](const toml::node &node, const std::string &path) {
             // The glitch width is a percentage of a bit time, from 1 to 100.
             auto v = loader.number(node, path, 1.0, 100.0);
             return v && (s.noiseWidth = *v, true);
         }},
        {{"mag", "seed"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.wholeNumber(node, path, 0, 999999);
             return v && (s.seed = static_cast<int>(*v), true);
         }},
        {{"szakadas", "break"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.number(node, path, 0.0, 1000.0);
             return v && (s.breakBits = *v, true);
         }},
        {{"invertaltvonal", "invertalt", "invertedline", "inverted", "invert"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.onOff(node, path, {}, {}, "nothing else");
             return v && (s.invert = *v, true);
         }},
    };
    return sections;
}

// Reads one language table. The text keys accept either spelling, and answers must be a list of 2
// to 4 strings.
bool readTexts(Loader &loader, const toml::table &table, const std::string &path, ExperimentTexts &texts)
{
    const auto textInto = [&loader](std::string &target) {
        return [&loader, &target](const toml::node &node, const std::string &name) {
            auto v = loader.text(node, name);
            return v && (target = *v, true);
        };
    };
    return loader.section(
        table, path,
        {{{"topic", "tema"}, textInto(texts.topic)},
         {{"title", "cim"}, textInto(texts.title)},
         {{"situation", "helyzet"}, textInto(texts.situation)},
         {{"question", "kerdes"}, textInto(texts.question)},
         {{"explanation", "magyarazat"}, textInto(texts.explanation)},
         {{"answers", "valaszok"}, [&loader, &texts](const toml::node &node, const std::string &name) {
              const toml::array *answers = node.as_array();
              if (!answers)
                  return loader.fail(Kind::BadValue, node.source(), name,
                                     "a list of 2 to 4 texts is expected");
              // The count is checked before any item is read, so a list of 5 fails as out of range
              // without looking at its items.
              if (answers->size() < 2 || answers->size() > 4)
                  return loader.fail(Kind::OutOfRange, node.source(), name,
                                     std::to_string(answers->size()) + " answers; 2 to 4 are expected");
              // The list replaces any answers read earlier, rather than adding to them.
              texts.answers.clear();
              for (const toml::node &answer : *answers) {
                  // A non-string item is reported under the answers path, not at its index.
                  auto v = loader.text(answer, name);
                  if (!v)
                      return false;
                  texts.answers.push_back(*v);
              }
              return true;
          }}});
}

// Reads a list of whole numbers from 0 to 511, which is room for a nine-bit frame value (2^9 − 1 =
// 511). The first bad item ends the read.
std::optional<std::vector<unsigned>> unsignedList(Loader &loader, const toml::node &node,
                                                  const std::string &path)
{
    const toml::array *list = node.as_array();
    if (!list) {
        loader.fail(Kind::BadValue, node.source(), path, "a list of numbers is expected");
        return std::nullopt;
    }
    std::vector<unsigned> values;
    for (const toml::node &item : *list) {
        auto v = loader.wholeNumber(item, path, 0, 511);
        if (!v)
            return std::nullopt;
        values.push_back(static_cast<unsigned>(*v));
    }
    return values;
}

// Settings of one channel's expected outcome. Each value is stored only when given, so any() later
// tells whether the key states anything for this channel.
std::vector<Setting> channelExpectation(Loader &loader, ChannelExpectation &expect)
{
    return {
        {{"verdict", "itelet"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.choice<ChannelVerdict>(node, path,
                                                    {{{"ok", "sikeres"}, ChannelVerdict::Ok},
                                                     {{"unsafe", "bizonytalan"}, ChannelVerdict::Unsafe},
                                                     {{"error", "hiba", "hibas"}, ChannelVerdict::Error},
                                                     {{"nothing", "semmi"}, ChannelVerdict::Nothing}},
                                                    "\"ok\", \"unsafe\", \"error\", \"nothing\"");
             return v && (expect.verdict = *v, true);
         }},
        {{"byte", "bajt"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.wholeNumber(node, path, 0, 255);
             return v && (expect.byte = static_cast<int>(*v), true);
         }},
        {{"faults", "hibak"},
         [&](const toml::node &node, const std::string &path) {
             // An empty list is accepted and claims that the channel shows no fault at all.
             const toml::array *list = node.as_array();
             if (!list)
                 return loader.fail(Kind::BadValue, node.source(), path, "a list of fault names is expected");
             std::vector<ResultMessage> faults;
             for (const toml::node &item : *list) {
                 // "no-start" folds to "nostart" and is stored as the channel 1 transfer fault
                 // whichever channel it is for. The check compares names, and both transfer faults
                 // are named "no-start".
                 auto v = loader.choice<ResultMessage>(item, path,
                                                       {{{"framing"}, ResultMessage::FramingFault},
                                                        {{"data"}, ResultMessage::DataFault},
                                                        {{"parity"}, ResultMessage::ParityFault},
                                                        {{"length"}, ResultMessage::LengthMismatch},
                                                        {{"handshake"}, ResultMessage::HandshakeFault},
                                                        {{"nostart"}, ResultMessage::TransferFaultChannel1},
                                                        {{"notraffic"}, ResultMessage::NoTraffic}},
                                                       "\"framing\", \"data\", \"parity\", \"length\", "
                                                       "\"handshake\", \"no-start\", \"no-traffic\"");
                 if (!v)
                     return false;
                 faults.push_back(*v);
             }
             expect.faults = faults;
             return true;
         }},
    };
}

// Reads a frame's expected flags from a list of names. "ok" sets nothing, and repeated names have
// no further effect. So [] and ["ok"] both mean no flags, and ["framing", "noise", "noise"] means
// framing and noise.
std::optional<FrameFlags> frameFlags(Loader &loader, const toml::node &node, const std::string &path)
{
    const toml::array *list = node.as_array();
    if (!list) {
        loader.fail(Kind::BadValue, node.source(), path,
                    "a list of flags (\"ok\" or framing, parity, noise, break) is expected");
        return std::nullopt;
    }
    FrameFlags flags;
    for (const toml::node &item : *list) {
        enum Flag { Ok, Framing, Parity, Noise, Break };
        auto v = loader.choice<Flag>(item, path,
                                     {{{"ok"}, Ok},
                                      {{"framing"}, Framing},
                                      {{"parity"}, Parity},
                                      {{"noise"}, Noise},
                                      {{"break"}, Break}},
                                     "\"ok\", \"framing\", \"parity\", \"noise\", \"break\"");
        if (!v)
            return std::nullopt;
        // Flags are ORed in, so a flag once set stays set whatever the later items are.
        flags.framing |= *v == Framing;
        flags.parity |= *v == Parity;
        flags.noise |= *v == Noise;
        flags.brk |= *v == Break;
    }
    return flags;
}

std::vector<Setting> streamExpectation(Loader &loader, ByteStringExpectation &e)
{
    // Makes a callback for one count, with an upper bound of 1LL << 40 = 1099511627776.
    const auto count = [&loader](std::optional<std::size_t> &target) {
        return [&loader, &target](const toml::node &node, const std::string &path) {
            auto v = loader.wholeNumber(node, path, 0, 1LL << 40);
            return v && (target = static_cast<std::size_t>(*v), true);
        };
    };
    return {
        {{"allright", "mindhelyes"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.onOff(node, path, {}, {}, "nothing else");
             return v && (e.allRight = *v, true);
         }},
        {{"text", "szoveg"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.text(node, path);
             return v && (e.text = *v, true);
         }},
        {{"values", "ertekek"},
         [&](const toml::node &node, const std::string &path) {
             auto v = unsignedList(loader, node, path);
             return v && (e.values = *v, true);
         }},
        {{"frames", "keretek"}, count(e.frames)},
        {{"framingerrors"}, count(e.framingErrors)},
        {{"parityerrors"}, count(e.parityErrors)},
        {{"noiseflags"}, count(e.noiseFlags)},
        {{"breaks"}, count(e.breaks)},
        {{"falsestarts"}, count(e.falseStarts)},
        {{"wrongvalues"}, count(e.wrongValues)},
        {{"frame", "keret"},
         [&](const toml::node &node, const std::string &path) {
             // The frame number counts from 1, matching the check's index - 1.
             auto v = loader.wholeNumber(node, path, 1, 1LL << 40);
             return v && (e.frame = static_cast<std::size_t>(*v), true);
         }},
        {{"framevalue"},
         [&](const toml::node &node, const std::string &path) {
             // A frame value may use up to nine data bits, hence 0 to 511.
             auto v = loader.wholeNumber(node, path, 0, 511);
             return v && (e.frameValue = static_cast<unsigned>(*v), true);
         }},
        {{"frameflags"},
         [&](const toml::node &node, const std::string &path) {
             auto v = frameFlags(loader, node, path);
             return v && (e.frameFlags = *v, true);
         }},
    };
}

// Takes a page name folded with parentheses dropped, so "Adásvétel" arrives as "adasvetel".
std::optional<ExperimentPage> pageOf(const std::string &folded)
{
    if (among(folded, {"adasvetel", "adasvetelszimulacio", "transmitreceive", "transmitreceivesimulation"}))
        return ExperimentPage::TransmitReceive;
    if (among(folded, {"adatcsomag", "adatcsomagszimulacio", "datapacket", "datapacketsimulation"}))
        return ExperimentPage::DataPacket;
    if (among(folded, {"bajtfolyam", "bajtfolyamszimulacio", "bytestring", "bytestringsimulation"}))
        return ExperimentPage::ByteString;
    return std::nullopt;
}

// The whole file, once it is TOML.
bool readExperiment(Loader &loader, const toml::table &root, Experiment &x)
{
    // The page is read first, looked up only under the exact keys "page" and "oldal". This happens
    // before any other key because the per-page tables and the expect table depend on x.page while
    // the keys are applied.
    const toml::node *pageNode = root.get("page");
    if (!pageNode)
        pageNode = root.get("oldal");
    if (!pageNode)
        return loader.fail(Kind::Missing, root.source(), "page",
                           "the page is missing: page = \"adásvétel\", \"adatcsomag\" or \"bájtfolyam\"");
    auto pageText = loader.text(*pageNode, "page");
    if (!pageText)
        return false;
    const auto page = pageOf(fold(*pageText, true));
    if (!page)
        return loader.fail(Kind::BadValue, pageNode->source(), "page",
                           "one of \"adásvétel\", \"adatcsomag\", \"bájtfolyam\" is expected");
    x.page = *page;

    // Speeds start from the channels' current values and units start at bps. Both are written back
    // to the channels only after the range check below.
    int speed[2] = {x.channels[0].speed, x.channels[1].speed};
    SpeedUnit unit[2] = {SpeedUnit::Bps, SpeedUnit::Bps};
    // Remembered only to point a later speed error at the right place in the file.
    const toml::node *speedNode[2] = {nullptr, nullptr};
    std::string speedPath[2];
    // Collected while reading; they decide x.stream.rxFraming after all keys are known.
    Framing rxFraming;
    bool rxTouched = false;
    std::optional<bool> ownFormat;
    // Marks both that "right" was given and where, for the later check against the number of
    // answers.
    const toml::node *rightNode = nullptr;

    // Copies the settings into the callback, so a temporary list (as for the packet table) stays
    // valid. The node must be a table, and each of its keys is then applied.
    const auto sectionOf = [&loader](const std::vector<Setting> &settings) {
        return [&loader, settings](const toml::node &node, const std::string &path) {
            const toml::table *table = loader.table(node, path);
            return table && loader.section(*table, path, settings);
        };
    };
    // Wraps a table's reader so that a table belonging to another page is refused as an unknown
    // setting, located at that table.
    const auto pageSection = [&loader, &x](ExperimentPage page, Apply apply) {
        return [&loader, &x, page, apply](const toml::node &node, const std::string &path) {
            if (x.page != page)
                return loader.fail(Kind::UnknownSetting, node.source(), path, "not a setting of this page");
            return apply(node, path);
        };
    };

    // The page key was already read above; here it only needs to be accepted so that section does
    // not reject it.
    std::vector<Setting> top = {
        {{"page", "oldal"}, [](const toml::node &, const std::string &) { return true; }},
        {{"order", "sorrend"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.wholeNumber(node, path, -1000000, 1000000);
             return v && (x.order = static_cast<int>(*v), true);
         }},
        {{"right", "helyes"},
         [&](const toml::node &node, const std::string &path) {
             // Only 1 to 4 is checked here; the real bound is the number of Hungarian answers,
             // checked later. The value is stored counted from 0, so right = 2 gives x.right = 1.
             auto v = loader.wholeNumber(node, path, 1, 4);
             rightNode = &node;
             return v && (x.right = static_cast<int>(*v) - 1, true);
         }},
        {{"hu"},
         [&](const toml::node &node, const std::string &path) {
             const toml::table *t = loader.table(node, path);
             return t && readTexts(loader, *t, path, x.hu);
         }},
        {{"en"},
         [&](const toml::node &node, const std::string &path) {
             const toml::table *t = loader.table(node, path);
             return t && readTexts(loader, *t, path, x.en);
         }},
    };
    // c is captured by value because the loop variable changes. channelSettings is built anew for
    // each call, referring to x.channels[c], speed[c] and unit[c].
    for (int c = 0; c < 2; ++c) {
        const std::string n = std::to_string(c + 1);
        const auto names = c == 0 ? Names{"1csatorna", "csatorna1", "channel1"}
                                  : Names{"2csatorna", "csatorna2", "channel2"};
        top.push_back({names, pageSection(ExperimentPage::TransmitReceive, [&, c](const toml::node &node,
                                                                                  const std::string &path) {
                           const toml::table *t = loader.table(node, path);
                           if (!t)
                               return false;
                           // Only a key spelled exactly "sebesseg" is remembered. Other spellings
                           // of the speed leave speedNode null, and a range error then points at
                           // the file's start.
                           if (const toml::node *s = t->get("sebesseg"))
                               speedNode[c] = s;
                           speedPath[c] = path;
                           return loader.section(*t, path,
                                                 channelSettings(loader, x.channels[c], speed[c], unit[c]));
                       })});
    }
    top.push_back({{"adatcsomag", "datapacket", "packet"},
                   pageSection(ExperimentPage::DataPacket,
                               sectionOf({{{"adat", "data"},
                                           [&](const toml::node &node, const std::string &path) {
                                               auto v = loader.wholeNumber(node, path, 0, 255);
                                               return v && (x.packet.byte = static_cast<int>(*v), true);
                                           }},
                                          {{"paritasbit", "paritas", "paritybit", "parity"},
                                           [&](const toml::node &node, const std::string &path) {
                                               auto v = loader.choice<ParityMode>(node, path, kChannelParity,
                                                                                  kChannelParityNames);
                                               return v && (x.packet.parity = *v, true);
                                           }},
                                          {{"stopbithossza", "stop", "stopbits", "stopbitlength"},
                                           [&](const toml::node &node, const std::string &path) {
                                               auto v = loader.choice<StopBits>(node, path, kStopBits,
                                                                                kStopBitsNames);
                                               return v && (x.packet.stop = *v, true);
                                           }}}))});
    // Built once, with references into x.stream and the locals above; the four byte string tables
    // share them.
    const StreamSections stream = streamSections(loader, x.stream, rxFraming, rxTouched, ownFormat);
    top.push_back({{"bajtok", "bytes"}, pageSection(ExperimentPage::ByteString, sectionOf(stream.bytes))});
    top.push_back(
        {{"ado", "transmitter"}, pageSection(ExperimentPage::ByteString, sectionOf(stream.transmitter))});
    top.push_back(
        {{"vevo", "receiver"}, pageSection(ExperimentPage::ByteString, sectionOf(stream.receiver))});
    top.push_back({{"vonal", "line"}, pageSection(ExperimentPage::ByteString, sectionOf(stream.line))});

    // The outcome the right answer claims, by page.
    std::vector<Setting> expectTransmit;
    // The expect channel tables use the same names as the channel setup tables.
    for (int c = 0; c < 2; ++c) {
        const auto names = c == 0 ? Names{"1csatorna", "csatorna1", "channel1"}
                                  : Names{"2csatorna", "csatorna2", "channel2"};
        expectTransmit.push_back({names, sectionOf(channelExpectation(loader, x.channelExpect[c]))});
    }
    // Spaces and underscores may group the cells and are removed, so "0 1001_0" gives "010010".
    // Any other character fails, and an empty text claims an empty cell string.
    const std::vector<Setting> expectPacket = {
        {{"cells", "cellak", "keret", "frame"},
         [&](const toml::node &node, const std::string &path) {
             auto v = loader.text(node, path);
             if (!v)
                 return false;
             std::string cells;
             for (char c : *v)
                 if (c == '0' || c == '1')
                     cells += c;
                 else if (c != ' ' && c != '_')
                     return loader.fail(Kind::BadValue, node.source(), path,
                                        "only 0, 1 and spaces are expected");
             x.packetExpect.cells = cells;
             return true;
         }},
        {{"paritybit", "paritasbit"},
         [&](const toml::node &node, const std::string &path) {
             // A single parity bit, 0 or 1.
             auto v = loader.wholeNumber(node, path, 0, 1);
             return v && (x.packetExpect.parityBit = static_cast<int>(*v), true);
         }},
    };
    const std::vector<Setting> expectStream = streamExpectation(loader, x.streamExpect);
    // The expect table is read with the current page's own list, so outcome keys of another page
    // are unknown settings. The byte string page leaves the switch and uses the stream list.
    top.push_back({{"expect", "elvart"}, [&](const toml::node &node, const std::string &path) {
                       const toml::table *t = loader.table(node, path);
                       if (!t)
                           return false;
                       switch (x.page) {
                       case ExperimentPage::TransmitReceive:
                           return loader.section(*t, path, expectTransmit);
                       case ExperimentPage::DataPacket:
                           return loader.section(*t, path, expectPacket);
                       case ExperimentPage::ByteString:
                           break;
                       }
                       return loader.section(*t, path, expectStream);
                   }});

    // Applies the whole root table. An unknown top-level key or any failing value ends the load
    // with its problem already recorded.
    if (!loader.section(root, {}, top))
        return false;

    // The speed's range depends on its unit: as the channel's speed field allows it.
    for (int c = 0; c < 2; ++c) {
        // The speed range depends on the unit and the channel. In kbps it is 1 .. 1000 for both;
        // in bps it is 100 .. 1000000 for channel 1 and 1000 .. 1000000 for channel 2. For
        // example, channel 2 at 500 bps gives "500 is outside 1000 .. 1000000 bps". A speed left
        // unset keeps the channel's value and is checked too.
        const bool kbps = unit[c] == SpeedUnit::Kbps;
        const long long min = kbps ? 1 : (c == 0 ? 100 : 1000);
        const long long max = kbps ? 1000 : 1000000;
        if (speed[c] < min || speed[c] > max)
            return loader.fail(Kind::OutOfRange, speedNode[c] ? speedNode[c]->source() : root.source(),
                               speedPath[c] + ".sebesseg",
                               std::to_string(speed[c]) + " is outside " + std::to_string(min) + " .. " +
                                   std::to_string(max) + (kbps ? " kbps" : " bps"),
                               std::to_string(min) + " .. " + std::to_string(max) +
                                   (kbps ? " kbps" : " bps"));
        x.channels[c].speed = speed[c];
        x.channels[c].speedUnit = unit[c];
    }
    // Framing keys without the flag give the receiver its own framing; the flag set to false drops
    // it even if keys were given; the flag set to true without keys gives a default Framing. With
    // neither, rxFraming stays unset and the receiver follows the transmitter.
    if (rxTouched || ownFormat.value_or(false))
        x.stream.rxFraming = ownFormat.value_or(true) ? std::optional<Framing>(rxFraming) : std::nullopt;

    // The texts a student cannot do without.
    const auto required = [&](const std::string &value, const char *name) {
        return !value.empty() || loader.fail(Kind::Missing, root.source(), std::string("hu.") + name,
                                             std::string("hu.") + name + " is missing");
    };
    if (!required(x.hu.title, "title") || !required(x.hu.question, "question"))
        return false;
    if (x.hu.answers.empty())
        return loader.fail(Kind::Missing, root.source(), "hu.answers", "hu.answers is missing");
    // English answers are optional, but when given they must match the Hungarian count, as texts()
    // would otherwise use the Hungarian ones.
    if (!x.en.answers.empty() && x.en.answers.size() != x.hu.answers.size())
        return loader.fail(Kind::BadValue, root.source(), "en.answers",
                           "en.answers has " + std::to_string(x.en.answers.size()) + " answers, hu.answers " +
                               std::to_string(x.hu.answers.size()));
    if (!rightNode)
        return loader.fail(Kind::Missing, root.source(), "right",
                           "right (the right answer, from 1) is missing");
    // x.right counts from 0, so right = 4 with 3 answers gives "4 is outside 1 .. 3".
    if (x.right >= static_cast<int>(x.hu.answers.size()))
        return loader.fail(Kind::OutOfRange, rightNode->source(), "right",
                           std::to_string(x.right + 1) + " is outside 1 .. " +
                               std::to_string(x.hu.answers.size()),
                           "1 .. " + std::to_string(x.hu.answers.size()));
    // The page's own expectation must state at least one outcome. Other pages' expectations cannot
    // be filled, because the expect table is read by page.
    const bool stated = x.page == ExperimentPage::TransmitReceive
                            ? x.channelExpect[0].any() || x.channelExpect[1].any()
                        : x.page == ExperimentPage::DataPacket ? x.packetExpect.any()
                                                               : x.streamExpect.any();
    if (!stated)
        return loader.fail(Kind::Missing, root.source(), "expect",
                           "[expect] states no outcome for the model to check the right answer against");
    return true;
}

} // namespace

// Folds a name the way table keys are folded, parentheses dropped.
std::string foldName(std::string_view name)
{
    return fold(name, true);
}

// The location is the file name plus the line when the line is known (above 0); the column is not
// part of the message. For example: "x.toml:12: \"csatorna1.kesleltetes\" out of range: 1200 is
// outside 0 .. 999".
std::string LoadProblem::message() const
{
    std::string where = file;
    if (line > 0)
        where += ':' + std::to_string(line);
    switch (kind) {
    case Kind::None:
        return where + ": no problem";
    case Kind::Unreadable:
        return where + ": cannot be read: " + detail;
    case Kind::Syntax:
        return where + ": not a valid experiment file: " + detail;
    case Kind::UnknownSetting:
        return where + ": unknown setting \"" + setting + "\"" + (detail.empty() ? "" : ": " + detail);
    case Kind::OutOfRange:
        return where + ": \"" + setting + "\" out of range: " + detail;
    case Kind::BadValue:
        return where + ": \"" + setting + "\": " + detail;
    case Kind::Missing:
        return where + ": " + detail;
    }
    return where;
}

// A syntax error takes its location from the TOML parser. Whenever a problem is recorded, the
// result carries only the problem and no experiment.
LoadResult parseExperiment(std::string_view text, const std::string &fileName)
{
    LoadResult result;
    Loader loader(fileName);
    toml::table root;
    try {
        root = toml::parse(text, fileName);
    } catch (const toml::parse_error &error) {
        loader.fail(Kind::Syntax, error.source(), {}, std::string(error.description()));
        result.problem = loader.problem();
        return result;
    }
    Experiment experiment;
    // The file name is set before reading so the experiment keeps it even though reading may add
    // nothing else.
    experiment.file = fileName;
    if (!readExperiment(loader, root, experiment)) {
        result.problem = loader.problem();
        return result;
    }
    result.experiment = std::move(experiment);
    return result;
}

LoadResult loadExperiment(const std::string &path)
{
    // Opened in binary mode so the bytes reach the TOML parser unchanged.
    std::ifstream in(utf8Path(path), std::ios::binary);
    std::ostringstream text;
    if (in)
        text << in.rdbuf(); // an empty file sets the stream's fail bit: only bad() is a read error
    // A missing or unopenable file is reported directly, with only the path and no line.
    if (!in.is_open() || in.bad()) {
        LoadResult result;
        result.problem.kind = Kind::Unreadable;
        result.problem.file = path;
        result.problem.detail = "no such file, or it cannot be opened";
        return result;
    }
    return parseExperiment(text.str(), path);
}

// Uses the error_code overloads, so nothing throws. A missing folder gives an empty list, and an
// error mid-way ends the listing with what was found. Only regular files with the exact lower-case
// extension ".toml" are kept. Paths are copied byte for byte from UTF-8 and sorted, since
// directory iteration order is unspecified.
std::vector<std::string> experimentFiles(const std::string &folder)
{
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(utf8Path(folder), error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path &path = it->path();
        if (path.extension() == ".toml" && it->is_regular_file(error)) {
            const std::u8string name = path.u8string();
            files.emplace_back(name.begin(), name.end());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace rs232::lesson

namespace rs232::lesson {

namespace {

std::string tomlString(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
                out += buffer;
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

// Adds ".0" when "%g" gives a bare integer, so 5 is written as 5.0, a TOML float. "0.5" and
// "1e+06" already read as floats.
std::string numberText(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    std::string text = buffer;
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

// Writes the names the loader folds back to the same mode: "fix 0" folds to "fix0" and "páros" to
// "paros". Odd, and any value outside the cases, is written as "páratlan".
const char *channelParityName(ParityMode parity)
{
    switch (parity) {
    case ParityMode::None:
        return "nincs";
    case ParityMode::Fixed0:
        return "fix 0";
    case ParityMode::Fixed1:
        return "fix 1";
    case ParityMode::Even:
        return "páros";
    case ParityMode::Odd:
        break;
    }
    return "páratlan";
}

// The byte string page names fixed parities by the bare digits "0" and "1", which kStreamParity
// accepts. Every other mode uses the channel name.
const char *streamParityName(ParityMode parity)
{
    switch (parity) {
    case ParityMode::Fixed0:
        return "0";
    case ParityMode::Fixed1:
        return "1";
    default:
        return channelParityName(parity);
    }
}

// Written unquoted, so 1.5 is a TOML float and loads back through choice as "15".
const char *stopName(StopBits stop)
{
    switch (stop) {
    case StopBits::One:
        return "1";
    case StopBits::OneAndHalf:
        return "1.5";
    case StopBits::Two:
        break;
    }
    return "2";
}

// "bitidő" folds to "bitido" and "µs" to "us", both of which the delay unit choice accepts.
const char *delayUnitName(DelayUnit unit)
{
    switch (unit) {
    case DelayUnit::BitTimes:
        return "bitidő";
    case DelayUnit::Microseconds:
        return "µs";
    case DelayUnit::Milliseconds:
        break;
    }
    return "ms";
}

// "16×" folds to "16x" and "ideális" to "idealis", as the receiver kind choice expects.
const char *kindName(ReceiverKind kind)
{
    switch (kind) {
    case ReceiverKind::Ideal:
        return "ideális";
    case ReceiverKind::Oversample16:
        return "16×";
    case ReceiverKind::Oversample8:
        break;
    }
    return "8×";
}

// Key spellings with underscores fold to the loader's names, e.g. "stop_bitek" folds to
// "stopbitek".
void writeFraming(std::ostream &out, const Framing &framing)
{
    out << "adatbitek = " << framing.dataBits << '\n'
        << "paritas = " << tomlString(streamParityName(framing.parity)) << '\n'
        << "stop_bitek = " << stopName(framing.stop) << '\n';
}

// Writes only the current page's tables, since the loader refuses another page's tables. Each key
// and value uses a spelling that folds to one the loader accepts.
void writeSettings(std::ostream &out, const Experiment &x)
{
    switch (x.page) {
    case ExperimentPage::TransmitReceive:
        for (int c = 0; c < 2; ++c) {
            const ChannelSettings &s = x.channels[static_cast<std::size_t>(c)];
            out << "\n[csatorna" << c + 1 << "]\n"
                << "adatkuldes = " << (s.sending ? "true" : "false") << '\n'
                << "handshake = " << (s.handshake ? "true" : "false") << '\n'
                << "kesleltetes = " << s.delay << '\n'
                << "kesleltetes_tipus = " << tomlString(delayUnitName(s.delayUnit)) << '\n'
                << "adat = " << s.dataByte << '\n'
                << "sebesseg = " << s.speed << '\n'
                << "mertekegyseg = " << (s.speedUnit == SpeedUnit::Kbps ? "\"kbps\"" : "\"bps\"") << '\n'
                << "paritas = " << tomlString(channelParityName(s.parity)) << '\n'
                << "stop = " << stopName(s.stopBits) << '\n';
        }
        break;
    case ExperimentPage::DataPacket:
        out << "\n[adatcsomag]\n"
            << "adat = " << x.packet.byte << '\n'
            << "paritas = " << tomlString(channelParityName(x.packet.parity)) << '\n'
            << "stop = " << stopName(x.packet.stop) << '\n';
        break;
    case ExperimentPage::ByteString: {
        const ByteStringSetup &s = x.stream;
        out << "\n[bajtok]\n";
        // Hex values are written when they are set, formatted for the transmitter's data bits;
        // otherwise the text is written.
        if (s.hex) {
            out << "hex = " << tomlString(hexText(*s.hex, s.txFraming.dataBits)) << '\n';
        } else {
            out << "szoveg = " << tomlString(s.text) << '\n';
        }
        out << "ismetles = " << s.repeat << '\n';
        out << "\n[ado]\n"
            << "sebesseg = " << s.txRate << '\n'
            << "orajel_hibaja = " << numberText(s.txClockError) << '\n';
        writeFraming(out, s.txFraming);
        out << "szunet = " << numberText(s.idleBits) << '\n';
        out << "\n[vevo]\n"
            << "sebesseg = " << s.rxRate << '\n'
            << "orajel_hibaja = " << numberText(s.rxClockError) << '\n'
            << "fajta = " << tomlString(kindName(s.rxKind)) << '\n'
            << "eltero_keretformatum = " << (s.rxFraming ? "true" : "false") << '\n';
        if (s.rxFraming)
            writeFraming(out, *s.rxFraming);
        out << "\n[vonal]\n"
            << "zaj = " << numberText(s.noise) << '\n'
            << "impulzus = " << numberText(s.noiseWidth) << '\n'
            << "mag = " << s.seed << '\n'
            << "szakadas = " << numberText(s.breakBits) << '\n'
            << "invertalt_vonal = " << (s.invert ? "true" : "false") << '\n';
        break;
    }
    }
}

// Lists fault names in the memo's order and skips the success messages. The check sorts both
// sides, so the order does not matter when it is read back.
std::string faultList(const ChannelResult &result)
{
    std::string text = "[";
    bool first = true;
    for (ResultMessage message : result.messages)
        if (auto name = faultName(message)) {
            text += (first ? "" : ", ") + tomlString(*name);
            first = false;
        }
    return text + "]";
}

// The outcome the page gives now, as the key of a new experiment.
void writeOutcome(std::ostream &out, const Experiment &x)
{
    out << "\n# What the page shows with these settings, as the model gives it; the right answer claims it "
           "and\n"
           "# rs232line experiment check compares it with the model.\n";
    switch (x.page) {
    case ExperimentPage::TransmitReceive: {
        // Uses the same run and channel evaluation as checkTransmitReceive, so a fresh template's
        // outcome keys agree with the model.
        const LinkRun run = transmitReceiveRun(x);
        for (int c = 1; c <= 2; ++c) {
            const ChannelResult result = EvaluateChannel(run, c, run.partner(c).settings.dataByte);
            out << "[expect.channel" << c << "]\n"
                << "verdict = " << tomlString(verdictName(verdictOf(result))) << '\n';
            // The byte is omitted when no frame was read, since there is no received byte to
            // state.
            if (!result.noFrame)
                out << "byte = " << result.receivedByte << '\n';
            out << "faults = " << faultList(result) << '\n';
        }
        break;
    }
    case ExperimentPage::DataPacket: {
        const PacketRun run = dataPacketRun(x);
        std::string cells;
        for (unsigned k = 0; k < run.cells.cellCount; ++k)
            cells += static_cast<char>('0' + run.cells.cells[k]);
        out << "[expect]\ncells = " << tomlString(cells) << '\n';
        if (run.parityText)
            out << "parity_bit = " << *run.parityText << '\n';
        break;
    }
    case ExperimentPage::ByteString: {
        const Outcome<StreamRun> run = byteStringRun(x);
        out << "[expect]\n";
        // When the page cannot run, the error goes into a TOML comment and all_right = false is
        // still written. The [expect] table then states an outcome, which loading requires.
        if (!run) {
            out << "# The page cannot run with these settings: " << run.error << "\nall_right = false\n";
            break;
        }
        const StreamSummary summary = summarizeStreamRun(*run, OperationalRange{});
        const ReceptionTotals &t = run->received.totals;
        // Only these totals are written; the other stream outcomes a key may state are left for
        // the author to add.
        out << "all_right = " << (summary.allRight ? "true" : "false") << '\n'
            << "frames = " << t.frames << '\n'
            << "framing_errors = " << t.framing << '\n'
            << "parity_errors = " << t.parity << '\n'
            << "breaks = " << t.breaks << '\n';
        break;
    }
    }
}

} // namespace

std::string experimentTemplate(const Experiment &x)
{
    // The page name is written with accents; pageOf folds it back to the same page.
    const char *page = x.page == ExperimentPage::TransmitReceive ? "adásvétel"
                       : x.page == ExperimentPage::DataPacket    ? "adatcsomag"
                                                                 : "bájtfolyam";
    std::ostringstream out;
    // Placeholder texts in both languages with two answers, right = 1 and order 100, so that the
    // template passes every check that reading the file makes.
    out << "# An experiment: the page below is set up as written, the student answers the question, then\n"
           "# \"Megnézem\" runs the page. Fill in the texts and the answers; \"right\" is the right "
           "answer's\n"
           "# number, counted from 1.\n"
        << "page = " << tomlString(page) << '\n'
        << "order = 100\n"
        << "right = 1\n\n"
        << "[hu]\n"
        << "topic = \"Saját kísérletek\"\n"
        << "title = \"Új kísérlet\"\n"
        << "situation = \"Írja le a helyzetet két-három mondatban.\"\n"
        << "question = \"Mit mutat az oldal a futtatás után?\"\n"
        << "answers = [\"A helyes válasz\", \"Egy másik válasz\"]\n"
        << "explanation = \"Miért ez a helyes válasz, abból, amit az oldal mutat.\"\n\n"
        << "[en]\n"
        << "topic = \"Own experiments\"\n"
        << "title = \"New experiment\"\n"
        << "situation = \"Describe the situation in two or three sentences.\"\n"
        << "question = \"What does the page show after the run?\"\n"
        << "answers = [\"The right answer\", \"Another answer\"]\n"
        << "explanation = \"Why this answer is right, from what the page shows.\"\n";
    writeSettings(out, x);
    writeOutcome(out, x);
    return out.str();
}

} // namespace rs232::lesson
