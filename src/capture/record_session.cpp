// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/record_session.h"

#include <algorithm>
#include <exception>
#include <new>
#include <utility>

namespace rs232::capture {

// Each recorded channel's bit goes into the mask and the bit-to-channel table, so the other bits
// of a sample are ignored; with bits {0, 3}, the mask is 0b1001 and bit 3 maps to channel 1. The
// sample count, the previous sample and the line are left as they are.
void EdgeTracker::setChannels(const std::vector<unsigned> &bits, std::optional<std::size_t> keep,
                              std::size_t budget)
{
    m_bits = bits;
    m_edges.assign(bits.size(), 0);
    m_keep = keep;
    m_budget = budget;
    m_cutAt.reset();
    m_mask = 0;
    // -1 marks bits of no channel; feed masks each sample first, so it only ever looks up bits set
    // here.
    m_channelOfBit.fill(-1);
    // A sample is read into 64 bits: a channel beyond them is never seen (the recording refuses it first).
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (bits[i] >= m_channelOfBit.size())
            continue;
        m_mask |= std::uint64_t{1} << bits[i];
        m_channelOfBit[bits[i]] = static_cast<int>(i);
    }
}

// load reads at most 8 bytes, so other unit sizes are skipped; bytes past the last whole unit are
// dropped by the division.
void EdgeTracker::feed(const std::uint8_t *data, std::uint64_t bytes, unsigned unitsize)
{
    if (unitsize == 0 || unitsize > 8)
        return;
    const std::uint64_t count = bytes / unitsize;
    std::uint64_t i = 0;
    // The first sample of the recording is the level later samples are compared with and the kept
    // line's start level; it is no edge, so the loop starts at 1.
    if (m_samples == 0 && count > 0) {
        m_previous = load(data, unitsize) & m_mask;
        if (m_keep)
            m_line.startLevel = static_cast<int>((m_previous >> m_bits[*m_keep]) & 1u);
        i = 1;
    }
    for (; i < count; ++i) {
        const std::uint64_t value = load(data + i * unitsize, unitsize) & m_mask;
        if (value == m_previous)
            continue;
        // Each set bit is one channel that changed; the lowest is taken and cleared in turn, so
        // 0b1001 gives bit 0, then bit 3.
        std::uint64_t changed = value ^ m_previous;
        m_previous = value;
        while (changed) {
            const int bit = __builtin_ctzll(changed);
            changed &= changed - 1;
            const auto channel = static_cast<std::size_t>(m_channelOfBit[static_cast<std::size_t>(bit)]);
            ++m_edges[channel];
            // Kept edges are sample numbers counted over the whole recording. At the budget, the
            // first edge not kept is remembered and no later edge is added, while the edge counts
            // go on.
            if (m_keep && channel == *m_keep && !m_cutAt) {
                if (m_line.edges.size() < m_budget)
                    m_line.edges.push_back(static_cast<double>(m_samples + i));
                else
                    m_cutAt = m_samples + i;
            }
        }
    }
    m_samples += count;
}

// Turns sample numbers into microseconds: at 1 MHz, 1 µs per sample, an edge at sample 250 becomes
// 250 µs. The line is moved out, so this is called once.
Line EdgeTracker::takeLine(double microsecondsPerSample)
{
    for (double &edge : m_line.edges)
        edge *= microsecondsPerSample;
    m_line.end = static_cast<double>(m_cutAt ? *m_cutAt : m_samples) * microsecondsPerSample;
    return std::move(m_line);
}

// Bytes are little-endian: {0x01, 0x02} gives 0x0201.
std::uint64_t EdgeTracker::load(const std::uint8_t *sample, unsigned unitsize)
{
    if (unitsize == 1)
        return sample[0];
    std::uint64_t value = 0;
    for (unsigned b = 0; b < unitsize; ++b)
        value |= std::uint64_t{sample[b]} << (8 * b);
    return value;
}

// The data libsigrok passes back is the session itself. After a cancel or a failure, packets are
// dropped, and no exception goes back into libsigrok.
void RecordingSession::feed(const sr_dev_inst *, const sr_datafeed_packet *packet, void *data) noexcept
{
    auto *self = static_cast<RecordingSession *>(data);
    if (self->cancelAsked || self->failure)
        return;
    try {
        self->take(packet);
    } catch (...) {
        self->fail();
    }
}

// Logic data is gathered and flushed first when its unit size changes, since one packet has one
// unit size. Any other packet flushes the gathered data before it is sent, which keeps the file's
// order. The tracker sees every logic packet even after the output failed.
void RecordingSession::take(const sr_datafeed_packet *packet)
{
    if (output && !outputFailed) {
        if (packet->type == SR_DF_LOGIC) {
            const auto *logic = static_cast<const sr_datafeed_logic *>(packet->payload);
            if (logic->unitsize != pendingUnit)
                flush();
            pendingUnit = logic->unitsize;
            const auto *bytes = static_cast<const std::uint8_t *>(logic->data);
            pending.insert(pending.end(), bytes, bytes + logic->length);
            if (pending.size() >= kWriteChunk)
                flush();
        } else {
            flush();
            send(packet);
        }
    }
    if (packet->type == SR_DF_LOGIC) {
        const auto *logic = static_cast<const sr_datafeed_logic *>(packet->payload);
        tracker.feed(static_cast<const std::uint8_t *>(logic->data), logic->length, logic->unitsize);
    } else if (packet->type == SR_DF_META) {
        const auto *meta = static_cast<const sr_datafeed_meta *>(packet->payload);
        for (GSList *l = meta->config; l; l = l->next) {
            const auto *config = static_cast<const sr_config *>(l->data);
            if (config->key == SR_CONF_SAMPLERATE && config->data &&
                g_variant_is_of_type(config->data, G_VARIANT_TYPE_UINT64))
                sampleRate = g_variant_get_uint64(config->data);
        }
    }
}

// Called only inside a catch block: the rethrow sorts out what was caught. Copying e.what() can
// itself run out of memory.
void RecordingSession::fail() noexcept
{
    try {
        throw;
    } catch (const std::bad_alloc &) {
        failure = RecordError{RecordProblem::OutOfMemory, {}};
    } catch (const std::exception &e) {
        try {
            failure = RecordError{RecordProblem::AcquisitionFailed, e.what()};
        } catch (...) {
            failure = RecordError{RecordProblem::OutOfMemory, {}};
        }
    } catch (...) {
        failure = RecordError{RecordProblem::AcquisitionFailed, {}};
    }
    // Stopping also sets stopAsked; record looks at failure before it.
    stop();
}

// A failed send stops the session. The text the output returns is not used and is freed.
void RecordingSession::send(const sr_datafeed_packet *packet)
{
    GString *out = nullptr;
    if (sr_output_send(output, packet, &out) != SR_OK) {
        outputFailed = true;
        stop();
    }
    if (out)
        g_string_free(out, TRUE);
}

void RecordingSession::flush()
{
    if (pending.empty() || outputFailed)
        return;
    sr_datafeed_logic logic{};
    logic.length = pending.size();
    logic.unitsize = static_cast<uint16_t>(pendingUnit);
    logic.data = pending.data();
    sr_datafeed_packet packet{};
    packet.type = SR_DF_LOGIC;
    packet.payload = &logic;
    send(&packet);
    pending.clear();
}

// sr_session_stop is called at most once per recording.
void RecordingSession::stop()
{
    if (!stopAsked) {
        stopAsked = true;
        sr_session_stop(session);
    }
}

// The timer always continues; record destroys it once the session has run.
gboolean RecordingSession::tick(gpointer data) noexcept
{
    auto *self = static_cast<RecordingSession *>(data);
    if (self->failure)
        return G_SOURCE_CONTINUE;
    try {
        self->report();
    } catch (...) {
        self->fail();
    }
    return G_SOURCE_CONTINUE;
}

// Stop and Cancel both stop the session; Cancel also suppresses progress. share is 0 when the
// device counts the time itself; 500000 of 2000000 samples gives 0.25.
void RecordingSession::report()
{
    const RecordControl asked = control ? control->load() : RecordControl::Run;
    if (asked == RecordControl::Cancel)
        cancelAsked = true;
    if (asked != RecordControl::Run)
        stop();
    if (progress && *progress && !cancelAsked) {
        RecordProgress now;
        now.samples = tracker.samples();
        now.share = expected > 0 ? std::min(1.0, double(now.samples) / double(expected)) : 0.0;
        now.waiting = triggerSet && now.samples == 0;
        (*progress)(now);
    }
}

} // namespace rs232::capture
