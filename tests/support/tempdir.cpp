#include "tests/support/tempdir.h"

#include <stdexcept>
#include <vector>

#ifdef _WIN32
#include <random>
#else
#include <cstdlib>
#endif

namespace vantelo::testing {

std::filesystem::path TempDir::make(std::string pattern) {
#ifdef _WIN32
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string p = pattern.substr(0, pattern.size() - 6) + std::to_string(rd() % 1000000);
        if (std::filesystem::create_directory(p)) return p;
    }
    throw std::runtime_error("cannot make a temporary folder");
#else
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary folder");
    return std::filesystem::path(buf.data());
#endif
}

}  // namespace vantelo::testing
