// vantelo-cli: the switching and the listing of the window program, for scripts,
// launchers and patch authors.
#include <cstdio>
#include <string>
#include <vector>

#include "store/patchstore.h"

namespace {

using namespace vantelo;

// A script can tell a switch that ran but left files undone (1) from one cut short by an exception
// (2).
constexpr int exit_ok = 0, exit_failed = 1, exit_error = 2, exit_usage = 64;

const char* const usage =
    "usage: vantelo-cli on PATCH_FOLDER [--no-cautious]\n"
    "       vantelo-cli off PATCH_FOLDER [--no-cautious]\n"
    "       vantelo-cli list MASK\n"
    "       vantelo-cli --help\n"
    "\n"
    "on/off  copy the patch folder's files into its parent folder, or delete them there,\n"
    "        and write or delete the marker PATCH.act; cautious mode, on unless\n"
    "        --no-cautious is given, skips the game's critical default files.\n"
    "list    the plain files matching MASK (such as \"multi/*.act\"), lower case, sorted.\n"
    "\n"
    "exit status: 0 all handled, 1 some files could not be copied or deleted,\n"
    "2 the operation ended with an error, 64 usage error.\n";

// Writes to standard error, so a script capturing standard output never takes the usage for file
// names; --help prints the same text to standard output and ends with 0.
int usageerror() {
    std::fputs(usage, stderr);
    return exit_usage;
}

int run(platform::Platform& platform) {
    std::vector<std::string> args;
    // Arguments count from 1, so argcount() is itself the last valid index.
    for (int i = 1; i <= platform.argcount(); ++i) args.push_back(platform.argument(i));

    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(usage, stdout);
        return exit_ok;
    }
    if (args.size() == 2 && args[0] == "list") {
        store::StringList names = store::listfiles(platform, args[1]);
        for (const std::string& name : names.items()) std::printf("%s\n", name.c_str());
        return exit_ok;
    }
    // The size is tested before args[2] is read. A third word other than --no-cautious, or the
    // flag placed before the folder, falls through to the usage error.
    if ((args.size() == 2 || (args.size() == 3 && args[2] == "--no-cautious")) &&
        (args[0] == "on" || args[0] == "off")) {
        auto direction = args[0] == "on" ? store::Direction::on : store::Direction::off;
        // Flushed line by line, so that a reader at the other end of a pipe sees each line as the
        // switch reports it.
        auto show = [](const std::string& text) {
            std::printf("%s\n", text.c_str());
            std::fflush(stdout);
        };
        store::SwitchOptions options;
        options.waiting = [] {
            std::fputs("waiting for another switch into the same folder to end\n", stderr);
        };
        // Two words mean cautious mode: the test above lets a third word in only as --no-cautious.
        store::SwitchReport report =
            store::switchpatch(platform, args[1], direction, args.size() == 2, show, options);
        return report.failed.empty() && report.left.empty() ? exit_ok : exit_failed;
    }
    return usageerror();
}

}  // namespace

int main(int argc, char** argv) {
    auto platform = vantelo::platform::makeplatform(argc, argv);
    try {
        return run(*platform);
    } catch (const std::exception& e) {
        // Lines still buffered go out first, so the error text follows them where both streams
        // share one terminal.
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", vantelo::platform::errorboxtext(e.what()).c_str());
        return exit_error;
    }
}
