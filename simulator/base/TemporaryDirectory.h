#pragma once

// The user's temporary directory, shared by the window and the simulated
// server: the auto-saved SQL, the isql scripts and every sim:NAME state file
// live there, so it must be the user's alone.

#include <string>

namespace sim {

struct PrivateDirectory {
    std::string path;
    // Set when the usual directory was refused and the run moved to a fresh one: says why,
    // once, for the status bar. Empty otherwise.
    std::string warning;
};

// $TEMP when it is set. Else <TMPDIR or /tmp>/farrowdale-<uid>, created with mode 0700;
// an existing one is taken only when it is a real directory (not a link), owned by the
// user and writable by nobody else. Otherwise the run uses a fresh private directory
// beside it and hands it to child processes as $TEMP. Throws SimError when no private
// directory can be had at all.
PrivateDirectory temporaryDirectory();

} // namespace sim
