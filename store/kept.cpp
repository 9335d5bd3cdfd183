/*
 * Reads, writes and updates the text record of replaced files. The text comes through readkept()
 * and parsekept() into a KeptRecord, applykept() changes that record in memory by the journal's
 * steps and by what lies on the disk, and writekept() puts it back through formatkept().
 * applykept() deletes nothing itself: it names the files to go in drop, to be deleted after the
 * record is written, so a run cut off in between leaves an extra file and not an entry whose file
 * is gone.
 */
#include "store/kept.h"

#include <unordered_map>

#include "platform/errors.h"
#include "platform/paths.h"
#include "store/patchnames.h"
#include "store/recordtext.h"

namespace vantelo::store {

namespace {

constexpr std::string_view first = "vantelo kept files 1", last = "end";
constexpr std::string_view recordname = ".vantelo-kept";

// A folder of that name counts as not there, and so does a path whose facts cannot be had.
bool exists(platform::Platform& platform, const std::string& path) {
    platform::FileFacts facts;
    return platform.filefacts(path, facts).ok() && facts.kind != platform::FileKind::folder;
}

}  // namespace

std::string keptpath(const std::string& targetfolder) {
    return targetfolder + std::string(recordname);
}

// The folder part is kept by length. For "maps\a.dat", run "7" and index 3, the 10 characters less
// the 5 of the last part leave "maps\", which gives "maps\.vantelo-kept-7-3". Staying in the same
// folder lets the file be moved aside and back by a rename.
std::string keptname(std::string_view name, std::string_view run, std::size_t index) {
    const std::size_t folder = name.size() - platform::lastpart(name).size();
    std::string out(name.substr(0, folder));
    out += recordname;
    out += '-';
    out += run;
    out += '-';
    out += std::to_string(index);
    return out;
}

std::string formatkept(const KeptRecord& record) {
    std::string out(first);
    out += "\r\n";
    for (const KeptFile& k : record.files) {
        out += k.left ? "left " : "kept ";
        // Tabs and line ends are the record's structure, so each field goes through escape().
        // parsekept() takes the fields in this same order, and the two must change together.
        out += escape(k.name) + '\t' + escape(k.file) + '\t' + escape(k.keeper) + '\t' +
               escape(k.owner) + "\r\n";
    }
    out += last;
    out += "\r\n";
    return out;
}

std::optional<KeptRecord> parsekept(std::string_view text) {
    KeptRecord record;
    std::string_view line, rest;
    if (!takeline(text, line) || line != first) return std::nullopt;
    for (;;) {
        // Running out of lines before "end" refuses the whole text. A record cut short would
        // otherwise read as a shorter valid one, and the entries lost would be forgotten at the
        // next write.
        if (!takeline(text, line)) return std::nullopt;
        if (line == last) break;
        KeptFile k;
        if (field(line, "left", rest))
            k.left = true;
        else if (!field(line, "kept", rest))
            return std::nullopt;
        std::optional<std::string> name = takefield(rest), file = takefield(rest),
                                   keeper = takefield(rest), owner = takefield(rest);
        // Only the owner may be empty, for a file of no patch. The test on rest refuses a line
        // that has more after its fourth field.
        if (!name || !file || !keeper || !owner || rest.data() != nullptr || name->empty() ||
            file->empty() || keeper->empty())
            return std::nullopt;
        k.name = std::move(*name);
        k.file = std::move(*file);
        k.keeper = std::move(*keeper);
        k.owner = std::move(*owner);
        record.files.push_back(std::move(k));
    }
    if (!text.empty()) return std::nullopt;
    return record;
}

std::optional<KeptRecord> readkept(platform::Platform& platform, const std::string& targetfolder) {
    const std::string path = keptpath(targetfolder);
    std::string text;
    if (platform::Status read = platform.readfile(path, text); !read.ok()) {
        // Only these two codes mean that there is no record yet. Any other failure gives nothing,
        // so that the caller does not take an unreadable record for an empty one and write over
        // it.
        const bool none = read.code() == platform::error_file_not_found ||
                          read.code() == platform::error_path_not_found;
        return none ? std::optional<KeptRecord>(KeptRecord{}) : std::nullopt;
    }
    return parsekept(text);
}

platform::Status writekept(platform::Platform& platform, const std::string& targetfolder,
                           const KeptRecord& record) {
    const std::string path = keptpath(targetfolder);
    // With no record on the disk an empty one is a success, so the call can be repeated.
    if (record.files.empty())
        return platform.fileexists(path) ? platform.deletefile(path) : platform::Status();
    return platform.writedurable(path, formatkept(record));
}

std::vector<KeptFile> applykept(platform::Platform& platform, KeptRecord& record,
                                const Journal& journal, const std::string& targetfolder,
                                std::vector<std::string>& drop) {
    return applykept(
        platform, record, journal, [&journal](std::size_t k) { return journal.entries[k]; },
        targetfolder, drop);
}

std::vector<KeptFile> applykept(platform::Platform& platform, KeptRecord& record,
                                const Journal& journal, const JournalEntries& entry,
                                const std::string& targetfolder, std::vector<std::string>& drop) {
    const std::string& own = journal.patch;
    std::vector<KeptFile>& files = record.files;
    // By file, and what the patch itself kept before by name: a Turn ON that keeps 20,000
    // files looks each up once, not through the whole record.
    std::unordered_map<std::string, std::size_t> at;
    // These lists and at hold indices, not pointers, because files may move in memory as it grows.
    // ownbyname is filled before the steps run and is not added to, so it names only what was kept
    // before this call.
    std::unordered_map<std::string, std::vector<std::size_t>> ownbyname;
    for (std::size_t i = 0; i < files.size(); ++i) {
        at.emplace(files[i].file, i);
        if (!files[i].left && platform.compare(files[i].keeper, own) == 0)
            ownbyname[namekey(platform, files[i].name)].push_back(i);
    }
    auto find = [&](const std::string& file) -> KeptFile* {
        auto it = at.find(file);
        return it == at.end() ? nullptr : &files[it->second];
    };
    // Erased entries are only marked until the steps are done. Removing them at once would shift
    // the later ones and make the indices above point at the wrong files.
    std::vector<bool> gone(files.size());
    auto erase = [&](const std::string& file) {
        if (auto it = at.find(file); it != at.end()) {
            gone[it->second] = true;
            at.erase(it);
        }
    };
    std::vector<KeptFile> left;
    auto leave = [&left](KeptFile& k) {
        // An entry already left is passed over, so a file is reported only by the call that left
        // it. The report is a copy, which stays good when files grows or is packed.
        if (k.left) return;
        k.left = true;
        left.push_back(k);
    };
    for (const JournalKeep& step : journal.keeps) {
        switch (step.kind) {
        case JournalKeep::keeps: {
            const JournalEntry e = entry(step.entry);
            // An aside file already in the record was added by an earlier run of the same journal.
            // Stopping here matters: ownbyname would now hold that very file, and the loop below
            // would mark it as left.
            if (find(e.aside) || !exists(platform, targetfolder + e.aside)) break;
            // What the patch kept of the name before (its copy has been edited since) is
            // no longer what Turn OFF gives back: the file just replaced is.
            if (!ownbyname.empty())
                if (auto it = ownbyname.find(namekey(platform, e.name)); it != ownbyname.end())
                    for (std::size_t i : it->second) leave(files[i]);
            at.emplace(e.aside, files.size());
            files.push_back({e.name, e.aside, own, step.patch, false});
            // gone must grow with files, since the last passes read both by the same index.
            gone.push_back(false);
            break;
        }
        case JournalKeep::givesback:
            if (KeptFile* k = find(step.file)) {
                // Gone from its kept place means that it was moved back to its name, so the entry
                // has done its work. Still there means that it was not given back.
                if (exists(platform, targetfolder + step.file))
                    leave(*k);
                else
                    erase(step.file);
            }
            break;
        case JournalKeep::passes:
            // Say A keeps the game's file as f1, and B, turned on over it, keeps A's copy as f2.
            // Turning A off has file f1, patch B and drops f2: f1 gets B as keeper, f2 goes, and
            // turning B off later gives back f1. With no file to pass, only the drop is done. Done
            // again, it sets the same keeper and finds f2 already erased.
            if (KeptFile* k = step.file.empty() ? nullptr : find(step.file); k && !k->left)
                k->keeper = step.patch;
            else if (!step.file.empty())
                break;  // left already: the other patch keeps what it kept
            erase(step.drops);
            drop.push_back(step.drops);
            break;
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (gone[i]) continue;
        // This must follow the steps: passed files have another keeper by now and given back ones
        // are marked gone, so only what the patch still holds is left.
        if (journal.direction == Direction::off && platform.compare(files[i].keeper, own) == 0)
            leave(files[i]);
        // A left file the user has taken away is no longer told.
        if (files[i].left && !exists(platform, targetfolder + files[i].file)) gone[i] = true;
    }
    // Packs the remaining entries to the front in their order. With the second of three gone, the
    // third moves to index 1 and the size becomes 2. The test spares an entry from being moved
    // onto itself.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!gone[i]) {
            if (kept != i) files[kept] = std::move(files[i]);
            ++kept;
        }
    files.resize(kept);
    return left;
}

// The pointers go into record.files, so they hold only while the record lives and its list is not
// changed.
std::vector<const KeptFile*> keptby(platform::Platform& platform, const KeptRecord& record,
                                    std::string_view patch) {
    std::vector<const KeptFile*> out;
    for (const KeptFile& k : record.files)
        if (!k.left && platform.compare(k.keeper, patch) == 0) out.push_back(&k);
    return out;
}

}  // namespace vantelo::store
