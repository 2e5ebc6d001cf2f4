#include "platform/base/Settings.h"

#include <cstdlib>
#include <filesystem>

#include "platform/base/Folders.h"
#include "platform/base/SmallFile.h"
#include "platform/base/StringList.h"
#include "platform/base/Types.h"

namespace lumaqi {

namespace {

constexpr const char* ConfigFileName = "Lumaqi.conf";
constexpr const char* PasswordVariable = "LUMAQI_ARCHIVE_PASSWORD";

// An absent file holds no values; one that is there but cannot be read is an error.
TStringList LoadConfig(const std::string& fileName) {
  TStringList config;
  std::error_code error;
  if (!std::filesystem::exists(fileName, error)) return config;
  std::string text;
  try {
    text = ReadSmallFile(fileName, kSettingsFileLimit);
  } catch (const Exception& problem) {
    throw Exception("Cannot read the settings file " + fileName + ": " + problem.what());
  }
  config.LoadFromBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  return config;
}

}  // namespace

std::string ReadConfigValue(const std::string& appFolder, const std::string& name) {
  return LoadConfig(appFolder + ConfigFileName).Values(name);
}

std::string ReadArchivePassword(const std::string& appFolder) {
  // An empty variable is an unset one, as a shell's "export VAR=" means nothing else.
  const char* password = std::getenv(PasswordVariable);
  if (password != nullptr && *password != '\0') return password;
  return ReadConfigValue(appFolder, "ArchivePassword");
}

std::string MissingPasswordMessage(const std::string& appFolder) {
  const std::string fileName = appFolder + ConfigFileName;
  const std::string remedy = std::string("the line ArchivePassword=<password>, or set ") + PasswordVariable + ".";
  if (!FileExists(fileName)) {
    return "no archive password is set: the settings file " + fileName + " is missing. Create it with " + remedy;
  }
  return "no archive password is set: " + fileName + " has no ArchivePassword line. Add " + remedy;
}

}  // namespace lumaqi
