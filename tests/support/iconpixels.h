// An icon's colour image as the system hands it out, for the Windows tests that check
// which icon is shown: its size and its pixels (A, R, G, B in one word), top row first.
#pragma once

#include <windows.h>

#include <vector>

namespace vantelo::testing {

struct IconPixels {
    int width = 0, height = 0;
    std::vector<DWORD> argb;
    bool operator==(const IconPixels&) const = default;
};

inline IconPixels pixelsof(HICON icon) {
    IconPixels out;
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return out;
    BITMAP bitmap{};
    if (info.hbmColor && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap)) {
        out.width = bitmap.bmWidth;
        out.height = bitmap.bmHeight;
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = out.width;
        format.bmiHeader.biHeight = -out.height;  // top row first
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        out.argb.resize(static_cast<std::size_t>(out.width) * out.height);
        HDC screen = GetDC(nullptr);
        if (!GetDIBits(screen, info.hbmColor, 0, out.height, out.argb.data(), &format,
                       DIB_RGB_COLORS))
            out.argb.clear();
        ReleaseDC(nullptr, screen);
    }
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return out;
}

}  // namespace vantelo::testing
