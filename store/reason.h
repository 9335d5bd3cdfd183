// Why a name, or the marker, cannot be copied or deleted: a value from the decision or the
// system's code to the report, put into words only at the edge (texts.h), so that no logic
// ever reads a text.
#pragma once

#include "platform/status.h"

namespace vantelo::store {

class Reason {
public:
    enum Kind : unsigned char {
        none,
        folder,          // a folder where a file was asked for
        link,            // a link in the name's place, or one that leads nowhere
        device,          // a device, or another kind of entry that is no file
        notafile,        // the marker's place holds a folder or a device
        notamarker,      // off: the file in the marker's place does not read as one
        readonly,        // a read-only file, or a medium that takes no writes
        hidden,          // hidden files are never replaced, as Windows refuses to
        systemfile,      // nor are system files
        targetfolder,    // the folder a file goes into is missing
        readonlyvolume,  // the volume takes no writes at all
        unspellable,     // no Windows path can name it (a device's name, a bad path)
        missing,         // listed, but not in the patch folder
        nosuchfile,
        accessdenied,
        inuse,     // another program holds it
        diskfull,  // or a quota is met
        toolarge,
        unreadable,  // a record of the program's own that does not read as one
        system,      // a code the program has no reason of its own for: code()
    };

    constexpr Reason() = default;
    constexpr Reason(Kind kind) : kind_(kind) {}  // NOLINT(google-explicit-constructor)
    // Why the system failed a copy or a deletion, by its code.
    static Reason of(platform::Status failed);

    constexpr Kind kind() const { return kind_; }
    // The system's code, for system.
    constexpr int code() const { return code_; }
    constexpr bool empty() const { return kind_ == none; }

    friend constexpr bool operator==(Reason, Reason) = default;

private:
    constexpr Reason(Kind kind, int code) : kind_(kind), code_(code) {}

    Kind kind_ = none;
    int code_ = 0;
};

}  // namespace vantelo::store
