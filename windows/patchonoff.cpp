#include "windows/patchonoff.h"

#include "store/candidates.h"
#include "store/marker.h"
#include "store/patchstore.h"
#include "windows/guard.h"

namespace vantelo::windows {

namespace {

constexpr const char* gamedata = "..\\..\\data";
constexpr const char* editorswitch = "devadoveve.txt";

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
    view_.setitems(ListBox::patchav, names.items());
    rebuildactive();
}

void Tvantelo::rebuildactive() {
    store::StringList markers = store::listmarkers(platform_, store::exefolder(platform_));
    view_.setitems(ListBox::patchon, markers.items());
}

void Tvantelo::switchselected(store::Direction direction) {
    const int selected = view_.selectedindex(ListBox::patchav);
    if (selected < 0) {
        boxes_.message("Select a folder first!!");
    } else {
        const std::string folder = view_.item(ListBox::patchav, selected);
        const bool cautious = view_.cautiouschecked();
        Busy busy(view_);
        // The store returns its failures, but it has shown them through the sink already.
        store::SwitchOptions options;
        options.confirm = [this](const std::string& text) { return boxes_.question(text); };
        store::switchpatch(
            platform_, folder, direction, cautious,
            [this](const std::string& text) { boxes_.message(text); }, options);
    }
    rebuildactive();
}

void Tvantelo::FormActivate() {
    guarded(boxes_, [this] { refresh(); });
}

void Tvantelo::turnonClick() {
    guarded(boxes_, [this] { switchselected(store::Direction::on); });
}

void Tvantelo::turnoffClick() {
    guarded(boxes_, [this] { switchselected(store::Direction::off); });
}

void Tvantelo::FormClick() {
    guarded(boxes_, [this] {
        if (platform_.fileexists(store::exefolder(platform_) + editorswitch))
            view_.showeditorbutton();
        rebuildactive();
        refresh();
    });
}

void Tvantelo::patchonDblClick() {
    guarded(boxes_, [this] {
        const int selected = view_.selectedindex(ListBox::patchon);
        if (selected < 0) return;
        const std::string patch = store::markerpatch(view_.item(ListBox::patchon, selected));
        const int count = view_.count(ListBox::patchav);
        for (int row = 0; row < count; ++row) {
            if (platform_.compare(view_.item(ListBox::patchav, row), patch) == 0) {
                view_.select(ListBox::patchav, row);
                return;
            }
        }
    });
}

}  // namespace vantelo::windows
