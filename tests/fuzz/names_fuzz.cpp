// Names compared as the user's locale compares them with case ignored: compare() a total
// order that agrees with equality, with the sort keys, and with the case pairing by which
// a folder finds a name whatever its case. Three names a run, cut from the input at NUL,
// which no name holds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/casefold.h"
#include "tests/fuzz/fuzzcheck.h"

using namespace vantelo;
using fuzz::require;
using fuzz::sign;

namespace {

std::unique_ptr<platform::Platform> host;

int keyorder(const std::string& a, const std::string& b) { return sign(a.compare(b)); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    host = platform::makeplatform(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The last piece ends where the input does (see pieceviews()).
    std::vector<std::string_view> names = fuzz::pieceviews(fuzz::bytesof(data, size), '\0');
    names.resize(3);
    std::vector<std::string> keys;
    for (std::string_view n : names) {
        keys.push_back(host->collationkey(n));
        require(host->compare(n, n) == 0, "a name equals itself");
        require(host->collationkey(n) == keys.back(), "a name has one key");
    }
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            const std::string_view a = names[i], b = names[j];
            const int ab = sign(host->compare(a, b));
            require(ab == -sign(host->compare(b, a)), "the order is antisymmetric");
            require(ab == keyorder(keys[i], keys[j]), "the keys order the names as compare does");
            if (a == b) require(ab == 0, "equal bytes compare equal");
            if (platform::posix::foldkey(a) == platform::posix::foldkey(b))
                require(ab == 0, "names that a folder finds as one compare equal");
        }
    // Transitivity over every order of the three.
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            for (std::size_t k = 0; k < 3; ++k) {
                const int ij = sign(host->compare(names[i], names[j]));
                const int jk = sign(host->compare(names[j], names[k]));
                const int ik = sign(host->compare(names[i], names[k]));
                if (ij <= 0 && jk <= 0) require(ik <= 0, "the order is transitive");
                if (ij == 0 && jk == 0) require(ik == 0, "equality is transitive");
            }
    return 0;
}
