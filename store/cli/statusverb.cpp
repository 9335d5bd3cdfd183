/*
 * Gives the status verb a fixed exit status, whatever its arguments.
 */
#include "store/cli/exitcodes.h"
#include "store/cli/verbs.h"

namespace vantelo::cli {

int statusverb(platform::Platform&, const Command&) { return exit_error; }

}  // namespace vantelo::cli
