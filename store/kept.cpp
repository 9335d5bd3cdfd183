#include "store/kept.h"

#include "platform/errors.h"
#include "platform/paths.h"
#include "store/patchnames.h"
#include "store/recordtext.h"

namespace vantelo::store {

namespace {

constexpr std::string_view first = "vantelo kept files 1", last = "end";
constexpr std::string_view recordname = ".vantelo-kept";

bool exists(platform::Platform& platform, const std::string& path) {
    platform::FileFacts facts;
    return platform.filefacts(path, facts).ok() && facts.kind != platform::FileKind::folder;
}

KeptFile* byfile(KeptRecord& record, const std::string& file) {
    for (KeptFile& k : record.files)
        if (k.file == file) return &k;
    return nullptr;
}

}  // namespace

std::string keptpath(const std::string& targetfolder) {
    return targetfolder + std::string(recordname);
}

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
        if (!takeline(text, line)) return std::nullopt;
        if (line == last) break;
        KeptFile k;
        if (field(line, "left", rest))
            k.left = true;
        else if (!field(line, "kept", rest))
            return std::nullopt;
        std::optional<std::string> name = takefield(rest), file = takefield(rest),
                                   keeper = takefield(rest), owner = takefield(rest);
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
        const bool none = read.code() == platform::error_file_not_found ||
                          read.code() == platform::error_path_not_found;
        return none ? std::optional<KeptRecord>(KeptRecord{}) : std::nullopt;
    }
    return parsekept(text);
}

platform::Status writekept(platform::Platform& platform, const std::string& targetfolder,
                           const KeptRecord& record) {
    const std::string path = keptpath(targetfolder);
    if (record.files.empty())
        return platform.fileexists(path) ? platform.deletefile(path) : platform::Status();
    return platform.writedurable(path, formatkept(record));
}

std::vector<KeptFile> applykept(platform::Platform& platform, KeptRecord& record,
                                const Journal& journal, const std::string& targetfolder,
                                std::vector<std::string>& drop) {
    const std::string& own = journal.patch;
    std::vector<KeptFile> left;
    auto leave = [&left](KeptFile& k) {
        if (k.left) return;
        k.left = true;
        left.push_back(k);
    };
    for (const JournalKeep& step : journal.keeps) {
        switch (step.kind) {
        case JournalKeep::keeps: {
            const JournalEntry& e = journal.entries[step.entry];
            if (byfile(record, e.aside) || !exists(platform, targetfolder + e.aside)) break;
            // What the patch kept of the name before (its copy has been edited since) is
            // no longer what Turn OFF gives back: the file just replaced is.
            const std::string key = namekey(platform, e.name);
            for (KeptFile& k : record.files)
                if (!k.left && platform.compare(k.keeper, own) == 0 &&
                    namekey(platform, k.name) == key)
                    leave(k);
            record.files.push_back({e.name, e.aside, own, step.patch, false});
            break;
        }
        case JournalKeep::givesback:
            if (KeptFile* k = byfile(record, step.file)) {
                if (exists(platform, targetfolder + step.file))
                    leave(*k);
                else
                    std::erase_if(record.files,
                                  [&step](const KeptFile& f) { return f.file == step.file; });
            }
            break;
        case JournalKeep::passes:
            if (KeptFile* k = step.file.empty() ? nullptr : byfile(record, step.file);
                k && !k->left)
                k->keeper = step.patch;
            else if (!step.file.empty())
                break;  // left already: the other patch keeps what it kept
            std::erase_if(record.files,
                          [&step](const KeptFile& f) { return f.file == step.drops; });
            drop.push_back(step.drops);
            break;
        }
    }
    if (journal.direction == Direction::off)
        for (KeptFile& k : record.files)
            if (platform.compare(k.keeper, own) == 0) leave(k);
    // A left file the user has taken away is no longer told.
    std::erase_if(record.files, [&](const KeptFile& k) {
        return k.left && !exists(platform, targetfolder + k.file);
    });
    return left;
}

std::vector<const KeptFile*> keptby(platform::Platform& platform, const KeptRecord& record,
                                    std::string_view patch) {
    std::vector<const KeptFile*> out;
    for (const KeptFile& k : record.files)
        if (!k.left && platform.compare(k.keeper, patch) == 0) out.push_back(&k);
    return out;
}

}  // namespace vantelo::store
