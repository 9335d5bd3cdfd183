// The main window's editor button: opens the patch file list of the selected folder in
// the editor, generating and writing the list first when the folder has none.
#include <QListWidget>
#include <string>

#include "store/listing.h"
#include "store/namelist.h"
#include "windows/Unit1.h"
#include "windows/guard.h"
#include "windows/patchonoff.h"

namespace vantelo::windows {
namespace {

// The main window keeps each item's original bytes beside its display text, so that a
// folder name that is not UTF-8 still reaches the disk as it is.
std::string entrybytes(const QListWidgetItem& item) {
    QVariant bytes = item.data(Qt::UserRole);
    QByteArray raw = bytes.isValid() ? bytes.toByteArray() : item.text().toUtf8();
    return std::string(raw.constData(), static_cast<std::size_t>(raw.size()));
}

}  // namespace

void Tvantelo::mkpflistClick() {
    guarded(boxes_, [&] {
        QList<QListWidgetItem*> selected = patchav->selectedItems();
        if (selected.isEmpty()) {
            boxes_.message("Select a patch folder first!!");
            return;
        }
        std::string folder = store::exefolder(platform_) + entrybytes(*selected.front());
        std::string listpath = folder + "\\patchfilelist.txt";
        if (!platform_.fileexists(listpath)) {
            // Written at once, so the list takes effect even if the author never saves.
            store::StringList names = store::listfiles(platform_, folder + "\\*");
            names.savetofile(listpath);
        }
        plistedit->loadlist(listpath);
        plistedit->show();
        plistedit->raise();
        plistedit->activateWindow();
    });
}

}  // namespace vantelo::windows
