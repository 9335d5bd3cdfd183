// The program started from a folder whose path no single code page can spell, with words
// of such names on its command line: it names its own path and its words as they are.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/win32/platform.h"
#include "platform/win32/wide.h"
#include "tests/support/tempdir.h"

namespace vantelo::testing {
namespace {

using platform::win32::narrow;
using platform::win32::widen;

constexpr const char* probevariable = "VANTELO_PROBE_REPORT";

// Run only as the child below: writes what the backend says of the process, one line each.
TEST(AnyPathProbe, Report) {
    const char* report = std::getenv(probevariable);
    if (!report) GTEST_SKIP() << "run by AnyPath.ProgramPathAndWords only";
    platform::win32::Win32Platform fs;
    std::ofstream out(fspath(report), std::ios::binary);
    out << fs.programpath() << "\n";
    for (int i = 1; i <= fs.argcount(); ++i) out << fs.argument(i) << "\n";
}

TEST(AnyPath, ProgramPathAndWords) {
    platform::win32::Win32Platform self;
    TempDir d;
    const std::string folder =
        "Gry \xC5\x82/\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B/\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0";
    d.folder(folder);
    const std::string exe = d.str() + folder + "/probe.exe";
    ASSERT_TRUE(CopyFileW(widen(self.programpath()).c_str(), fspath(exe).c_str(), FALSE));
    const std::string report = d.str() + "report.txt";
    ASSERT_TRUE(SetEnvironmentVariableW(widen(probevariable).c_str(), widen(report).c_str()));
    const std::string patch = "\xC5\x82\x61tka";                                    // łatka
    const std::string other = "\xD0\xBC\xD0\xBE\xD0\xB4 \xCE\xBD\xCE\xAD\xCE\xBF";  // мод νέο
    std::wstring line = L"\"" + fspath(exe).wstring() + L"\" --gtest_filter=AnyPathProbe.* " +
                        widen(patch) + L" \"" + widen(other) + L"\"";
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION child{};
    BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &start, &child);
    SetEnvironmentVariableW(widen(probevariable).c_str(), nullptr);
    ASSERT_TRUE(started) << GetLastError();
    WaitForSingleObject(child.hProcess, INFINITE);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);

    std::ifstream in(fspath(report), std::ios::binary);
    std::string path, word;
    std::vector<std::string> words;
    std::getline(in, path);
    while (std::getline(in, word)) words.push_back(word);
    // The system's answer for the copy, in the program's text.
    std::wstring real(MAX_PATH * 4, L'\0');
    real.resize(GetFullPathNameW(fspath(exe).c_str(), static_cast<DWORD>(real.size()), real.data(),
                                 nullptr));
    EXPECT_EQ(path, narrow(real));
    EXPECT_NE(path.find("\xC5\x82\\\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B\\\xE3\x82\xB2"),
              std::string::npos)
        << path;
    EXPECT_EQ(words, (std::vector<std::string>{"--gtest_filter=AnyPathProbe.*", patch, other}));
}

}  // namespace
}  // namespace vantelo::testing
