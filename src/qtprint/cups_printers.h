#pragma once
// The few things the printer asks CUPS itself: where each queue is connected, and handing it a
// finished document, so that a job CUPS refuses is reported instead of lost.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace rokuvane {

// The port of every CUPS queue by queue name: its device URI, or its location where CUPS gives
// no URI (a queue of another server), or the empty text.
std::map<std::string, std::string> CupsPorts();

using CupsOptions = std::vector<std::pair<std::string, std::string>>;

// Sends a PDF file to the queue as one job and returns the job number. Throws FileError 482 when
// CUPS refuses the job (queue missing, stopped from accepting jobs, server away).
int SubmitToCups(const std::string& queue, const std::string& pdf_path, const std::string& title,
                 const CupsOptions& options);

}  // namespace rokuvane
