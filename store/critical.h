// Cautious mode's critical names: the game's two lists of its critical default files, and
// the test of a name against one of them.
#pragma once

#include <string>
#include <string_view>

namespace vantelo::store {

// The game's critical default files, as the game's list stands: listed mode guards more
// names than whole-folder mode (lowres.vol and action.bmp besides), and its list names
// 3dspring.vol twice. Both are kept word for word; critical() looks for a name inside
// this text.
inline const char* const criticallisted =
    "rbmulti.vol rbmmulti.vol 3dpatch.vol 3dspring.vol 3dwinter.vol 3dfall.vol 3dspring.vol "
    "lowres.vol rb.vol rbshell.vol mpstring2.dat wait.pal cursors.pba action.bmp";
inline const char* const criticalwholefolder =
    "rbmulti.vol rbmmulti.vol 3dpatch.vol 3dspring.vol 3dwinter.vol 3dfall.vol rb.vol "
    "rbshell.vol mpstring2.dat wait.pal cursors.pba";

// The name as written, and what the file system makes of it (".\rb.vol", "rb.vol."), is
// part of the list's text.
bool critical(const std::string& name, const char* list);

// The name reaches into a folder once "." parts and empty ones are gone: no name of the
// lists does.
bool haspath(std::string_view name);

}  // namespace vantelo::store
