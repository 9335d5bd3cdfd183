// What every fuzz target shares: the check that stops the run on a broken property (the
// fuzzer keeps the input that did it), and the input cut into the several names or words a
// target needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <sanitizer/common_interface_defs.h>

namespace vantelo::fuzz {

// Aborts with the property's text: to the fuzzer a broken property is a crash, whose
// input it saves. The text goes where the sanitizers write their reports, which the fuzzer
// keeps when it closes the target's own output (-close_fd_mask).
inline void require(bool holds, const char* property) {
    if (holds) return;
    __sanitizer_report_error_summary((std::string("broken property: ") + property).c_str());
    std::abort();
}

inline std::string_view bytesof(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at each `separator` byte, every piece kept (empty ones too): a small
// input gives several names, and the fuzzer learns the separator from the corpus.
inline std::vector<std::string> pieces(std::string_view bytes, char separator) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (;;) {
        std::size_t end = bytes.find(separator, at);
        if (end == std::string_view::npos) {
            out.emplace_back(bytes.substr(at));
            return out;
        }
        out.emplace_back(bytes.substr(at, end - at));
        at = end + 1;
    }
}

// The same pieces as views into the input itself, which ends where the fuzzer's buffer
// does: a reader that runs past a piece's end at the input's end reads out of bounds.
inline std::vector<std::string_view> pieceviews(std::string_view bytes, char separator) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0;;) {
        std::size_t end = bytes.find(separator, at);
        out.push_back(bytes.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) return out;
        at = end + 1;
    }
}

inline int sign(int n) { return (n > 0) - (n < 0); }

}  // namespace vantelo::fuzz
