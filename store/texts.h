// What the store tells the user, word for word: the skip message of cautious mode, the
// summaries after a switch, a failure's reason, and how an error reads in the error box.
#pragma once

#include <string>
#include <vector>

#include "store/decision.h"

namespace vantelo::store {

// Shown for each name cautious mode skips; its wording, quote and all, is the game
// community's own and stays as it is.
std::string skipmessage(const std::string& name);

// The names whose copy (on) or deletion (off) failed, each with its reason, under one
// heading: the first 20, then how many more there are.
std::string failuresummary(Direction direction, const std::vector<std::string>& names,
                           const std::vector<std::string>& reasons);
// Off: the names left in place because they changed since the patch was turned on.
std::string changedsummary(const std::vector<std::string>& names);

// A Win32 code of a failed copy or deletion in a few words.
std::string failurereason(int code);

// How an error's text reads in the error box (and on vantelo-cli's standard error): a
// full stop is added when the last character sorts above ".", so "Cannot open file x"
// ends as a sentence while "...(3)" or a text that ends in "!" or "." stays as it is.
// Scripts and players have always read the errors so; the rule is kept to the letter.
std::string errorboxtext(std::string text);

}  // namespace vantelo::store
