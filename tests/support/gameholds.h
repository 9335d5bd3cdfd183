// A file held open by another process, as a running game holds its files: the test's own
// program started again as that process (a test that includes this runs holdasasked() in
// a case of its own, GameHoldsProbe), opening the file as the game's C library opens one,
// shared for reading and writing and not for deletion. Windows only.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/win32/wide.h"

namespace vantelo::testing {

inline constexpr const char* holdvariable = "VANTELO_HOLD";

// The probe's side: opens the file the variable names (the path, a tab, the events' base
// name), tells it holds it and keeps it open until told to let go. False when not asked.
inline bool holdasasked() {
    const char* asked = std::getenv(holdvariable);
    if (!asked) return false;
    const std::string line = asked;
    const std::string path = line.substr(0, line.find('\t'));
    const std::string base = line.substr(line.find('\t') + 1);
    HANDLE file = CreateFileW(platform::win32::widen(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
    if (file == INVALID_HANDLE_VALUE) return true;
    HANDLE holding = OpenEventA(EVENT_MODIFY_STATE, FALSE, (base + "holding").c_str());
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, (base + "release").c_str());
    SetEvent(holding);
    WaitForSingleObject(release, 120000);
    CloseHandle(file);
    CloseHandle(holding);
    CloseHandle(release);
    return true;
}

class GameHolds {
public:
    explicit GameHolds(const std::string& path) {
        static int made = 0;
        const std::string base = "vantelo-hold-" + std::to_string(GetCurrentProcessId()) + "-" +
                                 std::to_string(++made) + "-";
        holding_ = CreateEventA(nullptr, TRUE, FALSE, (base + "holding").c_str());
        release_ = CreateEventA(nullptr, TRUE, FALSE, (base + "release").c_str());
        wchar_t own[MAX_PATH];
        GetModuleFileNameW(nullptr, own, MAX_PATH);
        std::wstring line = L"\"" + std::wstring(own) + L"\" --gtest_filter=GameHoldsProbe.*";
        SetEnvironmentVariableW(platform::win32::widen(holdvariable).c_str(),
                                platform::win32::widen(path + "\t" + base).c_str());
        // Its own report of a skipped case goes nowhere, not into the test's.
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        HANDLE nowhere = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     &inherited, OPEN_EXISTING, 0, nullptr);
        STARTUPINFOW start{};
        start.cb = sizeof start;
        start.dwFlags = STARTF_USESTDHANDLES;
        start.hStdOutput = start.hStdError = nowhere;
        started_ = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                  &start, &child_);
        CloseHandle(nowhere);
        SetEnvironmentVariableW(platform::win32::widen(holdvariable).c_str(), nullptr);
    }
    ~GameHolds() {
        SetEvent(release_);
        if (started_) {
            WaitForSingleObject(child_.hProcess, 120000);
            CloseHandle(child_.hProcess);
            CloseHandle(child_.hThread);
        }
        CloseHandle(holding_);
        CloseHandle(release_);
    }
    GameHolds(const GameHolds&) = delete;
    GameHolds& operator=(const GameHolds&) = delete;

    // True once the other process holds the file; false when it ended first. The bound
    // only keeps a broken run from hanging the suite.
    bool holding() {
        if (!started_) return false;
        HANDLE either[2] = {holding_, child_.hProcess};
        return WaitForMultipleObjects(2, either, FALSE, 120000) == WAIT_OBJECT_0;
    }

private:
    HANDLE holding_, release_;
    PROCESS_INFORMATION child_{};
    bool started_ = false;
};

}  // namespace vantelo::testing
