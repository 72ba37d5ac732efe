// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The drawing behind sheetPdf, for any paged device: a PDF writer, or the printer the window prints on.

#include "cli/task_sheet.h"

class QPagedPaintDevice;

namespace rs232::cli {

// Draws the sets one after another from the device's first page on, each group on new pages, with
// margins of its own inside the device's paintable area. Returns false when the device cannot be
// painted on.
bool paintSheets(QPagedPaintDevice &device, const std::vector<SheetSet> &sets);

} // namespace rs232::cli
