// The values of the dialog's boxes as text and back: what a box shows for a
// parameter, what the typed text stores, and whether OK accepts it. The
// settings file writes and reads the same texts.
#pragma once

#include "app/DialogTable.h"
#include "app/TreeParams.h"

#include <string>
#include <string_view>

// The text of `box`'s parameter: IToS of an integer, FToS of a real. What
// the box shows and what the settings file holds.
std::u16string ValueText(const TreeParams& params, const TreeBox& box);

// Stores `text` into `box`'s parameter: SToI for an integer, SToF for a
// real. Text that is no number reads as 0, and so does a real that is not
// finite ("1e999" converts to infinity), so that neither the tree nor the
// settings file ever sees an infinity.
void StoreValueText(TreeParams& params, const TreeBox& box, std::u16string_view text);

// What the user typed into `box`, stored as StoreValueText does, after the
// full-width digits, full stop, plus and minus that an input method gives
// are read as their ASCII forms.
void StoreTypedText(TreeParams& params, const TreeBox& box, std::u16string_view typed);

// `text` with the full-width forms of 0..9, ".", "+" and "-" replaced by
// ASCII; everything else unchanged.
std::u16string AsciiNumberForms(std::u16string_view text);

// The first box whose parameter OK refuses, in the order of kTreeBoxes, or
// null when all are accepted.
const TreeBox* FirstRefusedBox(const TreeParams& params);
