// Turning one patch folder on or off.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vantelo::store {

enum class Direction { on, off };

// Shows one message and returns when the user has closed it.
using MessageSink = std::function<void(const std::string& text)>;

// What went wrong without an error: the entries whose copy (on) or deletion (off) failed
// although the file was there.
struct SwitchReport {
    std::vector<std::string> failed;
};

inline const char* const criticallisted =
    "rbmulti.vol rbmmulti.vol 3dpatch.vol 3dspring.vol 3dwinter.vol 3dfall.vol 3dspring.vol "
    "lowres.vol rb.vol rbshell.vol mpstring2.dat wait.pal cursors.pba action.bmp";
inline const char* const criticalwholefolder =
    "rbmulti.vol rbmmulti.vol 3dpatch.vol 3dspring.vol 3dwinter.vol 3dfall.vol rb.vol "
    "rbshell.vol mpstring2.dat wait.pal cursors.pba";

// Raises FileOpenError (a patch file list that cannot be read, nothing touched) or
// InOutError (the marker could not be written, after every name was handled).
SwitchReport switchpatch(platform::Platform& platform, const std::string& patchfolder,
                         Direction direction, bool cautious, const MessageSink& show);

// Copies source onto target when the source exists as a file. Returns false only when
// that copy failed.
bool copyover(platform::Platform& platform, const std::string& source, const std::string& target);

// Creates or empties the marker and writes its one line; raises InOutError.
void markactive(platform::Platform& platform, const std::string& markerpath);

// "yyyy-dd-mm--hh-mm-ss" of the local clock.
std::string nowstamp(platform::Platform& platform);

}  // namespace vantelo::store
