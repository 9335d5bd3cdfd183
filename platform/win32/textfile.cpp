// Inside the program text is the code page the wide conversions use: UTF-8 is turned into
// it, anything else is that code page already.
#include "platform/textfile.h"

#include <windows.h>

#include "platform/utf8.h"
#include "platform/win32/wide.h"

namespace vantelo::platform {

std::string decodetext(std::string_view bytes) {
    bytes = withoutbom(bytes);
    if (bytes.empty() || !validutf8(bytes)) return std::string(bytes);
    const int size = static_cast<int>(bytes.size());
    const int count = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, wide.data(), count);
    return win32::narrow(wide);
}

}  // namespace vantelo::platform
