/*
 * CloseLater first joins the previous close, so only one output closes at a time; the destructor
 * waits for the last.
 */
#include "platform/audio/OutputCloser.h"

#include <utility>

namespace lumaqi {

TOutputCloser::~TOutputCloser() {
  if (thread_.joinable()) thread_.join();
}

void TOutputCloser::CloseLater(std::unique_ptr<TAudioOutput> output) {
  if (!output) return;
  if (thread_.joinable()) thread_.join();
  thread_ = std::thread([closing = std::move(output)]() mutable { closing.reset(); });
}

}  // namespace lumaqi
