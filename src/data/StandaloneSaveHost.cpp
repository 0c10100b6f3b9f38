/*
 * Records each error line for its user, and prints it only when printErrors is set.
 */
#include "data/StandaloneSaveHost.h"

namespace qm {

void StandaloneSaveHost::LogError(const std::string& line) {
    errors.push_back(line);
    if (printErrors) SaveStoreHost::LogError(line);
}

}  // namespace qm
