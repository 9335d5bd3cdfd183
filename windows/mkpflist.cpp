// The main window's editor button: opens the patch file list of the selected folder in
// the editor, generating and writing the list first when the folder has none.
#include <memory>
#include <string>

#include "store/listing.h"
#include "store/namelist.h"
#include "store/patchfilelist.h"
#include "windows/Unit1.h"
#include "windows/guard.h"
#include "windows/patchonoff.h"

namespace vantelo::windows {

void Tvantelo::mkpflistClick(Tplistedit& editor) {
    if (working()) return;
    guarded(boxes_, [&] {
        const int selected = view_.selectedindex("patchav");
        if (selected < 0) {
            boxes_.message("Select a patch folder first!!");
            return;
        }
        const std::string folder = store::exefolder(platform_) + view_.item("patchav", selected);
        const std::string listpath = store::patchfilelistpath(folder);
        auto bytes = std::make_shared<std::string>();
        beside(
            [this, &editor, folder, listpath, bytes] {
                if (!platform_.fileexists(listpath)) {
                    // Written at once, so the list takes effect even if the author never
                    // saves.
                    store::StringList names = store::listfiles(platform_, folder + "\\*");
                    names.savetofile(listpath);
                }
                *bytes = editor.readlist(listpath);
            },
            [&editor, listpath, bytes] {
                editor.showlist(listpath, *bytes);
                editor.view().showactive();
            });
    });
}

}  // namespace vantelo::windows
