#pragma once
// Small pieces the pages and dialogs share.
#include <string>

namespace lumaqi {

class TSDBorder;

// A number with at least three digits, as picture names and the chooser write
// surah numbers: 7 gives "007".
std::string ThreeDigits(int n);

// A background that fills its window draws no outline.
void HideBorderSides(TSDBorder& border);

}  // namespace lumaqi
