#pragma once
// Sets or removes environment variables for as long as the guard lives and
// puts back what was there before, so that no test leaves its environment to
// the tests after it.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumaqi::test {

class TScopedEnvironment {
 public:
  // A name with no value removes the variable.
  using TSetting = std::pair<std::string, std::optional<std::string>>;

  explicit TScopedEnvironment(std::vector<TSetting> settings) {
    for (auto& [name, value] : settings) {
      const char* old = std::getenv(name.c_str());
      saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
      Apply(name, value);
    }
  }
  TScopedEnvironment(const std::string& name, const std::optional<std::string>& value)
      : TScopedEnvironment(std::vector<TSetting>{{name, value}}) {}
  ~TScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Apply(it->first, it->second);
  }
  TScopedEnvironment(const TScopedEnvironment&) = delete;
  TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;

 private:
  static void Apply(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }

  std::vector<TSetting> saved_;
};

}  // namespace lumaqi::test
