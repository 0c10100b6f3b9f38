/*
 * Empties the C++ and C output buffers at program end and turns a write failure into a message and
 * a nonzero status.
 */
#include "engine/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace qm {

int FinishStandardOutput(int status, std::string_view program) {
    std::cout.flush();
    // Cleared so that an older errno is not reported as the reason.
    errno = 0;
    const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout;
    if (!failed) return status;
    const int error = errno;
    std::cerr << program << ": cannot write the output: " << (error ? std::strerror(error) : "write error") << "\n";
    return status == 0 ? 1 : status;
}

}  // namespace qm
