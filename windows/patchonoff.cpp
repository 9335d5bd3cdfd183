#include "windows/patchonoff.h"

#include <exception>
#include <utility>

#include "store/candidates.h"
#include "store/journal.h"
#include "store/marker.h"
#include "store/patchstore.h"
#include "store/settle.h"
#include "windows/Unit1.h"
#include "windows/guard.h"

namespace vantelo::windows {

namespace {

constexpr const char* gamedata = "..\\..\\data";
constexpr const char* editorswitch = "devadoveve.txt";
constexpr const char* closingnote = "closing when done";
constexpr const char* stoppingnote = "stopping, closing when done";
constexpr const char* stopquestion =
    "A switch is under way. Stop it and put the game folder back as it was before?";

}  // namespace

void Tvantelo::refresh() {
    if (!platform_.folderexists(gamedata))
        boxes_.message("Attention! not in multi, simpatch or shellpat!");
    store::StringList names(platform_);
    store::makesorted(names);
    const std::string program = store::exefolder(platform_);
    if (platform_.fileexists(program + editorswitch)) view_.showeditorbutton();
    const int count = platform_.argcount();
    if (count > 0) {
        for (int i = 1; i <= count; ++i) {
            const std::string argument = store::trimpatchfolder(platform_.argument(i));
            if (std::string why = store::patchfolderrefusal(argument); !why.empty())
                boxes_.message(why);
            else if (platform_.folderexists(program + argument))
                names.add(argument);
            else
                boxes_.message(program + argument + " patch folder not found....");
        }
        view_.setcaption("Vantelo " + program);
    } else {
        names = store::candidatefolders(platform_);
    }
    view_.setitems("patchav", names.items());
    rebuildactive();
    // A switch that a dead run left cut off is settled beside the window, as a switch is:
    // it may wait for another run that holds the folder.
    if (!working() && !store::journalsin(platform_, program).empty())
        beside(
            [this, program] {
                for (const store::Settled& s : store::settleheld(platform_, program))
                    message(store::settledmessage(s));
            },
            [this] { rebuildactive(); });
}

void Tvantelo::rebuildactive() {
    store::StringList markers = store::listmarkers(platform_, store::exefolder(platform_));
    view_.setitems("patchon", markers.items());
}

void Tvantelo::switchselected(store::Direction direction) {
    const int selected = view_.selectedindex("patchav");
    if (selected < 0) {
        boxes_.message("Select a folder first!!");
        rebuildactive();
        return;
    }
    const std::string folder = view_.item("patchav", selected);
    const bool cautious = view_.cautiouschecked();
    stop_ = false;
    switching_ = true;
    beside(
        [this, folder, direction, cautious] {
            store::SwitchOptions options;
            options.confirm = [this](const std::string& text) { return question(text); };
            options.progress = [this](store::Phase phase, std::size_t done, std::size_t total) {
                progress(phase, done, total);
            };
            options.stop = &stop_;
            // The store returns its failures, but it has shown them through the sink
            // already; a stopped switch has put everything back, and the window goes.
            switch_(
                platform_, folder, direction, cautious,
                [this](const std::string& text) { message(text); }, options);
        },
        [this] { rebuildactive(); });
}

void Tvantelo::beside(std::function<void()> work, std::function<void()> then) {
    view_.busy(true);
    pace_.emplace(clock_);
    worker_.start(std::move(work), [this, then = std::move(then)](std::exception_ptr error) {
        switching_ = false;
        progress_ = {};
        showprogress();
        view_.busy(false);
        guarded(boxes_, [&] {
            if (error) std::rethrow_exception(error);
            then();
        });
        if (closing_) {
            // Once: should the close be refused yet (the editor's question), the next
            // switch's end does not close the window unasked.
            closing_ = false;
            view_.closewindow();
        } else if (refreshdue_) {
            refreshdue_ = false;
            guarded(boxes_, [this] { refresh(); });
        }
    });
}

void Tvantelo::message(const std::string& text) {
    worker_.onwindow([&] { boxes_.message(text); });
}

bool Tvantelo::question(const std::string& text) {
    return worker_.ask([&] { return boxes_.question(text); });
}

void Tvantelo::progress(store::Phase phase, std::size_t done, std::size_t total) {
    if (std::optional<Shown> shown = pace_->update(phase, done, total))
        // Posted before the work's end, so run before it too.
        worker_.post([this, shown = std::move(*shown)] {
            progress_ = shown;
            showprogress();
        });
}

void Tvantelo::showprogress() {
    std::string text = progress_.text;
    // A close that waits says so.
    if (closing_ && working()) {
        const char* note = stop_ ? stoppingnote : closingnote;
        text += text.empty() ? note : std::string(", ") + note;
    }
    view_.setprogress(text);
    view_.setmeter(progress_.done, progress_.total);
}

bool Tvantelo::FormCloseQuery(Tplistedit* editor) {
    if (working()) {
        // Asked once; meanwhile and afterwards the close waits for the work.
        if (closing_ || asking_) return false;
        if (switching_) {
            asking_ = true;
            const bool stop = boxes_.question(stopquestion);
            asking_ = false;
            // The switch may have ended while the question was open.
            if (working()) stop_ = stop;
        }
        if (working()) {
            closing_ = true;
            showprogress();
            return false;
        }
    }
    return editor == nullptr || editor->FormCloseQuery();
}

// While work runs, the refresh waits for its end: the platform is the work's meanwhile.
void Tvantelo::FormActivate() {
    if (working())
        refreshdue_ = true;
    else
        guarded(boxes_, [this] { refresh(); });
}

// While work runs, a click starts nothing, then or later.
void Tvantelo::turnonClick() {
    if (working()) return;
    guarded(boxes_, [this] { switchselected(store::Direction::on); });
}

void Tvantelo::turnoffClick() {
    if (working()) return;
    guarded(boxes_, [this] { switchselected(store::Direction::off); });
}

void Tvantelo::FormClick() {
    if (working()) return;
    guarded(boxes_, [this] {
        if (platform_.fileexists(store::exefolder(platform_) + editorswitch))
            view_.showeditorbutton();
        rebuildactive();
        refresh();
    });
}

void Tvantelo::patchonDblClick() {
    if (working()) return;
    guarded(boxes_, [this] {
        const int selected = view_.selectedindex("patchon");
        if (selected < 0) return;
        const std::string patch = store::markerpatch(view_.item("patchon", selected));
        const int count = view_.count("patchav");
        for (int row = 0; row < count; ++row) {
            if (platform_.compare(view_.item("patchav", row), patch) == 0) {
                view_.select("patchav", row);
                return;
            }
        }
    });
}

}  // namespace vantelo::windows
