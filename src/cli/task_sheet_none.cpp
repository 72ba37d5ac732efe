// SPDX-FileCopyrightText: The RS232 simulator authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A build without Qt's GUI module draws no PDF.

#include "cli/task_sheet.h"

namespace rs232::cli {

bool drawsPdf()
{
    return false;
}

std::string sheetPdf(const SheetSet &, std::string *error)
{
    if (error)
        *error = "this build writes no PDF (it has no Qt GUI module)";
    return {};
}

} // namespace rs232::cli
