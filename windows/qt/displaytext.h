// Names and texts are bytes; the widgets want QString. Valid UTF-8 shows as such, anything
// else in the code page, so that every byte shows as some character.
#pragma once

#include <QString>
#include <string_view>

#include "platform/codepage.h"
#include "platform/utf8.h"
#include "windows/qt/listtext.h"

namespace vantelo::windows::qt {

inline QString displaytext(std::string_view bytes) {
    return platform::validutf8(bytes) ? fromutf8(bytes) : fromutf8(platform::fromcodepage(bytes));
}

}  // namespace vantelo::windows::qt
