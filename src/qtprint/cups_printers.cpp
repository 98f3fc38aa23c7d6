#include "qtprint/cups_printers.h"

#include <cups/cups.h>

#include "store/file_error.h"

namespace rokuvane {

std::map<std::string, std::string> CupsPorts() {
  cups_dest_t* dests = nullptr;
  int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  std::map<std::string, std::string> ports;
  for (int i = 0; i < count; ++i) {
    const cups_dest_t& dest = dests[i];
    const char* uri = cupsGetOption("device-uri", dest.num_options, dest.options);
    const char* location = cupsGetOption("printer-location", dest.num_options, dest.options);
    std::string port = uri != nullptr && *uri != '\0'             ? uri
                       : location != nullptr && *location != '\0' ? location
                                                                  : "";
    std::string name = dest.name;
    if (dest.instance != nullptr) name += std::string("/") + dest.instance;
    ports.emplace(std::move(name), std::move(port));
  }
  cupsFreeDests(count, dests);
  return ports;
}

int SubmitToCups(const std::string& queue, const std::string& pdf_path, const std::string& title,
                 const CupsOptions& options) {
  int count = 0;
  cups_option_t* list = nullptr;
  for (const auto& [name, value] : options) {
    count = cupsAddOption(name.c_str(), value.c_str(), count, &list);
  }
  // An instance ("queue/instance") prints on its queue.
  std::string dest_name = queue.substr(0, queue.find('/'));
  int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, dest_name.c_str(), pdf_path.c_str(), title.c_str(),
                           count, list);
  cupsFreeOptions(count, list);
  if (job == 0) {
    const char* reason = cupsLastErrorString();
    throw FileError(kErrPrinter, queue, reason != nullptr ? reason : "CUPS refused the job");
  }
  return job;
}

}  // namespace rokuvane
