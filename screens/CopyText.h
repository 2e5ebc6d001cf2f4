#pragma once
// What Ctrl+C puts on the clipboard: the words selected in a viewer of the page
// on show, or the current verse when nothing is selected, as real Arabic
// letters (Unicode) followed by the verse reference, "(QS 78:1)". The
// translation page adds its translation, also with its reference.
#include <string>
#include <string_view>

namespace lumaqi {

class TFormCompare;
class TFormQuran;

std::u16string CopyText(const TFormQuran& page);
std::u16string CopyText(const TFormCompare& page);

// The last reference of a copied text without its parentheses ("QS 78:1-3");
// "" when it has none.
std::string CopiedReference(std::u16string_view text);

// Puts the text on the system clipboard.
void CopyToClipboard(const std::u16string& text);

}  // namespace lumaqi
