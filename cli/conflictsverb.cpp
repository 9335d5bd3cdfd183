/*
 * Finds the names that several patch folders would write and reports them as text or JSON. The
 * declaring step binds the command line's options to a words structure, which the running step
 * reads once parsing has filled it. The folders are settled and checked first, then searched for
 * conflicts, and the result decides the exit status.
 */
#include "cli/conflictsverb.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "cli/exitcodes.h"
#include "cli/options.h"
#include "cli/output.h"
#include "store/candidates.h"
#include "store/conflicts.h"

namespace vantelo::cli {

// The options keep references to `words`, so it must outlive the parse.
CLI::App* declare(CLI::App& app, ConflictsWords& words) {
    CLI::App* verb =
        app.add_subcommand("conflicts", "the names that two or more patch folders would write");
    verb->add_option("PATCH_FOLDER", words.folders,
                     "patch folders; by default the current folder's candidates");
    addcautious(*verb, words.cautious);
    addjson(*verb, words.json);
    return verb;
}

int run(platform::Platform& platform, const ConflictsWords& words) {
    std::vector<std::string> folders = words.folders;
    // By default the window's list of candidates, in its order.
    if (folders.empty()) folders = store::candidatefolders(platform).items();
    // Checks every folder before the search, the default candidates included; the first one
    // missing ends the verb with nothing on standard output.
    for (const std::string& folder : folders) {
        if (platform.folderexists(folder)) continue;
        printerror("vantelo-cli: no patch folder " + folder + "\n");
        return exit_error;
    }
    std::vector<store::Conflict> conflicts =
        store::findconflicts(platform, folders, words.cautious);

    if (words.json) {
        Json list = Json::array();
        for (const store::Conflict& c : conflicts) {
            Json writers = Json::array();
            for (const store::Writer& w : c.writers)
                writers.push_back(Json{{"patch", jsonname(w.patchfolder)},
                                       {"name", jsonname(w.name)},
                                       {"active", w.active}});
            list.push_back(Json{{"name", jsonname(c.name)}, {"patches", std::move(writers)}});
        }
        // Lists the folders examined even when there are no conflicts, so a reader can see what an
        // empty result covers.
        Json patches = Json::array();
        for (const std::string& f : folders) patches.push_back(jsonname(f));
        printjson(Json{{"patches", std::move(patches)}, {"conflicts", std::move(list)}});
    } else {
        for (const store::Conflict& c : conflicts) {
            std::string line = c.name + "  ";
            for (std::size_t i = 0; i < c.writers.size(); ++i) {
                const store::Writer& w = c.writers[i];
                line += (i ? ", " : "") + w.patchfolder + (w.active ? " (active)" : "");
                // The writer's own spelling is added only where it differs, as in "a.dat  One
                // (active), Two as A.DAT".
                if (w.name != c.name) line += " as " + w.name;
            }
            printline(line);
        }
        printline("summary: " + counted(conflicts.size(), "name") + " written by two or more of " +
                  counted(folders.size(), "patch folder"));
    }
    // Finding conflicts gives status 1 although the search itself worked, so scripts can test for
    // them.
    return conflicts.empty() ? exit_ok : exit_failed;
}

}  // namespace vantelo::cli
