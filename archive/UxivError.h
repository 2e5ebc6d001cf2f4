#pragma once
// The one error type of the archive reader and its cipher.
#include "platform/base/Types.h"

namespace lumaqi {

class EUxivError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace lumaqi
