/*
 * Wraps the help text that CLI11 lays out, so that continuation lines stay aligned under the text
 * they continue. The formatter lets its base class build the whole help, then passes it through
 * the wrapper line by line.
 */
#include "cli/helpformat.h"

#include <algorithm>
#include <utility>

namespace vantelo::cli {

namespace {

// Where a line's continuation goes on.
std::size_t hang(const std::string& line, std::size_t column) {
    // An empty or blank line has no first character to find, so its own length is taken.
    const std::size_t leading = std::min(line.find_first_not_of(' '), line.size());
    // An option row has exactly two leading blanks and a description starting at `column`, which
    // must be at least 1.
    const bool row = leading == 2 && line.size() > column && line[column - 1] == ' ' &&
                     line[column] != ' ';
    return row ? column : leading;
}

}  // namespace

// At width 10, "  alpha beta gamma" becomes "  alpha", "  beta" and "  gamma", each keeping the
// indent of 2.
std::string wraphelp(const std::string& text, std::size_t width, std::size_t column) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        const std::size_t indent = hang(line, column);
        while (line.size() > width) {
            // The blank at `width` itself still lets the first `width` columns stand.
            std::size_t cut = line.rfind(' ', width);
            // A word longer than the room: whole, and broken after.
            if (cut == std::string::npos || cut <= indent) cut = line.find(' ', width);
            if (cut == std::string::npos) break;
            std::size_t keep = line.find_last_not_of(' ', cut);
            std::size_t rest = line.find_first_not_of(' ', cut);
            // Stops when either side of the break would be empty, leaving the line as it is.
            if (keep == std::string::npos || keep < indent || rest == std::string::npos) break;
            out += line.substr(0, keep + 1) + "\n";
            line = std::string(indent, ' ') + line.substr(rest);
        }
        out += line;
        // Adds a newline only where the text had one.
        if (end < text.size()) out += "\n";
        start = end + 1;
    }
    return out;
}

std::string HelpFormatter::make_help(const CLI::App* app, std::string name,
                                     CLI::AppFormatMode mode) const {
    return wraphelp(CLI::Formatter::make_help(app, std::move(name), mode), helpwidth,
                    get_column_width());
}

}  // namespace vantelo::cli
