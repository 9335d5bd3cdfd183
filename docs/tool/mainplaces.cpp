// Prints where the real Win32 main window and its controls stand on the screen, placed and
// scaled by the program's own code for the system's dots per inch, after the first refresh;
// scripts/screenshot-windows.sh crops to them and clicks at them. Run from a program folder
// (the copy of the demo), with the tool placed in it:
//   mainplaces
// One line each, left, top, width and height in screen pixels: the window with its frame,
// by the form's name; each control by its name; each item of a list box as LIST/ITEM.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "docs/tool/printedboxes.h"
#include "platform/platform.h"
#include "platform/win32/wide.h"
#include "windows/layout.h"
#include "windows/win32/app.h"

namespace {

void print(const std::string& name, const RECT& place) {
    std::printf("%s %ld %ld %ld %ld\n", name.c_str(), place.left, place.top,
                place.right - place.left, place.bottom - place.top);
}

std::string itemtext(HWND list, int index) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, index, 0)) + 1,
                      L'\0');
    const LRESULT length =
        SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return vantelo::platform::win32::narrow(text);
}

}  // namespace

int main(int, char** argv) {
    namespace layout = vantelo::windows::layout;
    // The command line names no patch folders here.
    std::unique_ptr<vantelo::platform::Platform> system = vantelo::platform::makeplatform(1, argv);
    vantelo::docs::PrintedBoxes boxes;
    vantelo::windows::win32::App program(*system, boxes);
    vantelo::windows::win32::MainWindow& window = program.vantelo();
    // Not shown: no activation, so the one refresh is this one, as the first activation's.
    window.form().FormActivate();
    RECT place;
    GetWindowRect(window.hwnd(), &place);
    print(std::string(layout::mainform.name), place);
    for (std::size_t row = 0; row < layout::mainform.controls.size(); ++row) {
        const layout::Control& control = layout::mainform.controls[row];
        HWND child = window.control(row);
        GetWindowRect(child, &place);
        print(std::string(control.name), place);
        if (control.kind != layout::Kind::listbox) continue;
        const int count = static_cast<int>(SendMessageW(child, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            SendMessageW(child, LB_GETITEMRECT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&place));
            MapWindowPoints(child, nullptr, reinterpret_cast<POINT*>(&place), 2);
            print(std::string(control.name) + "/" + itemtext(child, i), place);
        }
    }
    return 0;
}
