#pragma once
// Small pieces the windows and pages share.

namespace lumaqi {

class TSDBorder;

// Turns off all four sides: a background that fills its window, or a caption
// bar along its top, draws no outline.
void HideBorderSides(TSDBorder& border);

}  // namespace lumaqi
