/*
 * Holds the one shared progress store, kept in memory under "" until OpenUserProgress replaces it
 * with a store on a folder and loads it.
 */
#include "screens/UserProgress.h"

#include <memory>

#include "screens/MessageBox.h"

namespace lumaqi {

namespace {

std::unique_ptr<TProgressStore>& Store() {
  static std::unique_ptr<TProgressStore> store = std::make_unique<TProgressStore>("");
  return store;
}

}  // namespace

TProgressStore& UserProgress() { return *Store(); }

void OpenUserProgress(const std::string& folder, TClock clock) {
  Store() = std::make_unique<TProgressStore>(folder, std::move(clock));
  // Load's result is empty on success; anything else is shown.
  const std::string problem = Store()->Load();
  if (!problem.empty()) ShowMessageBox(problem);
}

}  // namespace lumaqi
