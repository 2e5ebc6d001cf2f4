// SplitString in both forms with arbitrary texts and delimiter sets, checked
// against what the pieces must add up to.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/LibStr.h"

namespace {

bool In(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

// Every item is a single kept delimiter or a non-empty run without delimiters,
// and the items joined give back the text without the delimiters left out.
void CheckPieces(const std::string& text, std::string_view delimiters, const lumaqi::TStringList& list,
                 bool keepDelimiters, std::string_view dropped) {
  std::string joined;
  for (const std::string& item : list) {
    if (item.empty()) std::abort();
    const bool keptDelimiter = item.size() == 1 && In(delimiters, item[0]);
    if (keptDelimiter && (!keepDelimiters || In(dropped, item[0]))) std::abort();
    if (!keptDelimiter) {
      for (char c : item)
        if (In(delimiters, c)) std::abort();
    }
    joined += item;
  }
  std::string expected;
  for (char c : text)
    if (!In(delimiters, c) || (keepDelimiters && !In(dropped, c))) expected += c;
  if (joined != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const bool keepDelimiters = input.ConsumeBool();
  const std::string delimiters = input.ConsumeRandomLengthString(8);
  const std::string dropped = input.ConsumeRandomLengthString(8);
  const std::string text = input.ConsumeRemainingBytesAsString();

  lumaqi::TStringList shortForm;
  shortForm.Add("left over from before");
  const int count = lumaqi::SplitString(text, delimiters, shortForm);
  if (count != shortForm.Count()) std::abort();
  CheckPieces(text, delimiters, shortForm, false, {});

  lumaqi::TStringList general;
  const int generalCount = lumaqi::SplitString(text, delimiters, general, keepDelimiters, dropped);
  if (generalCount != general.Count()) std::abort();
  CheckPieces(text, delimiters, general, keepDelimiters, dropped);
  return 0;
}
