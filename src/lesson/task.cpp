// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/task.h"

#include "stream/framing_detect.h"

#include <cstdio>

namespace rs232::lesson {

namespace {

constexpr std::array<std::uint32_t, 5> kEasyRates{1200, 2400, 4800, 9600, 19200};
constexpr std::array<std::uint32_t, 9> kNormalRates{300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
constexpr std::array<std::uint32_t, 12> kHardRates{300,   600,   1200,  2400,  4800,  9600,
                                                   14400, 19200, 28800, 38400, 57600, 115200};

// Redraws before a task settles for what it has; every loop below ends far sooner in practice.
constexpr int kMaxAttempts = 400;

template <typename T, std::size_t N> T pick(TaskRandom &random, const std::array<T, N> &items)
{
    return items[random.below(static_cast<unsigned>(N))];
}

std::uint32_t drawRate(TaskRandom &random, Difficulty difficulty)
{
    switch (difficulty) {
    case Difficulty::Easy:
        return pick(random, kEasyRates);
    case Difficulty::Normal:
        return pick(random, kNormalRates);
    case Difficulty::Hard:
        break;
    }
    return pick(random, kHardRates);
}

enum class ParityNeed { Any, Required, EvenOrOddOnly };

// A framing of the difficulty. Drawn frames have whole stop bits, so 1.5 comes only with allowHalfStop.
Framing drawFraming(TaskRandom &random, Difficulty difficulty, ParityNeed need, bool allowHalfStop = false)
{
    Framing framing;
    switch (difficulty) {
    case Difficulty::Easy:
        framing.dataBits = 8;
        break;
    case Difficulty::Normal:
        framing.dataBits = random.between(7, 8);
        break;
    case Difficulty::Hard:
        framing.dataBits = random.between(5, 9);
        break;
    }
    // Mark and space parities come with the hard tasks only, and never in a line whose framing is to be
    // told from it: a bit that is always 1 or always 0 reads as data there.
    std::vector<ParityMode> parities;
    if (need != ParityNeed::Required)
        parities.push_back(ParityMode::None);
    parities.push_back(ParityMode::Even);
    parities.push_back(ParityMode::Odd);
    if (difficulty == Difficulty::Hard && need != ParityNeed::EvenOrOddOnly) {
        parities.push_back(ParityMode::Fixed1);
        parities.push_back(ParityMode::Fixed0);
    }
    framing.parity = parities[random.below(static_cast<unsigned>(parities.size()))];
    if (difficulty != Difficulty::Easy) {
        const unsigned stops = allowHalfStop && difficulty == Difficulty::Hard ? 3u : 2u;
        const unsigned stop = random.below(stops);
        framing.stop = stop == 0 ? StopBits::One : stop == 1 ? StopBits::Two : StopBits::OneAndHalf;
    }
    return framing;
}

unsigned drawValue(TaskRandom &random, const Framing &framing, bool printable)
{
    if (printable && framing.dataBits >= 7)
        return 0x21u + random.below(0x7Eu - 0x21u + 1u);
    return random.below(framing.maxValue() + 1u);
}

ReceiverKind drawReceiver(TaskRandom &random, Difficulty difficulty)
{
    switch (difficulty) {
    case Difficulty::Easy:
        return ReceiverKind::Ideal;
    case Difficulty::Normal:
        return random.below(2) == 0 ? ReceiverKind::Ideal : ReceiverKind::Oversample16;
    case Difficulty::Hard:
        break;
    }
    constexpr std::array kinds{ReceiverKind::Ideal, ReceiverKind::Oversample16, ReceiverKind::Oversample8};
    return pick(random, kinds);
}

// The line of some bits at a rate: one idle bit time, the bits, then idle.
Line lineOfBits(const std::string &bits, double bitTime)
{
    Line line;
    line.startLevel = 1;
    char level = '1';
    for (std::size_t i = 0; i < bits.size(); ++i)
        if (bits[i] != level) {
            line.edges.push_back((1.0 + static_cast<double>(i)) * bitTime);
            level = bits[i];
        }
    if (level != '1')
        line.edges.push_back((1.0 + static_cast<double>(bits.size())) * bitTime);
    line.end = (3.0 + static_cast<double>(bits.size())) * bitTime;
    return line;
}

enum class Reading { Right, Wrong, Unclear };

// How a receiver reads one frame sent at the task's rate, over every phase of its sample clock: right at
// all of them, wrong at all of them, or unclear (mixed, or right with votes that disagreed).
Reading simulatedReading(const Task &task)
{
    const double bitTime = 1e6 / task.rate;
    const Line line = lineOfBits(task.bits, bitTime);
    ReceiverSettings settings;
    settings.kind = task.receiver;
    settings.rate = task.rxRate;
    settings.framing = task.framing;
    const int phases = task.receiver == ReceiverKind::Ideal ? 1 : 16;
    int right = 0, wrong = 0;
    for (int p = 0; p < phases; ++p) {
        settings.phase = static_cast<double>(p) / phases;
        const Outcome<Reception> rx = receive(settings, line);
        if (!rx)
            return Reading::Unclear;
        const bool clean = rx->frames.size() == 1 && rx->falseStarts.empty() && rx->frames[0].ok() &&
                           rx->frames[0].value == task.value;
        const bool failed = rx->frames.size() != 1 || !rx->falseStarts.empty() || rx->frames[0].failed() ||
                            rx->frames[0].value != task.value;
        right += clean;
        wrong += failed;
    }
    if (right == phases)
        return Reading::Right;
    if (wrong == phases)
        return Reading::Wrong;
    return Reading::Unclear;
}

void drawRange(Task &task, TaskRandom &random, Difficulty difficulty)
{
    task.receiver = drawReceiver(random, difficulty);
    // Each bit's middle vote must fall inside that bit. The stop bit's is the last and furthest off: a
    // slow receiver votes late, up to one tick later again when it oversamples (its sample 1 comes at the
    // first tick after the start edge); a fast one votes early.
    const double k = stopBitIndex(task.framing);
    const double lateTicks = task.receiver == ReceiverKind::Ideal ? 0.0 : 1.0 / samplesPerBit(task.receiver);
    task.rangeLow = task.rate * (k + 0.5 + lateTicks) / (k + 1.0);
    task.rangeHigh = task.rate * (k + 0.5) / k;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        task.value = drawValue(random, task.framing, false);
        task.bits = frameBits(task.value, task.framing);
        int percent = random.between(1, 9);
        if (random.below(2) == 0)
            percent = -percent;
        task.rxRate =
            static_cast<std::uint32_t>(static_cast<std::int64_t>(task.rate) * (100 + percent) / 100);
        const bool inside = task.rxRate > task.rangeLow && task.rxRate <= task.rangeHigh;
        // Only a clear case makes a task: the simulated receiver must agree with the reasoning at every
        // phase of its clock, so the answer does not hang on a bit that happens to repeat its neighbour.
        const Reading reading = simulatedReading(task);
        if ((inside && reading == Reading::Right) || (!inside && reading == Reading::Wrong)) {
            task.readsRight = inside;
            return;
        }
    }
    // No clear case came up: a receiver at the transmitter's own rate reads every frame right.
    task.rxRate = task.rate;
    task.readsRight = true;
}

void drawError(Task &task, TaskRandom &random, Difficulty difficulty)
{
    constexpr std::array errors{LineError::None, LineError::Framing, LineError::Parity, LineError::Break};
    task.error = pick(random, errors);
    if (task.error == LineError::Parity && task.framing.parity != ParityMode::Even &&
        task.framing.parity != ParityMode::Odd)
        task.framing.parity = random.below(2) == 0 ? ParityMode::Even : ParityMode::Odd;
    do
        task.value = drawValue(random, task.framing, difficulty != Difficulty::Hard);
    while (task.value == 0);
    task.bits = frameBits(task.value, task.framing);
    const std::size_t stopFrom = static_cast<std::size_t>(1 + task.framing.frameBits());
    switch (task.error) {
    case LineError::None:
        break;
    case LineError::Framing:
        for (std::size_t i = stopFrom; i < task.bits.size(); ++i)
            task.bits[i] = '0';
        break;
    case LineError::Parity:
        task.bits[stopFrom - 1] = task.bits[stopFrom - 1] == '0' ? '1' : '0';
        break;
    case LineError::Break:
        task.value = 0;
        task.bits.assign(task.bits.size(), '0');
        break;
    }
}

// Back-to-back frames whose framing the line itself tells: a parity bit takes both values and is right in
// every frame; without parity the top data bit is no one's parity; the framing detection of the byte
// string model reads the same framing from it.
void drawFramingLine(Task &task, TaskRandom &random, Difficulty difficulty)
{
    // The framing detection takes a parity bit for one only over eight frames or more.
    constexpr int kFrames = 8;
    for (int attempt = 0;; ++attempt) {
        if (attempt >= kMaxAttempts)
            task.framing = Framing{}; // 8N1 reads right from almost any bytes
        else if (attempt % 20 == 0)
            task.framing =
                drawFraming(random, difficulty == Difficulty::Easy ? Difficulty::Normal : difficulty,
                            ParityNeed::EvenOrOddOnly);
        if (difficulty == Difficulty::Easy)
            task.framing.stop = StopBits::One;
        task.values.clear();
        task.bits.clear();
        for (int i = 0; i < kFrames; ++i) {
            task.values.push_back(drawValue(random, task.framing, false));
            task.bits += frameBits(task.values.back(), task.framing);
        }
        TransmitterSettings settings;
        settings.rate = task.rate;
        settings.framing = task.framing;
        const Outcome<Transmission> sent = transmit(settings, task.values);
        if (!sent)
            continue;
        const Outcome<FramingDetection> told = detectFraming(sent->line, sent->bitTime);
        if (!told || told->framing != task.framing || told->frames != kFrames)
            continue;
        // Without parity, the top data bit must not look like an even or odd parity bit of the rest.
        if (task.framing.parity == ParityMode::None) {
            Framing shorter = task.framing;
            shorter.dataBits -= 1;
            bool even = true, odd = true, ones = false, zeros = false;
            for (unsigned value : task.values) {
                const unsigned top = (value >> shorter.dataBits) & 1u;
                shorter.parity = ParityMode::Even;
                even = even && top == parityBitOf(value & shorter.maxValue(), shorter);
                shorter.parity = ParityMode::Odd;
                odd = odd && top == parityBitOf(value & shorter.maxValue(), shorter);
                (top ? ones : zeros) = true;
            }
            if (even || odd || !ones || !zeros)
                continue;
        }
        return;
    }
}

} // namespace

std::string_view kindName(TaskKind kind)
{
    switch (kind) {
    case TaskKind::ReadByte:
        return "read-byte";
    case TaskKind::FrameOfByte:
        return "frame-of-byte";
    case TaskKind::Parity:
        return "parity";
    case TaskKind::Timing:
        return "timing";
    case TaskKind::Error:
        return "error";
    case TaskKind::Range:
        return "range";
    case TaskKind::Framing:
        break;
    }
    return "framing";
}

std::optional<TaskKind> kindNamed(std::string_view name)
{
    for (TaskKind kind : kTaskKinds)
        if (kindName(kind) == name)
            return kind;
    return std::nullopt;
}

std::string_view lineErrorName(LineError error)
{
    switch (error) {
    case LineError::None:
        return "none";
    case LineError::Framing:
        return "framing";
    case LineError::Parity:
        return "parity";
    case LineError::Break:
        break;
    }
    return "break";
}

std::string_view receiverName(ReceiverKind kind)
{
    switch (kind) {
    case ReceiverKind::Ideal:
        return "ideal";
    case ReceiverKind::Oversample16:
        return "x16";
    case ReceiverKind::Oversample8:
        break;
    }
    return "x8";
}

bool hasInput(TaskKind kind, Input input)
{
    switch (input) {
    case Input::Rate:
        return kind != TaskKind::FrameOfByte && kind != TaskKind::Parity;
    case Input::Format:
        return kind != TaskKind::Framing;
    case Input::Byte:
        return kind == TaskKind::FrameOfByte || kind == TaskKind::Parity || kind == TaskKind::Range;
    case Input::Bits:
        return kind == TaskKind::ReadByte || kind == TaskKind::Error || kind == TaskKind::Range ||
               kind == TaskKind::Framing;
    case Input::Receiver:
    case Input::RxRate:
        return kind == TaskKind::Range;
    }
    return false;
}

std::string frameBits(unsigned value, const Framing &framing)
{
    std::string bits = "0";
    for (int i = 0; i < framing.dataBits; ++i)
        bits += ((value >> i) & 1u) ? '1' : '0';
    if (framing.parity != ParityMode::None)
        bits += parityBitOf(value, framing) ? '1' : '0';
    bits.append(framing.stop == StopBits::Two ? 2 : 1, '1');
    return bits;
}

std::string byteHex(unsigned value, const Framing &framing)
{
    char text[8];
    std::snprintf(text, sizeof text, framing.dataBits > 8 ? "%03X" : "%02X", value);
    return text;
}

int stopBitIndex(const Framing &framing)
{
    return 1 + framing.frameBits();
}

std::string answerText(const Task &task)
{
    switch (task.kind) {
    case TaskKind::ReadByte:
        return byteHex(task.value, task.framing);
    case TaskKind::FrameOfByte:
        return frameBits(task.value, task.framing);
    case TaskKind::Parity:
        return parityBitOf(task.value, task.framing) ? "1" : "0";
    case TaskKind::Timing: {
        char text[96];
        std::snprintf(text, sizeof text, "%.2f %.2f %.2f", task.timing.bitTimeUs, task.timing.frameTimeUs,
                      task.timing.bytesPerSecond);
        return text;
    }
    case TaskKind::Error:
        return std::string(lineErrorName(task.error));
    case TaskKind::Range:
        return task.readsRight ? "yes" : "no";
    case TaskKind::Framing:
        break;
    }
    return framingText(task.framing);
}

std::vector<TaskKind> kindsOf(unsigned mask)
{
    std::vector<TaskKind> kinds;
    for (TaskKind kind : kTaskKinds)
        if (mask & kindBit(kind))
            kinds.push_back(kind);
    return kinds;
}

Task drawTask(const TaskSetCode &code, int number)
{
    std::vector<TaskKind> kinds = kindsOf(code.kinds);
    if (kinds.empty())
        kinds.assign(kTaskKinds.begin(), kTaskKinds.end());
    Task task;
    task.kind = kinds[static_cast<std::size_t>(number - 1) % kinds.size()];
    task.code = codeText(code);
    task.number = number;
    TaskRandom random(setSeed(code) ^ (static_cast<std::uint64_t>(number) * 0xD1B54A32D192ED03ull));
    const Difficulty difficulty = code.difficulty;
    task.rate = drawRate(random, difficulty);
    switch (task.kind) {
    case TaskKind::ReadByte:
        task.framing = drawFraming(random, difficulty, ParityNeed::Any);
        task.value = drawValue(random, task.framing, difficulty != Difficulty::Hard);
        task.bits = frameBits(task.value, task.framing);
        break;
    case TaskKind::FrameOfByte:
        task.framing = drawFraming(random, difficulty, ParityNeed::Any);
        task.value = drawValue(random, task.framing, difficulty != Difficulty::Hard);
        break;
    case TaskKind::Parity:
        task.framing = drawFraming(random, difficulty, ParityNeed::Required);
        task.value = drawValue(random, task.framing, false);
        break;
    case TaskKind::Timing:
        task.framing = drawFraming(random, difficulty, ParityNeed::Any, true);
        task.timing.bitTimeUs = 1e6 / task.rate;
        task.timing.frameTimeUs = task.framing.length() * 1e6 / task.rate;
        task.timing.bytesPerSecond = task.rate / task.framing.length();
        break;
    case TaskKind::Error:
        task.framing = drawFraming(random, difficulty, ParityNeed::Any);
        drawError(task, random, difficulty);
        break;
    case TaskKind::Range:
        task.framing = drawFraming(random, difficulty, ParityNeed::Any);
        drawRange(task, random, difficulty);
        break;
    case TaskKind::Framing:
        drawFramingLine(task, random, difficulty);
        break;
    }
    return task;
}

std::vector<Task> drawTasks(const TaskSetCode &code, int count)
{
    std::vector<Task> tasks;
    tasks.reserve(static_cast<std::size_t>(count));
    for (int number = 1; number <= count; ++number)
        tasks.push_back(drawTask(code, number));
    return tasks;
}

} // namespace rs232::lesson
