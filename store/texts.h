// What the store tells the user, word for word: the skip message of cautious mode, the
// summaries after a switch, a failure's reason, and how an error reads in the error box.
#pragma once

#include <string>
#include <vector>

#include "store/decision.h"
#include "store/kept.h"
#include "store/reason.h"
#include "store/switching.h"

namespace vantelo::store {

// Shown for each name cautious mode skips, worded as it always was, the quote that is
// never closed included.
std::string skipmessage(const std::string& name);

// The names whose copy (on) or deletion (off) failed, each with its reason, under one
// heading: the first 20, then how many more there are.
std::string failuresummary(Direction direction, const std::vector<std::string>& names,
                           const std::vector<Reason>& reasons);
// Off: the names left in place because they changed since the patch was turned on (or
// another active patch writes the same bytes under them; the line says which).
std::string changedsummary(const std::vector<std::string>& lines);
// Names in one line, comma-separated: the first 20, then how many more there are.
std::string namesline(const std::vector<std::string>& names);
// What became of the files kept when a patch was turned on: those given back by its Turn
// OFF in one line with their count, and those left beside their names, each with where it
// is. "" for nothing to tell.
std::string keptnewstext(const std::vector<std::string>& givenback,
                         const std::vector<KeptFile>& left);
// On: the names of the patch file list that the patch folder lacks.
std::string missingsummary(const std::vector<std::string>& names);

// A patch that is not on, in the words every front end tells it with: "P is not turned on".
std::string notturnedon(const std::string& patchfolder);
// What turning such a patch off would do.
inline constexpr const char* notonrisk =
    "Turn OFF would delete every file of the game folder that equals one of its files";
// Asked before turning off a patch that is not on: No leaves everything as it is.
std::string notonquestion(const std::string& patchfolder);
// Off of a patch whose folder is gone while its marker stays: the marker deleted, or (it
// failed, and was named with its reason) left.
std::string foldermissingmessage(const std::string& patchfolder, bool markerdeleted = true);
// A switch whose journal could not be written, before its first name or (`putback`) after
// its names were prepared and then put back: nothing of it was done either way.
std::string journalfailedmessage(const std::string& journal, Reason reason, bool putback);
// Told by a switch into a folder where a Turn ON of `patch` was cut off.
std::string interruptedmessage(const std::string& patch);

// A reason in a few words ("read-only", "in use", "error 31: <the system's words>"); ""
// for none.
std::string words(Reason reason);

// How an error's text reads in the error box (and on vantelo-cli's standard error). The
// errors are phrases ("Cannot open file x"): the box ends each as a sentence, with a full
// stop where the last character's code is above "."'s. A text that already ends in a mark
// at or below it (")", "!", ",", ".") is left as it is, so "List index out of bounds (3)"
// gets no stray stop after its bracket and no text gets a second one. The rule goes by the
// byte, as the error box always has, so a name ending in a letter or digit gets the stop.
std::string errorboxtext(std::string text);

// How far a switch is, as every front end tells it: the phase in plain words and its
// count ("deciding 120 of 5000 names").
std::string progresstext(Phase phase, std::size_t done, std::size_t total);

}  // namespace vantelo::store
