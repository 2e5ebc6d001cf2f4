#include "platform/base/Settings.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/Folders.h"
#include "platform/base/StringList.h"
#include "platform/base/Types.h"

namespace lumaqi {

namespace {

TStringList LoadConfig(const std::string& fileName) {
  TStringList config;
  if (!FileExists(fileName)) return config;
  std::ifstream file(fileName, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.is_open() || file.bad()) throw Exception("Cannot read the settings file " + fileName);
  config.LoadFromBytes(bytes);
  return config;
}

}  // namespace

std::string ReadConfigValue(const std::string& appFolder, const std::string& name) {
  return LoadConfig(appFolder + "Lumaqi.conf").Values(name);
}

std::string ReadArchivePassword(const std::string& appFolder) {
  if (const char* password = std::getenv("LUMAQI_ARCHIVE_PASSWORD")) return password;
  return ReadConfigValue(appFolder, "ArchivePassword");
}

}  // namespace lumaqi
