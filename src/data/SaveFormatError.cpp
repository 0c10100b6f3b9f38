/*
 * Builds the message as "byte 12: reason" before reason is moved into its field.
 */
#include "data/SaveFormatError.h"

namespace qm {

SaveFormatError::SaveFormatError(size_t offset, std::string reason)
    : std::runtime_error("byte " + std::to_string(offset) + ": " + reason),
      offset_(offset),
      reason_(std::move(reason)) {}

}  // namespace qm
