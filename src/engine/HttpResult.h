#pragma once

#include <string>

namespace qm {

/// The outcome of one HTTP GET. An answer with any status (a 500 error page included) is not a
/// network error: the caller gets its status and body. Only a transfer that produced no answer
/// (refused, unresolved, timed out, cancelled by the platform, refused scheme) sets networkError.
struct HttpResult {
    bool networkError = false;
    long status = 0;
    std::string body;
    /// Why the transfer failed; empty when networkError is false.
    std::string error;
};

}  // namespace qm
