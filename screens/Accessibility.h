#pragma once
// Hands Qt's accessibility (screen readers over AT-SPI) an interface for each
// of the program's owner-drawn controls: buttons, scroll bars, text viewers,
// labels, pictures, panels, pages and the surah chooser's cells.
namespace lumaqi {

// Installs the interface factory once; later calls do nothing. Call after the
// application object exists.
void InstallAccessibility();

}  // namespace lumaqi
