// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/task_picture.h"

#include <array>

namespace rs232::lesson {

namespace {

// Palette indices.
enum Ink : std::uint8_t { White, Black, StartTint, DataTint, ParityTint, StopTint, Grey };

// The fixed height in pixels: the digits take rows 4 to 13 and the tinted band runs from row 20
// (kHigh - 4) to row 65 (kLow + 6, exclusive).
constexpr int kHeight = 74;
// Blank columns on each side; the edge stroke at x0 - 1 of the first cell still falls inside the
// canvas.
constexpr int kMargin = 10;
// The line is drawn 2 pixels thick downward from this row, so rows 24 and 25 are used at level 1.
constexpr int kHigh = 24; // the line's top row at level 1
constexpr int kLow = 60;  // at level 0

// The segment colours mixed with white, light enough for the black line and digits on top.
Rgb tint(Rgb colour)
{
    // The mix keeps two fifths of the channel's distance from white: c = 0 gives 255 - 102 = 153
    // and c = 255 stays 255. The arithmetic is done in int, so (255 - c) * 2 does not wrap.
    const auto mix = [](std::uint8_t c) { return static_cast<std::uint8_t>(255 - (255 - c) * 2 / 5); };
    return {mix(colour.r), mix(colour.g), mix(colour.b)};
}

// An image of palette indices stored row by row. Every pixel starts as White (index 0).
class Canvas
{
public:
    Canvas(int width, int height)
        : m_width(width), m_height(height),
          m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), White)
    {
    }
    // Fills the half-open rectangle [x0, x1) × [y0, y1), clipped to the canvas, so callers may
    // pass coordinates past an edge; nothing is drawn when x1 <= x0 or y1 <= y0.
    void fill(int x0, int y0, int x1, int y1, std::uint8_t ink)
    {
        for (int y = std::max(0, y0); y < std::min(m_height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(m_width, x1); ++x)
                m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                         static_cast<std::size_t>(x)] = ink;
    }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Unlike fill, at does not clip, so x and y must lie inside the canvas. pngOf only reads
    // within width() and height().
    std::uint8_t at(int x, int y) const
    {
        return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                        static_cast<std::size_t>(x)];
    }

private:
    int m_width, m_height;
    std::vector<std::uint8_t> m_pixels;
};

// A 3x5 font of the two digits a line shows, drawn twice as large.
void drawDigit(Canvas &canvas, char digit, int centreX, int top)
{
    // Each glyph lists 5 rows of 3 cells; '1' marks an inked cell. The second glyph is used for
    // '1' and the first for any other character.
    static constexpr std::array<const char *, 2> glyphs{"111101101101111", "010110010010111"};
    const char *glyph = glyphs[digit == '1' ? 1 : 0];
    // The doubled glyph is 6 pixels wide, so starting 3 pixels left of centreX centres it.
    const int left = centreX - 3;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            if (glyph[row * 3 + col] == '1')
                canvas.fill(left + col * 2, top + row * 2, left + col * 2 + 2, top + row * 2 + 2, Black);
}

// Packs bits into bytes starting at bit 0 of each byte, the order deflate streams use.
class BitWriter
{
public:
    // Writes the low `bits` bits of value, least significant first. For example, put(1, 1)
    // followed by put(1, 2) fills bits 0 to 2 of the first byte with 1, 1, 0, giving the value 3.
    void put(std::uint32_t value, int bits)
    {
        for (int i = 0; i < bits; ++i) {
            m_byte |= static_cast<std::uint8_t>(((value >> i) & 1u) << m_used);
            if (++m_used == 8)
                flush();
        }
    }
    // Huffman codes go most significant bit first.
    void putCode(std::uint32_t code, int bits)
    {
        // Huffman codes are sent one bit at a time from the top bit, so that each code's first bit
        // lands in the lowest free position.
        for (int i = bits - 1; i >= 0; --i)
            put((code >> i) & 1u, 1);
    }
    // Pads a partial last byte with zero bits. The output is moved out, so finish is meant to be
    // called once, at the end.
    std::string finish()
    {
        if (m_used)
            flush();
        return std::move(m_out);
    }

private:
    void flush()
    {
        m_out += static_cast<char>(m_byte);
        m_byte = 0;
        m_used = 0;
    }
    std::string m_out;
    std::uint8_t m_byte = 0;
    int m_used = 0;
};

// Deflate's fixed literal/length code: symbols 0–143 take 8 bits from 0x30, 144–255 take 9 bits
// from 0x190, 256–279 take 7 bits from 0, and 280–287 take 8 bits from 0xC0. For example, the byte
// 65 is sent as 0x71 in 8 bits, and symbol 256 as seven zero bits.
void putLiteral(BitWriter &out, unsigned symbol)
{
    if (symbol < 144)
        out.putCode(0x30 + symbol, 8);
    else if (symbol < 256)
        out.putCode(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        out.putCode(symbol - 256, 7);
    else
        out.putCode(0xC0 + symbol - 280, 8);
}

// A run of length 3..258 repeating the byte before it: a match at distance 1.
void putRepeat(BitWriter &out, unsigned length)
{
    // Base match lengths and extra-bit counts for length symbols 257 to 285.
    static constexpr std::array<unsigned, 29> base{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                   15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                   67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::array<int, 29> extra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    // Finds the largest base not above length by searching from the top, so length must be at
    // least 3. For example, length 20 stops at base 19 (index 12), which is sent as symbol 269
    // with 2 extra bits holding 1.
    std::size_t code = base.size() - 1;
    while (base[code] > length)
        --code;
    putLiteral(out, 257 + static_cast<unsigned>(code));
    // Extra bits, unlike Huffman codes, go least significant first, so they use put.
    out.put(length - base[code], extra[code]);
    // Fixed distance codes are 5 bits long; code 0 means distance 1 and needs no extra bits.
    out.putCode(0, 5); // distance code 0: distance 1
}

// zlib data of one fixed-Huffman deflate block that codes runs of equal bytes as matches; a picture of
// flat colours shrinks to a small fraction of its pixels.
std::string zlibOf(const std::string &data)
{
    BitWriter bits;
    // The block header comes first: BFINAL = 1, then BTYPE = 01 (fixed codes) in two bits.
    bits.put(1, 1); // the last block
    bits.put(1, 2); // fixed Huffman codes
    std::size_t i = 0;
    while (i < data.size()) {
        // Each run's first byte is sent as a literal, so that a distance-1 match has a byte to
        // copy.
        putLiteral(bits, static_cast<unsigned char>(data[i]));
        std::size_t run = 0;
        while (i + 1 + run < data.size() && data[i + 1 + run] == data[i])
            ++run;
        std::size_t left = run;
        // Long runs are split into matches of at most 258 bytes, and fewer than 3 leftover bytes
        // go out as literals. For example, a run of 260 gives one 258-byte match and two literals,
        // while 261 gives matches of 258 and 3.
        while (left >= 3) {
            const std::size_t length = std::min<std::size_t>(left, 258);
            putRepeat(bits, static_cast<unsigned>(length));
            left -= length;
        }
        for (; left > 0; --left)
            putLiteral(bits, static_cast<unsigned char>(data[i]));
        i += 1 + run;
    }
    // Symbol 256 ends the block.
    putLiteral(bits, 256);
    // Adler-32 of the uncompressed data, with sums modulo 65521. For empty data the result is 1.
    std::uint32_t a = 1, b = 0;
    for (char c : data) {
        a = (a + static_cast<unsigned char>(c)) % 65521u;
        b = (b + a) % 65521u;
    }
    const std::uint32_t adler = (b << 16) | a;
    // The zlib header: deflate with a 32K window and no preset dictionary; 0x7801 = 31 × 991
    // satisfies the header check.
    std::string out = "\x78\x01";
    out += bits.finish();
    // The Adler-32 checksum follows the deflate data in big-endian order.
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((adler >> shift) & 0xFFu);
    return out;
}

// CRC-32 as PNG chunks use it: the reflected polynomial 0xEDB88320, with all ones as the initial
// value and as the final XOR. The table is built once, on the first call.
std::uint32_t crc32(const std::string &data)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (char byte : data)
        c = table[(c ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putBigEndian(std::string &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFFu);
}

// The length field counts only the data, while the CRC covers the 4-byte type and the data. type
// must point to at least 4 characters.
void putChunk(std::string &png, const char *type, const std::string &data)
{
    putBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    putBigEndian(png, crc32(typed));
}

std::string pngOf(const Canvas &canvas, const std::vector<Rgb> &palette)
{
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(canvas.width()));
    putBigEndian(header, static_cast<std::uint32_t>(canvas.height()));
    // Bit depth 8, colour type 3 (palette), then compression, filter and interlace methods 0.
    header += std::string("\x08\x03\x00\x00\x00", 5); // 8 bits per palette index, no interlace
    putChunk(png, "IHDR", header);
    std::string colours;
    for (const Rgb &c : palette) {
        colours += static_cast<char>(c.r);
        colours += static_cast<char>(c.g);
        colours += static_cast<char>(c.b);
    }
    // Pixels store Ink values, so the palette must list its colours in the Ink order.
    putChunk(png, "PLTE", colours);
    std::string rows;
    // Each row is one filter-type byte followed by width index bytes.
    rows.reserve(static_cast<std::size_t>((canvas.width() + 1) * canvas.height()));
    for (int y = 0; y < canvas.height(); ++y) {
        rows += '\0'; // no filter
        for (int x = 0; x < canvas.width(); ++x)
            rows += static_cast<char>(canvas.at(x, y));
    }
    // The whole image goes into a single IDAT chunk.
    putChunk(png, "IDAT", zlibOf(rows));
    putChunk(png, "IEND", {});
    return png;
}

// Idle, and any value outside the cases, is left uncoloured.
std::uint8_t inkOf(FrameSegment segment)
{
    switch (segment) {
    case FrameSegment::Start:
        return StartTint;
    case FrameSegment::Data:
        return DataTint;
    case FrameSegment::Parity:
        return ParityTint;
    case FrameSegment::Stop:
        return StopTint;
    case FrameSegment::Idle:
        break;
    }
    return White;
}

} // namespace

bool taskHasPicture(const Task &task)
{
    return hasInput(task.kind, Input::Bits) && !task.bits.empty();
}

// frameBits(0, ...) is called only for its length, which is one frame in bits. Each bit's position
// within its frame, taken modulo that length, picks its part: 0 is the start bit, 1 to dataBits
// are data, the next is parity if the framing has one, and the rest are stop bits. For example, in
// 7E1 (10 bits) the bit at index 12 is at position 2, a data bit.
std::vector<FrameSegment> bitSegments(const Task &task)
{
    std::vector<FrameSegment> segments;
    const std::size_t frameLength = frameBits(0, task.framing).size();
    const std::size_t data = static_cast<std::size_t>(task.framing.dataBits);
    const bool parity = task.framing.parity != ParityMode::None;
    for (std::size_t i = 0; i < task.bits.size(); ++i) {
        const std::size_t at = i % frameLength;
        if (at == 0)
            segments.push_back(FrameSegment::Start);
        else if (at <= data)
            segments.push_back(FrameSegment::Data);
        else if (parity && at == data + 1)
            segments.push_back(FrameSegment::Parity);
        else
            segments.push_back(FrameSegment::Stop);
    }
    return segments;
}

std::string taskPicturePng(const Task &task)
{
    if (!taskHasPicture(task))
        return {};
    // For example, 10 bits give 12 cells; 12 <= 18, so each cell is 28 pixels and the canvas is 2
    // × 10 + 12 × 28 = 356 pixels wide.
    const int cells = static_cast<int>(task.bits.size()) + 2; // an idle bit time on each side
    const int cell = cells <= 18 ? 28 : 14;
    Canvas canvas(2 * kMargin + cells * cell, kHeight);
    // Framing tasks stay untinted, since the tints come from task.framing, which that kind of task
    // asks for.
    const bool tinted = task.kind != TaskKind::Framing;
    const std::vector<FrameSegment> segments = bitSegments(task);
    // The line starts at the idle level 1, so the first idle cell draws no edge.
    char level = '1';
    for (int c = 0; c < cells; ++c) {
        const int x0 = kMargin + c * cell;
        // Cell 0 and the last cell are idle bit times: they stay at level 1 with no digit and no
        // tint.
        const int bit = c - 1;
        const bool inFrame = bit >= 0 && bit < static_cast<int>(task.bits.size());
        const char next = inFrame ? task.bits[static_cast<std::size_t>(bit)] : '1';
        if (inFrame) {
            if (tinted)
                canvas.fill(x0, kHigh - 4, x0 + cell, kLow + 6,
                            inkOf(segments[static_cast<std::size_t>(bit)]));
            // A 1-pixel grey mark at each bit cell's left edge separates the bit times.
            canvas.fill(x0, kHigh - 4, x0 + 1, kLow + 6, Grey);
            drawDigit(canvas, next, x0 + cell / 2, 4);
        }
        // A level change draws a 2-pixel vertical stroke at the cell boundary, from the high row
        // down to the bottom of the low line.
        if (next != level)
            canvas.fill(x0 - 1, kHigh, x0 + 1, kLow + 2, Black);
        const int y = next == '1' ? kHigh : kLow;
        // The level line reaches one pixel past each side of the cell so that it joins the
        // vertical strokes.
        canvas.fill(x0 - 1, y, x0 + cell + 1, y + 2, Black);
        level = next;
    }
    const std::vector<Rgb> palette{{255, 255, 255},
                                   {0, 0, 0},
                                   tint(SegmentColours::Start),
                                   tint(SegmentColours::Data),
                                   tint(SegmentColours::Parity),
                                   tint(SegmentColours::Stop),
                                   {170, 170, 170}};
    return pngOf(canvas, palette);
}

} // namespace rs232::lesson
