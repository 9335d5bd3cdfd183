// vantelo-bench: runs one store operation per process, so that the process's peak memory
// is that operation's alone, and hosts the fixture maker and the timer that run.sh uses.
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench.h"
#include "store/candidates.h"
#include "store/patchstore.h"
#include "store/plan.h"
#include "store/settle.h"
#include "store/status.h"

namespace vantelo::bench {

namespace {

// Goes to standard error with exit status 64, from main when no words are given and from runstore
// when no verb and word count match.
const char* const usage =
    "usage: vantelo-bench on|off PATCH_FOLDER   switch in cautious mode\n"
    "       vantelo-bench list MASK             listfiles, names to stdout\n"
    "       vantelo-bench scan                  the main window's scan of the current folder\n"
    "       vantelo-bench plan on|off PATCH_FOLDER   vantelo-cli plan, cautious\n"
    "       vantelo-bench decide on|off PATCH_FOLDER the switch's own decision alone\n"
    "       vantelo-bench status                vantelo-cli status of the current folder\n"
    "       vantelo-bench cut on|off PATCH_FOLDER preparing|committing\n"
    "                                           a switch ended half-way through that phase\n"
    "       vantelo-bench settle TARGET_FOLDER  settles what a cut-off switch left there\n"
    "       vantelo-bench files|big|folders|listed ...   make fixtures (see fixture.cpp)\n"
    "       vantelo-bench measure [--cwd DIR] -- COMMAND ARGS...\n";

// Thrown out of a switch's progress: it ends there as a killed run would, its journal left.
struct Cut {};

void printall(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        std::fputs(name.c_str(), stdout);
        std::fputc('\n', stdout);
    }
}

}  // namespace

// Each branch tests the exact word count along with the verb, so a known verb with missing or
// extra words falls through to the usage text. Exit status 0 means done, 1 that the outcome was
// not the wanted one, 2 that an exception ended the operation, 64 a usage error.
int runstore(int argc, char** argv, const Args& args) {
    auto platform = platform::makeplatform(argc, argv);
    try {
        if (args.size() == 2 && (args[0] == "on" || args[0] == "off")) {
            auto direction = args[0] == "on" ? store::Direction::on : store::Direction::off;
            auto show = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
            // The `true` here and in the calls below asks for cautious mode. Messages go to
            // standard error, which leaves standard output free for the figures and names that
            // other verbs print.
            store::SwitchReport report =
                store::switchpatch(*platform, args[1], direction, true, show);
            return report.fails.empty() ? 0 : 1;
        }
        if (args.size() == 4 && args[0] == "cut" && (args[1] == "on" || args[1] == "off") &&
            (args[3] == "preparing" || args[3] == "committing")) {
            auto direction = args[1] == "on" ? store::Direction::on : store::Direction::off;
            const store::Phase at = args[3] == "preparing" ? store::Phase::preparing
                                                           : store::Phase::committing;
            store::SwitchOptions options;
            options.progress = [at](store::Phase phase, std::size_t done, std::size_t total) {
                // Halving is in integers: with a total of 5 the throw comes when done is 2. A
                // phase with a total of 0 or 1 has no middle and is never cut.
                if (phase == at && total > 1 && done == total / 2) throw Cut{};
            };
            // Cut does not derive from std::exception, so the handler at the end of this function
            // would not take it; it has to be caught here.
            try {
                store::switchpatch(
                    *platform, args[2], direction, true, [](const std::string&) {}, options);
            } catch (const Cut&) {
                // Being cut is the success of this verb, hence 0; a switch that runs to its end
                // gives 1 below.
                return 0;
            }
            // Reached when the switch returned without a progress call at the halfway point of the
            // chosen phase, for example because that phase had a single step.
            std::fputs("the switch ended before it was cut\n", stderr);
            return 1;
        }
        if (args.size() == 2 && args[0] == "settle") {
            // Prints one changed count per settled entry. An empty result gives 1, so a calling
            // script can tell that there was nothing to settle.
            const auto settled = store::settleheld(*platform, args[1]);
            for (const store::Settled& s : settled) std::printf("%zu\n", s.changed);
            return settled.empty() ? 1 : 0;
        }
        if (args.size() == 2 && args[0] == "list") {
            printall(store::listfiles(*platform, args[1]).items());
            return 0;
        }
        if (args.size() == 3 && (args[0] == "plan" || args[0] == "decide") &&
            (args[1] == "on" || args[1] == "off")) {
            auto direction = args[1] == "on" ? store::Direction::on : store::Direction::off;
            // Both verbs take the same words and print just a count, plan its rows and decide its
            // entries, so the two costs can be compared with hardly any output.
            std::size_t rows =
                args[0] == "plan"
                    ? store::makeplan(*platform, args[2], direction, true).rows.size()
                    : store::decide(*platform, args[2], direction, true).entries.size();
            std::printf("%zu\n", rows);
            return 0;
        }
        if (args.size() == 1 && args[0] == "status") {
            // The sum is only printed: the exit status is 0 even when nothing is intact.
            int intact = 0;
            for (const auto& s : store::patchstatus(*platform, "", true)) intact += s.intact;
            std::printf("%d\n", intact);
            return 0;
        }
        if (args.size() == 1 && args[0] == "scan") {
            printall(store::candidatefolders(*platform).items());
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    std::fputs(usage, stderr);
    return 64;
}

}  // namespace vantelo::bench

int main(int argc, char** argv) {
    using namespace vantelo::bench;
    // Drops the program's name, so args[0] is the verb for everything below.
    Args args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fputs(usage, stderr);
        return 64;
    }
    const std::string& command = args[0];
    // measure gets the words after its verb, while makefixture and runstore get them all, because
    // both read args[0] themselves.
    if (command == "measure") return measure(Args(args.begin() + 1, args.end()));
    if (command == "files" || command == "big" || command == "folders" || command == "listed")
        return makefixture(args);
    // Any other word ends up here, so an unknown verb is answered by runstore's usage text.
    return runstore(argc, argv, args);
}
