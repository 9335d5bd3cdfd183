/*
 * Prints the names that listfiles() finds for the mask; a mask that matches nothing still ends
 * with exit_ok.
 */
#include "store/cli/exitcodes.h"
#include "store/cli/output.h"
#include "store/cli/verbs.h"
#include "store/listing.h"

namespace vantelo::cli {

int listverb(platform::Platform& platform, const Command& command) {
    store::StringList names = store::listfiles(platform, command.mask);
    for (const std::string& name : names.items()) printline(name);
    return exit_ok;
}

}  // namespace vantelo::cli
