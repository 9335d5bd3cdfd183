// A platform that forwards to another and makes chosen calls fail, for the faults that a
// test cannot provoke on a real disk (root ignores permission bits), and chosen steps of
// the copies and writes inside it (a close that fails after writing), on either backend.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "tests/support/printers.h"

namespace vantelo::testing {

enum class Op {
    fileexists,
    folderexists,
    findfirst,
    findnext,
    copyfile,  // preparecopy too: both are a copy
    deletefile,
    movefile,
    readfile,
    writefile,
    filefacts,
    count_
};

class FaultyPlatform : public platform::Platform {
public:
    explicit FaultyPlatform(platform::Platform& inner) : inner_(inner) {}
    ~FaultyPlatform() override {
        if (listening_) inner_.setstephook({});
    }
    FaultyPlatform(const FaultyPlatform&) = delete;
    FaultyPlatform& operator=(const FaultyPlatform&) = delete;

    // From the nth call of op on (1 = the next one), `times` calls fail with `code`;
    // times < 0 means every call from then on. `when` narrows it to calls whose first
    // path argument it accepts.
    void fail(Op op, int code, int nth = 1, int times = -1,
              std::function<bool(const std::string&)> when = {}) {
        Rule& r = rules_[index(op)];
        r = Rule{true, code, nth, times, std::move(when), 0};
    }
    void heal(Op op) { rules_[index(op)] = Rule{}; }
    // From the nth time a copy or write inside reaches `step` on (1 = the next), `times` of
    // them fail with `code` as the system's call there would; `when` narrows it to the
    // targets it accepts. At `placed` the platform asks no answer: nothing is left to fail.
    void failstep(platform::Step step, int code, int nth = 1, int times = -1,
                  std::function<bool(const std::string&)> when = {}) {
        steprules_[index(step)] = Rule{true, code, nth, times, std::move(when), 0};
        listen();
    }
    void heal(platform::Step step) { steprules_[index(step)] = Rule{}; }
    // How many calls of op were made (failed ones included).
    int calls(Op op) const { return calls_[index(op)]; }

    bool fileexists(const std::string& path) override {
        if (trip(Op::fileexists, path)) return false;
        return inner_.fileexists(path);
    }
    bool folderexists(const std::string& path) override {
        if (trip(Op::folderexists, path)) return false;
        return inner_.folderexists(path);
    }
    platform::Status findfirst(const std::string& mask, std::uint32_t wanted,
                               platform::SearchHandle& search,
                               platform::FindEntry& entry) override {
        if (int code = trip(Op::findfirst, mask)) return code;
        return inner_.findfirst(mask, wanted, search, entry);
    }
    platform::Status findnext(platform::SearchHandle search, platform::FindEntry& entry) override {
        if (int code = trip(Op::findnext, {})) return code;
        return inner_.findnext(search, entry);
    }
    void findclose(platform::SearchHandle search) override {
        ++closes_;
        inner_.findclose(search);
    }
    std::vector<platform::FindEntry> unreachable(const std::string& mask) override {
        return inner_.unreachable(mask);
    }
    platform::Status copyfile(const std::string& source, const std::string& target) override {
        unheld();
        if (int code = trip(Op::copyfile, source)) return code;
        return inner_.copyfile(source, target);
    }
    platform::Status deletefile(const std::string& path) override {
        unheld();
        if (int code = trip(Op::deletefile, path)) return code;
        return inner_.deletefile(path);
    }
    platform::Status preparecopy(const std::string& source, const std::string& target,
                                 std::string& temporary) override {
        unheld();
        temporary.clear();
        if (int code = trip(Op::copyfile, source)) return code;
        return inner_.preparecopy(source, target, temporary);
    }
    platform::Status movefile(const std::string& from, const std::string& to,
                              bool replace) override {
        unheld();
        if (int code = trip(Op::movefile, from)) return code;
        return inner_.movefile(from, to, replace);
    }
    platform::Status hidefile(const std::string& path, bool hidden) override {
        return inner_.hidefile(path, hidden);
    }
    platform::Status placecopy(const std::string& temporary, const std::string& target) override {
        unheld();
        if (int code = trip(Op::movefile, temporary)) return code;
        return inner_.placecopy(temporary, target);
    }
    void dropcopy(const std::string& temporary) override {
        unheld();
        if (trip(Op::deletefile, temporary)) return;
        inner_.dropcopy(temporary);
    }
    bool holdsfiles() override { return inner_.holdsfiles(); }
    // The move aside and the delete of a Turn OFF in one: the faults of either are its.
    platform::Status deleteunchanged(const std::string& path, std::uint64_t size,
                                     std::int64_t writetime, bool& same) override {
        unheld();
        same = false;
        if (int code = trip(Op::movefile, path)) return code;
        if (int code = trip(Op::deletefile, path)) return code;
        return inner_.deleteunchanged(path, size, writetime, same);
    }
    // One call at a time, so that the nth call a rule names is the same call in every run.
    unsigned parallelism() override { return 1; }
    // `room`, where set, bounds the copies held unnamed at once: a switch then works in
    // rounds.
    std::size_t unnamedroom() override { return std::min(room, inner_.unnamedroom()); }
    std::size_t room = static_cast<std::size_t>(-1);
    platform::Status filefacts(const std::string& path, platform::FileFacts& facts) override {
        if (int code = trip(Op::filefacts, path)) {
            facts = {};
            return code;
        }
        return inner_.filefacts(path, facts);
    }
    // Each hold is counted, and while none is alive the changes made are counted too, so
    // that a test sees whether a switch changed anything unheld.
    std::unique_ptr<platform::FolderHold> holdfolder(
        const std::string& folder, const std::function<void()>& waiting) override {
        ++holds_;
        heldfolders.push_back(folder);
        return std::make_unique<Counted>(inner_.holdfolder(folder, waiting), held_);
    }
    void sweepfolder(const std::string& folder) override {
        swept.push_back(folder);
        inner_.sweepfolder(folder);
    }
    // `readonly`, where set, answers instead of the disk.
    bool readonlyvolume(const std::string& folder) override {
        if (readonly) return readonly(folder);
        return inner_.readonlyvolume(folder);
    }
    std::string realfolder(const std::string& folder) override { return inner_.realfolder(folder); }
    platform::Status readfile(const std::string& path, std::string& content) override {
        if (int code = trip(Op::readfile, path)) return code;
        return inner_.readfile(path, content);
    }
    platform::Status writefile(const std::string& path, std::string_view content) override {
        unheld();
        if (int code = trip(Op::writefile, path)) return code;
        return inner_.writefile(path, content);
    }
    platform::Status writedurable(const std::string& path, std::string_view content) override {
        unheld();
        if (int code = trip(Op::writefile, path)) return code;
        return inner_.writedurable(path, content);
    }
    // The hook hears the steps of the platform inside, after the steps' faults.
    void setstephook(platform::StepHook hook) override {
        stephook_ = std::move(hook);
        listen();
    }
    std::string programpath() override { return inner_.programpath(); }
    platform::Status enterfolder(const std::string& folder) override {
        return inner_.enterfolder(folder);
    }
    int argcount() override { return inner_.argcount(); }
    std::string argument(int index) override { return inner_.argument(index); }
    bool stderristerminal() override { return inner_.stderristerminal(); }
    // `columns`, where set, answers instead of the terminal.
    int stdoutcolumns() override { return columns >= 0 ? columns : inner_.stdoutcolumns(); }
    int columns = -1;
    int compare(std::string_view a, std::string_view b) override { return inner_.compare(a, b); }
    std::string collationkey(std::string_view name) override { return inner_.collationkey(name); }
    platform::LocalTime now() override { return inner_.now(); }

    int closes() const { return closes_; }
    int holds() const { return holds_; }
    // Copies, deletions and writes made while no hold of this platform was alive.
    int unheldchanges() const { return unheld_; }

    std::vector<std::string> heldfolders, swept;
    std::function<bool(const std::string&)> readonly;

private:
    class Counted final : public platform::FolderHold {
    public:
        Counted(std::unique_ptr<platform::FolderHold> inner, int& alive)
            : inner_(std::move(inner)), alive_(alive) {
            ++alive_;
        }
        ~Counted() override { --alive_; }

    private:
        std::unique_ptr<platform::FolderHold> inner_;
        int& alive_;
    };

    void unheld() {
        if (held_ == 0) ++unheld_;
    }

    struct Rule {
        bool armed = false;
        int code = 0;
        int nth = 1;
        int times = -1;
        std::function<bool(const std::string&)> when;
        int seen = 0;
    };

    static std::size_t index(Op op) { return static_cast<std::size_t>(op); }
    static std::size_t index(platform::Step step) { return static_cast<std::size_t>(step); }

    // The code to fail with, or 0 to forward the call.
    int trip(Op op, const std::string& path) {
        ++calls_[index(op)];
        return tripped(rules_[index(op)], path);
    }
    static int tripped(Rule& r, const std::string& path) {
        if (!r.armed || (r.when && !r.when(path))) return 0;
        ++r.seen;
        if (r.seen < r.nth) return 0;
        if (r.times >= 0 && r.seen >= r.nth + r.times) return 0;
        return r.code;
    }

    // Has the platform inside tell this one its steps, from the first fault or hook set
    // here until this one goes.
    void listen() {
        if (listening_) return;
        listening_ = true;
        inner_.setstephook([this](platform::Step step, std::string_view target) {
            if (int code = tripped(steprules_[index(step)], std::string(target)))
                return platform::Status(code);
            return platform::atstep(stephook_, step, target);
        });
    }

    platform::Platform& inner_;
    std::array<Rule, static_cast<std::size_t>(Op::count_)> rules_{};
    std::array<int, static_cast<std::size_t>(Op::count_)> calls_{};
    int closes_ = 0;
    int holds_ = 0, held_ = 0, unheld_ = 0;
    std::array<Rule, static_cast<std::size_t>(platform::Step::placed) + 1> steprules_{};
    platform::StepHook stephook_;
    bool listening_ = false;
};

}  // namespace vantelo::testing
