/*
 * Turns names into keys that meet where the target folder sees one file, and uses them to index,
 * group and deduplicate names. wouldcopy() and sweepsubfolders() hold whole keys, while
 * samenames() sorts hashes and makes keys a second time only for entries whose hashes meet.
 */
#include "store/patchnames.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/paths.h"
#include "store/listing.h"

namespace vantelo::store {

std::string namekey(platform::Platform& platform, const std::string& name) {
    std::vector<std::string> parts;
    for (std::string_view part : platform::PathParts(name)) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // With nothing before it, ".." is dropped, so "..\a" and "a" share a key.
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(platform.collationkey(part));
    }
    // Each part's key with its length before it, so that no two ways of cutting a path
    // give one key.
    std::string key;
    for (const std::string& k : parts) {
        // Part keys "ab" and "c" give "2:ab1:c", but "a" and "bc" give "1:a2:bc".
        key += std::to_string(k.size());
        key += ':';
        key += k;
    }
    return key;
}

std::map<std::string, const DecidedName*> wouldcopy(platform::Platform& platform,
                                                    const Decision& decision) {
    // emplace() leaves a key already there alone, so the first entry wins. The pointers lead into
    // decision.entries and hold only while its elements stay where they are.
    std::map<std::string, const DecidedName*> names;
    for (const DecidedName& e : decision.entries)
        if (meanstowrite(e.fate)) names.emplace(namekey(platform, e.name), &e);
    return names;
}

std::vector<std::vector<std::size_t>> samenames(
    platform::Platform& platform, const std::vector<DecidedName>& entries,
    const std::function<bool(const DecidedName&)>& takespart, const KeyHash& hash) {
    std::vector<std::pair<std::size_t, std::size_t>> keyed;  // the key's hash, the entry
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (takespart(entries[i])) keyed.emplace_back(hash(namekey(platform, entries[i].name)), i);
    // Sorts by hash, then by index: equal hashes become neighbours, and each group keeps the
    // entries' order, though the groups themselves follow the hashes.
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::vector<std::size_t>> out;
    for (std::size_t a = 0, b = 0; a < keyed.size(); a = b) {
        for (b = a + 1; b < keyed.size() && keyed[b].first == keyed[a].first;) ++b;
        if (b - a == 1) continue;
        // One hash, but not always one key: the keys of the few that share it tell.
        std::vector<std::string> keys;
        for (std::size_t r = a; r < b; ++r)
            keys.push_back(namekey(platform, entries[keyed[r].second].name));
        std::vector<bool> taken(b - a);
        // For keys K, L, K the first round takes 0 and 2, the second finds L alone and reports
        // nothing, and the third is already taken.
        for (std::size_t r = 0; r < b - a; ++r) {
            if (taken[r]) continue;
            std::vector<std::size_t> same;
            for (std::size_t q = r; q < b - a; ++q)
                if (!taken[q] && keys[q] == keys[r]) {
                    taken[q] = true;
                    same.push_back(keyed[a + q].second);
                }
            if (same.size() > 1) out.push_back(std::move(same));
        }
    }
    return out;
}

void sweepsubfolders(platform::Platform& platform, const std::string& targetfolder,
                     const std::vector<std::string_view>& names) {
    std::set<std::string> swept;
    for (std::string_view name : names) {
        const std::size_t cut = name.size() - platform::lastpart(name).size();
        if (cut == 0) continue;
        const std::string sub = targetfolder + std::string(name.substr(0, cut));
        // Keyed like the names, so "Sub\" and "sub/" are swept once, under the spelling met first.
        if (swept.insert(namekey(platform, sub)).second) platform.sweepfolder(sub);
    }
}

}  // namespace vantelo::store
