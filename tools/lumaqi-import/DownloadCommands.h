#pragma once
// lumaqi-import --available and --download: the reciters the platform offers,
// and one of them downloaded and installed for the user.
#include <optional>
#include <string>

namespace lumaqi {

// Prints one line per reciter; answers the exit code.
int ListAvailableReciters();

// Downloads reciter `id` and installs it under `name` (else "Name (Style)"),
// with a progress line on a terminal and a few plain lines otherwise.
int DownloadReciter(int id, const std::optional<std::string>& name, const std::string& password);

}  // namespace lumaqi
