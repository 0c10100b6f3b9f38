#pragma once
// Why a save file could not be read: the byte offset where reading stopped and the reason.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace qm {

class SaveFormatError : public std::runtime_error {
public:
    SaveFormatError(size_t offset, std::string reason);

    size_t Offset() const { return offset_; }
    const std::string& Reason() const { return reason_; }

private:
    size_t offset_;
    std::string reason_;
};

}  // namespace qm
