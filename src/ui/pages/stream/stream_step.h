// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "stream/receiver.h"
#include "stream/stream_view.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

// What the byte string page says while a run is stepped through: the current event in one sentence, the
// receiver's register, and the events "next frame" and "next error" go to.
class StreamStep
{
    Q_DECLARE_TR_FUNCTIONS(StreamStep)

public:
    // "2,604 ms: a 3. adatbit mintája 1 (a bit közepén)".
    static QString eventText(const rs232::Reception &rx, std::size_t event);
    // The data bits decided so far of the frame at the cut, most significant first, the undecided ones
    // as "·": the register fills from the least significant bit.
    static QString registerText(const rs232::Reception &rx, const rs232::ReceptionCut &cut);
    // The Start events, and the verdicts of frames with a flag and the false starts.
    static std::vector<int> frameStarts(const rs232::Reception &rx);
    static std::vector<int> errors(const rs232::Reception &rx);
    // "a startbit", "a 3. adatbit", "az 5. adatbit", "a paritásbit", "a stopbit".
    static QString bitName(const rs232::Framing &framing, int bit);
};
