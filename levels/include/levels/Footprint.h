#pragma once
// Footprint codes: the cells an item covers besides its anchor.

#include <string_view>
#include <vector>

#include "levels/Catalogue.h"
#include "levels/Cell.h"
#include "levels/Level.h"

namespace levels {

// "2-h": the cell to the left; "2": the cell below; "6": 2 wide x 3 high and "8": 2 x 4, anchor
// top left; any other code: none. Offsets in the order the game lists them.
std::vector<Cell> FootprintOffsets(std::string_view occupy);

// Refills every item's arrExtraP from its catalogue row, as loading a level does. Items whose id
// has no row get an empty list; their ids are returned (in item order, repeats kept).
std::vector<int> ExpandFootprints(Level& level, const Catalogue& catalogue);

}  // namespace levels
