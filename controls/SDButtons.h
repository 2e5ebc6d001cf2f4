#pragma once
// The skinned buttons: the speed button of the main window and the push
// button of the dialogs, with their shared look sets and caption drawing.
#include "controls/ButtonGlyph.h"
#include "controls/ButtonLooks.h"
#include "controls/SDButton.h"
#include "controls/SDSpeedButton.h"
#include "controls/Symbols.h"
