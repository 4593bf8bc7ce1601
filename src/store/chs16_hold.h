// CHS16.FON is writable while an editor runs on it and read-only again
// when the last one ends. The hold keeps the file opened at start-up for
// the whole run, so both changes of its attribute go to that very file,
// whatever its name points at by then, and a shared lock on it tells
// other editors that this one still runs.
#pragma once

#include "platform/dos_services.h"

namespace fonedit {

class Chs16Hold {
public:
    Chs16Hold() = default;
    Chs16Hold(const Chs16Hold&) = delete;
    Chs16Hold& operator=(const Chs16Hold&) = delete;
    ~Chs16Hold() { let_go(); }

    // Takes over `handle`, CHS16.FON opened for reading by `path`, and
    // makes the file writable.
    void take(DosServices& dos, int handle, const std::string& path);
    // The end of the run: read-only again, unless another editor still
    // runs on the file. Nothing is reported.
    void release();
    bool held() const { return reader_ >= 0; }

private:
    void let_go();  // closes the handles, changing nothing

    DosServices* dos_ = nullptr;
    int reader_ = -1;  // holds the shared running lock
    int writer_ = -1;  // for the exclusive locks at the end; -1 if it could not be had
};

}  // namespace fonedit
