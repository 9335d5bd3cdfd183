// vantelo-cli's help as CLI11 lays it out, wrapped to fit a terminal of 80 columns.
#pragma once

#include <CLI/CLI.hpp>
#include <cstddef>
#include <string>

namespace vantelo::cli {

inline constexpr std::size_t helpwidth = 80;

// `text` with each line longer than `width` broken at the last blank that fits, again and
// again; what follows goes on under the line's description: at `column` for a row (two
// blanks, a name, its description from `column` on), else at the line's own indentation.
// A word longer than the room is left whole, and broken after.
std::string wraphelp(const std::string& text, std::size_t width, std::size_t column);

// CLI11's help, wrapped to helpwidth. Given to the program before its verbs, which take
// it over.
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;
};

}  // namespace vantelo::cli
