/*
 * Reads in binary mode, so line endings arrive unchanged, and assigns text only on success.
 */
#include "data/TextFile.h"

#include <fstream>
#include <sstream>

namespace qm {

bool ReadTextFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    // An empty file sets failbit on buf, not on in, and so counts as read.
    if (in.bad()) return false;
    text = buf.str();
    return true;
}

}  // namespace qm
