// The command line of vantelo-cli read from any words (cut from the input at NUL, which no
// argument holds): it ends in work to do, help or a usage error, never elsewhere; the
// folder it takes is one of the words; and an option means the same wherever it stands
// after the verb.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/commandline.h"
#include "cli/exitcodes.h"
#include "tests/fuzz/fuzzcheck.h"

using namespace vantelo;
using fuzz::require;

namespace {

bool flag(const std::string& w) { return w == "--no-cautious" || w == "--json" || w == "--force"; }

// The one patch folder of the verbs that take one.
const std::string* folderof(const cli::Command& c) {
    if (auto* s = std::get_if<cli::SwitchWords>(&c)) return &s->folder;
    if (auto* p = std::get_if<cli::PlanWords>(&c)) return &p->folder;
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 512) return 0;
    const std::vector<std::string> words = fuzz::pieces(fuzz::bytesof(data, size), '\0');
    cli::Command command;
    const int status = cli::parsecommandline(words, command);
    require(status == -1 || status == 0 || status == cli::exit_usage,
            "a command line is work, help or a usage error");
    cli::Command again;
    require(cli::parsecommandline(words, again) == status && (status != -1 || again == command),
            "a command line reads alike every time");
    if (status != -1) return 0;

    if (const std::string* folder = folderof(command)) {
        require(std::find(words.begin() + 1, words.end(), *folder) != words.end(),
                "the patch folder is one of the words");
    }
    // An option moved to the end of the line, where no "--" ends the options.
    if (std::find(words.begin(), words.end(), "--") != words.end()) return 0;
    auto option = std::find_if(words.begin() + 1, words.end(), flag);
    if (option == words.end()) return 0;
    std::vector<std::string> moved = words;
    std::rotate(moved.begin() + (option - words.begin()),
                moved.begin() + (option - words.begin()) + 1, moved.end());
    cli::Command elsewhere;
    require(cli::parsecommandline(moved, elsewhere) == -1 && elsewhere == command,
            "an option means the same wherever it stands");
    return 0;
}
