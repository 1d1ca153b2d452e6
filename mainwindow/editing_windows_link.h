#pragma once
// The crop and effects windows in the main window: created once at
// start-up, opened modally for the current task from a row's crop and
// effects icons and from the row menu's "Edit"; the list repaints after
// them, so the icons show what is set.

namespace orvanta {

class TKelvary;

// After BuildWorkSurface. False when the decoders' libraries do not load
// ("Code=004") or the old-film clip data/oldfilm.dat does not open
// ("Code=005"): the notice has been shown and the program is to end.
bool AttachEditingWindows(TKelvary& window);

}  // namespace orvanta
