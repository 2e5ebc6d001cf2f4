/*
 * Checks that MessageOf passes on the text of the program's own Exception and EConvertError. It
 * replaces std::bad_alloc and other library exceptions with fixed sentences, so internal wording
 * like the range check below is not shown to the user.
 */
#include "platform/base/ErrorMessage.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "platform/base/SysUtils.h"
#include "platform/base/Types.h"

namespace lumaqi {
namespace {

TEST(ErrorMessage, TheProgramsOwnWordsPassALibrarysNever) {
  EXPECT_EQ(MessageOf(Exception("Quran.qtx has no line 8 (it has 7 lines)")), "Quran.qtx has no line 8 (it has 7 lines)");
  EXPECT_EQ(MessageOf(EConvertError("'x' is not a valid integer value")), "'x' is not a valid integer value");
  EXPECT_EQ(MessageOf(std::bad_alloc()), "There is not enough memory to finish this action.");
  const std::string library = MessageOf(std::out_of_range("vector::_M_range_check: __n (which is 0) >= this->size()"));
  EXPECT_EQ(library, "This action stopped on an error inside the program. What was done before it stays.");
}

}  // namespace
}  // namespace lumaqi
