#include "store/decision.h"

#include <string_view>

#include "platform/errors.h"
#include "store/listing.h"
#include "store/patchfilelist.h"

namespace vantelo::store {

namespace {

bool isseparator(char c) { return c == '\\' || c == '/'; }

bool contains(const char* list, const std::string& name) {
    return !name.empty() && std::string_view(list).find(lowername(name)) != std::string_view::npos;
}

// The name as the file system will take it: "." and empty parts gone, and each part but
// ".." without the trailing dots and spaces that Windows drops. So ".\rb.vol", "/rb.vol"
// or "rb.vol." name the file rb.vol itself; "..\rb.vol" still climbs out.
std::string resolvedname(std::string_view name) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !isseparator(name[i])) continue;
        std::string_view part = name.substr(start, i - start);
        start = i + 1;
        while (part != ".." && !part.empty() && (part.back() == '.' || part.back() == ' '))
            part.remove_suffix(1);
        if (part.empty()) continue;
        if (!out.empty()) out += '\\';
        out += part;
    }
    return out;
}

// The name as written is tested as the critical test has it; what it resolves to is
// tested too, so that no other spelling of a critical name gets past cautious mode.
bool critical(const std::string& name, const char* list) {
    return contains(list, name) || contains(list, resolvedname(name));
}

// "/" separates on every platform the program runs on, so it counts here as "\" does:
// otherwise "../../x" would reach outside the target folder.
bool climbs(std::string_view entry) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= entry.size(); ++i) {
        if (i == entry.size() || isseparator(entry[i])) {
            if (entry.substr(start, i - start) == "..") return true;
            start = i + 1;
        }
    }
    return false;
}

class Decider {
public:
    Decider(platform::Platform& platform, Decision& d) : platform_(platform), d_(d) {}

    // One name of either mode. `sourcekind` is what the folder search saw (whole-folder
    // mode), or none when the source is still to be looked at.
    void add(const std::string& name, const char* criticallist, bool searched,
             std::uint32_t sourceword) {
        Planned e;
        e.name = name;
        e.source = d_.patchfolder + "\\" + name;
        e.target = d_.patchfolder + "\\..\\" + name;
        if (d_.cautious && critical(name, criticallist)) {
            e.fate = Fate::critical;
        } else if (d_.mode == Mode::listed && climbs(name)) {
            e.fate = Fate::climbs;
        } else {
            platform::FileFacts target;
            bool there = platform_.filefacts(e.target, target) == 0;
            if (there) e.realname = target.name;
            if (d_.direction == Direction::off) {
                e.fate = there && target.kind != platform::FileKind::folder ? Fate::remove
                                                                            : Fate::notarget;
            } else if (searched) {
                e.fate = sourceword & platform::attr_directory ? Fate::nosource : Fate::copy;
            } else {
                platform::FileFacts source;
                bool file = platform_.filefacts(e.source, source) == 0 &&
                            source.kind != platform::FileKind::folder;
                e.fate = file ? Fate::copy : Fate::nosource;
            }
        }
        d_.entries.push_back(std::move(e));
    }

private:
    platform::Platform& platform_;
    Decision& d_;
};

}  // namespace

std::string basename(const std::string& path) {
    std::size_t at = path.find_last_of("\\/:");
    return at == std::string::npos ? path : path.substr(at + 1);
}

Decision decide(platform::Platform& platform, const std::string& patchfolder,
                Direction direction, bool cautious) {
    Decision d;
    d.patchfolder = patchfolder;
    d.direction = direction;
    d.cautious = cautious;
    d.listpath = patchfolder + "\\" + patchfilelistname;
    d.targetfolder = patchfolder + "\\..\\";
    d.marker = d.targetfolder + basename(patchfolder) + ".act";
    d.mode = platform.fileexists(d.listpath) ? Mode::listed : Mode::wholefolder;

    Decider decider(platform, d);
    if (d.mode == Mode::listed) {
        std::string bytes;
        if (platform.readfile(d.listpath, bytes) != 0) throw platform::FileOpenError(d.listpath);
        for (const std::string& name : parsefilelist(bytes))
            decider.add(name, criticallisted, false, 0);
    } else {
        for (FolderSearch search(platform, patchfolder + "\\*.*", 63); search.more();
             search.next()) {
            const platform::FindEntry& entry = search.entry();
            if (entry.name.empty() || entry.name[0] == '.') continue;
            decider.add(entry.name, criticalwholefolder, true, entry.attributes);
        }
    }
    return d;
}

}  // namespace vantelo::store
