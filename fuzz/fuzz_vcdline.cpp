// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the capture reader as a Value Change Dump and, where it reads, does what
// opening a capture does next: the rate, the framing and the polarity told from the line, and the line
// decoded by the ideal and both oversampling receivers.
#include "capture/capture.h"
#include "stream/framing_detect.h"
#include "stream/line_polarity.h"
#include "stream/rate.h"
#include "stream/receiver.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
    const rs232::capture::LoadResult loaded = rs232::capture::loadVcdCapture(in, "fuzz.vcd");
    if (!loaded)
        return 0;
    const rs232::Line &line = loaded->line;
    const rs232::Outcome<rs232::RateEstimate> rate = rs232::detectRate(line, loaded->timeUnit);
    const double bitTime = rate ? rate->bitTime : rs232::bitTimeOf(9600.0);
    (void)rs232::detectPolarity(line, bitTime);
    (void)rs232::detectFraming(line, bitTime);
    rs232::ReceiverSettings settings;
    settings.rate = rate ? std::clamp(rate->rate(), rs232::kMinRate, rs232::kMaxRate) : 9600.0;
    for (const rs232::ReceiverKind kind :
         {rs232::ReceiverKind::Ideal, rs232::ReceiverKind::Oversample16, rs232::ReceiverKind::Oversample8}) {
        settings.kind = kind;
        (void)rs232::receiveRecorded(settings, line);
    }
    return 0;
}
