// The resources of the built programs read back with the system's own calls, as Explorer,
// the loader and the window manager read them: the version details, the icon at each of
// its sizes, and the manifest's activation context.
// Usage: resources_tests PROGRAM.exe... (names relative to the current folder)
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "resources/resourceids.h"
#include "tests/support/iconpixels.h"

namespace {

using vantelo::testing::IconPixels;
using vantelo::testing::pixelsof;

std::vector<std::wstring> programs;

std::wstring fullpath(const std::wstring& name) {
    wchar_t buffer[MAX_PATH];
    DWORD n = GetFullPathNameW(name.c_str(), MAX_PATH, buffer, nullptr);
    return n > 0 && n < MAX_PATH ? std::wstring(buffer, n) : name;
}

std::string narrowed(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

std::wstring basename(const std::wstring& path) {
    return path.substr(path.find_last_of(L"\\/") + 1);
}

// The version of project(), as the build gave it: "1.0" is 1.0.0.0.
std::vector<unsigned> projectversion() {
    std::vector<unsigned> parts;
    std::string text = VANTELO_PROJECT_VERSION;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t dot = std::min(text.find('.', at), text.size());
        parts.push_back(static_cast<unsigned>(std::stoul(text.substr(at, dot - at))));
        at = dot + 1;
    }
    parts.resize(4, 0);
    return parts;
}

class ProgramTest : public ::testing::TestWithParam<std::wstring> {
protected:
    std::wstring path() const { return fullpath(GetParam()); }
    // The file name without ".exe", which the version details name it by.
    std::string name() const {
        std::string file = narrowed(basename(GetParam()));
        return file.substr(0, file.size() - 4);
    }
};

// What the details tab of the file's properties shows.
TEST_P(ProgramTest, VersionDetailsComeFromTheProject) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path().c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version details: error " << GetLastError();
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path().c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_GE(length, sizeof *fixed);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const std::vector<unsigned> v = projectversion();
    const DWORD high = (v[0] << 16) | v[1], low = (v[2] << 16) | v[3];
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    // The strings under the language the file says it has.
    struct Translation {
        WORD language, codepage;
    }* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    ASSERT_GE(length, sizeof *translation);
    wchar_t prefix[64];
    wsprintfW(prefix, L"\\StringFileInfo\\%04x%04x\\", translation->language,
              translation->codepage);
    auto value = [&](const wchar_t* key) {
        wchar_t* text = nullptr;
        UINT chars = 0;
        if (!VerQueryValueW(block.data(), (std::wstring(prefix) + key).c_str(),
                            reinterpret_cast<void**>(&text), &chars) ||
            !text)
            return std::string("(none)");
        return narrowed(text);
    };
    EXPECT_EQ(value(L"ProductName"), "Vantelo");
    EXPECT_EQ(value(L"FileVersion"), VANTELO_PROJECT_VERSION);
    EXPECT_EQ(value(L"ProductVersion"), VANTELO_PROJECT_VERSION);
    EXPECT_EQ(value(L"OriginalFilename"), name() + ".exe");
    EXPECT_EQ(value(L"InternalName"), name());
    EXPECT_EQ(value(L"FileDescription").rfind("Vantelo", 0), 0u) << value(L"FileDescription");
    EXPECT_EQ(value(L"LegalCopyright").rfind("Copyright (C) ", 0), 0u) << value(L"LegalCopyright");
}

// A resource file opened for its resources alone, closed at the end.
struct Resources {
    explicit Resources(const std::wstring& path)
        : module(LoadLibraryExW(path.c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~Resources() {
        if (module) FreeLibrary(module);
    }
    HMODULE module;
};

#pragma pack(push, 2)
struct GroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bits;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// Explorer, the title bar and the taskbar each ask for their own size: every one is drawn
// (none scaled from another), in 32-bit colour with a transparent outside.
TEST_P(ProgramTest, IconAtEachSize) {
    Resources file(path());
    ASSERT_TRUE(file.module) << "error " << GetLastError();

    const auto groupicon = MAKEINTRESOURCEW(14);  // RT_GROUP_ICON, in its wide spelling
    HRSRC group = FindResourceW(file.module, MAKEINTRESOURCEW(VANTELO_ICON), groupicon);
    ASSERT_TRUE(group) << "no icon group " << VANTELO_ICON;
    const auto* directory =
        static_cast<const WORD*>(LockResource(LoadResource(file.module, group)));
    ASSERT_TRUE(directory);
    const auto* entries = reinterpret_cast<const GroupEntry*>(directory + 3);
    std::set<int> sizes;
    for (WORD i = 0; i < directory[2]; ++i) {
        sizes.insert(entries[i].width == 0 ? 256 : entries[i].width);
        EXPECT_EQ(entries[i].bits, 32);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 32, 48, 256}));

    for (int size : {16, 32, 48, 256}) {
        SCOPED_TRACE("size " + std::to_string(size));
        HICON icon = static_cast<HICON>(LoadImageW(file.module, MAKEINTRESOURCEW(VANTELO_ICON),
                                                   IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
        ASSERT_TRUE(icon) << "error " << GetLastError();
        IconPixels image = pixelsof(icon);
        DestroyIcon(icon);
        ASSERT_EQ(image.width, size);
        ASSERT_EQ(image.height, size);
        ASSERT_EQ(image.argb.size(), static_cast<std::size_t>(size) * size);
        auto alpha = [&](int x, int y) {
            return image.argb[static_cast<std::size_t>(y) * size + x] >> 24;
        };
        // The corners lie outside the rounded tile; its middle is solid.
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_LT(alpha(x, y), 128u) << x << "," << y;
        EXPECT_EQ(alpha(size / 2, size / 2), 255u);
        std::size_t opaque = static_cast<std::size_t>(std::count_if(
            image.argb.begin(), image.argb.end(), [](DWORD p) { return (p >> 24) == 255; }));
        EXPECT_GT(opaque * 10, image.argb.size() * 7) << "the tile fills most of the square";
        std::set<DWORD> colours(image.argb.begin(), image.argb.end());
        EXPECT_GT(colours.size(), 3u) << "a picture, not one colour";
    }
}

// What the loader makes of the manifest when the program starts.
class ActivationContext {
public:
    explicit ActivationContext(const std::wstring& path) {
        ACTCTXW request{};
        request.cbSize = sizeof request;
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = path.c_str();
        request.lpResourceName = MAKEINTRESOURCEW(1);  // the manifest a process starts with
        handle_ = CreateActCtxW(&request);
        error = handle_ == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    }
    ~ActivationContext() {
        if (handle_ != INVALID_HANDLE_VALUE) ReleaseActCtx(handle_);
    }
    bool made() const { return handle_ != INVALID_HANDLE_VALUE; }
    DWORD error = 0;

    // `index`: the assembly asked about (1 the program's own), for the kinds that take one.
    template <class Info>
    bool query(ULONG kind, Info& info) {
        SIZE_T needed = 0;
        return QueryActCtxW(0, handle_, nullptr, kind, &info, sizeof info, &needed);
    }
    std::vector<char> query(ULONG kind, DWORD index = 0) {
        SIZE_T needed = 0;
        DWORD* which = index ? &index : nullptr;
        QueryActCtxW(0, handle_, which, kind, nullptr, 0, &needed);
        std::vector<char> out(needed);
        if (needed == 0 || !QueryActCtxW(0, handle_, which, kind, out.data(), needed, &needed))
            out.clear();
        return out;
    }
    std::string setting(const wchar_t* space, const wchar_t* name) {
        wchar_t buffer[256] = {};
        SIZE_T written = 0;
        if (!QueryActCtxSettingsW(0, handle_, space, name, buffer, 256, &written)) return "(none)";
        return narrowed(buffer);
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

TEST_P(ProgramTest, ManifestAsTheLoaderReadsIt) {
    ActivationContext context(path());
    ASSERT_TRUE(context.made()) << "no manifest resource: error " << context.error;

    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
    ASSERT_TRUE(context.query(RunlevelInformationInActivationContext, level));
    EXPECT_EQ(level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_EQ(level.UiAccess, 0u);

    // The systems it was tried for, Windows 10 and 11 among them.
    std::vector<char> compatibility = context.query(CompatibilityInformationInActivationContext);
    ASSERT_FALSE(compatibility.empty());
    // Counted as Windows 10 lays it out, with a MaxVersionTested after each element's
    // type, which MinGW's header does not know yet.
    struct Element {
        GUID id;
        DWORD type;
        ULONGLONG maxversiontested;
    };
    struct Systems {
        DWORD count;
        Element elements[1];
    };
    ASSERT_GE(compatibility.size(), offsetof(Systems, elements));
    const auto* systems = reinterpret_cast<const Systems*>(compatibility.data());
    ASSERT_EQ(compatibility.size(), offsetof(Systems, elements) + systems->count * sizeof(Element));
    std::set<std::string> ids;
    for (DWORD i = 0; i < systems->count; ++i) {
        const GUID& g = systems->elements[i].id;
        if (systems->elements[i].type != ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) continue;
        char text[40];
        wsprintfA(text, "%08lx-%04x", g.Data1, g.Data2);
        ids.insert(text);
    }
    EXPECT_EQ(ids, (std::set<std::string>{"8e0f7a12-bfb3", "1f676c76-80e1", "4a2f28e3-53b9",
                                          "35138b9a-5d96", "e2011457-1546"}));

    const wchar_t* const settings2005 = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
    const wchar_t* const settings2016 = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";
    EXPECT_EQ(context.setting(settings2016, L"dpiAwareness"), "PerMonitorV2, PerMonitor");
    EXPECT_EQ(context.setting(settings2005, L"dpiAware"), "true/pm");
    EXPECT_EQ(context.setting(settings2016, L"longPathAware"), "true");

    // Visual styles: Common Controls 6 among the assemblies the context binds (the first
    // is the program's own).
    std::vector<char> detail = context.query(ActivationContextDetailedInformation);
    ASSERT_GE(detail.size(), sizeof(ACTIVATION_CONTEXT_DETAILED_INFORMATION));
    const DWORD assemblies =
        reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(detail.data())
            ->ulAssemblyCount;
    std::vector<std::string> bound;
    for (DWORD i = 2; i <= assemblies; ++i) {
        std::vector<char> assembly =
            context.query(AssemblyDetailedInformationInActivationContext, i);
        if (assembly.empty()) continue;
        const auto* a = reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(
            assembly.data());
        if (a->lpAssemblyEncodedAssemblyIdentity)
            bound.push_back(narrowed(a->lpAssemblyEncodedAssemblyIdentity));
    }
    EXPECT_TRUE(std::any_of(bound.begin(), bound.end(), [](const std::string& id) {
        return id.find("Microsoft.Windows.Common-Controls") != std::string::npos &&
               id.find("version=\"6.") != std::string::npos;
    })) << ::testing::PrintToString(bound);
}

INSTANTIATE_TEST_SUITE_P(Built, ProgramTest, ::testing::ValuesIn(programs),
                         [](const ::testing::TestParamInfo<std::wstring>& info) {
                             std::string n = narrowed(basename(info.param));
                             std::string out;
                             for (char c : n)
                                 if (std::isalnum(static_cast<unsigned char>(c))) out += c;
                             return out;
                         });

}  // namespace

int main(int argc, char** argv) {
    // Before GoogleTest reads its flags: that is when it makes the cases of each program.
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (!word.starts_with("--gtest")) programs.emplace_back(word.begin(), word.end());
    }
    ::testing::InitGoogleTest(&argc, argv);
    if (programs.empty()) {
        std::fprintf(stderr, "usage: resources_tests PROGRAM.exe...\n");
        return 2;
    }
    return RUN_ALL_TESTS();
}
