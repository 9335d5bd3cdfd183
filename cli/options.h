// The words that several verbs of vantelo-cli take, declared alike wherever they appear.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace vantelo::cli {

// PATCH_FOLDER, required.
void addfolder(CLI::App& verb, std::string& folder);
// --no-cautious: cautious mode off, as the window's check box does.
void addcautious(CLI::App& verb, bool& cautious);
// --json: one JSON document instead of lines.
void addjson(CLI::App& verb, bool& json);

}  // namespace vantelo::cli
