/*
 * Maps an exception to the sentence shown to the user. Only an exception of neither known kind has
 * its own text written to stderr, and a general sentence is returned in its place.
 */
#include "platform/base/ErrorMessage.h"

#include <iostream>
#include <new>

#include "platform/base/Types.h"

namespace lumaqi {

std::string MessageOf(const std::exception& error) {
  if (dynamic_cast<const Exception*>(&error) != nullptr) return error.what();
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
    return "There is not enough memory to finish this action.";
  }
  std::cerr << "Lumaqi Player: internal error: " << error.what() << '\n';
  return "This action stopped on an error inside the program. What was done before it stays.";
}

}  // namespace lumaqi
