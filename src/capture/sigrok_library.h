// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// libsigrok and libzip are loaded when a capture is first read through them, a device first scanned or a
// recording first made, not when the program starts: the two libraries and the twenty more they need
// would take longer to load than the window takes to open. Until then the program carries only the
// functions it calls (sigrok_functions.inc), each of which loads the libraries on first use.

#include <string>

namespace rs232::capture {

// Loads both libraries once (safe from any thread at once); true when every function the capture code
// calls was found. On false, nothing is tried again and every function answers as failing.
bool sigrokLibraryLoaded();
// Why the libraries could not be loaded; empty when they were.
std::string sigrokLibraryFailure();

} // namespace rs232::capture
