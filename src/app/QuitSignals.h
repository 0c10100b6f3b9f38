#pragma once
// SIGINT and SIGTERM ask the desktop app to quit the way closing the window does: the handler only
// sets a flag, and the frame loop runs the quit path (save, report) before the process ends.

namespace qm {

class QuitSignals {
public:
    /// Installs the handlers for SIGINT and SIGTERM.
    static void Install();
    static bool Requested();
    /// For tests and for a loop that handled a request and runs on.
    static void Clear();
    /// What the handlers do, callable without a signal.
    static void Request();
};

}  // namespace qm
