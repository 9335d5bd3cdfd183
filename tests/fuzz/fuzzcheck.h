// What every fuzz target shares: the check that stops the run on a broken property (the
// fuzzer keeps the input that did it), and the input cut into the several names or words a
// target needs.
#pragma once

#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace vantelo::fuzz {

// Where a broken property and the sanitizers' reports are written: standard error, or
// what it was before quiet().
inline int& reportfd() {
    static int fd = 2;
    return fd;
}

// For code that prints (a usage error's text): its standard output and error go nowhere,
// the reports still where standard error went.
inline void quiet() {
    reportfd() = dup(2);
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(reportfd())));
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    close(null);
}

// Aborts with the property's text: to the fuzzer a broken property is a crash, whose
// input it saves.
inline void require(bool holds, const char* property) {
    if (holds) return;
    dprintf(reportfd(), "broken property: %s\n", property);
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

inline int sign(int n) { return (n > 0) - (n < 0); }

}  // namespace vantelo::fuzz
