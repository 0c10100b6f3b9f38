#pragma once
// An output stream buffer that writes each finished line to another stream with a prefix, so the
// driver's dumps reach the browser's console as "QM-DUMP {...}", one console line each.

#include <ostream>
#include <streambuf>
#include <string>

namespace qm {

class PrefixedLineBuffer final : public std::streambuf {
public:
    PrefixedLineBuffer(std::ostream& out, std::string prefix) : out_(out), prefix_(std::move(prefix)) {}
    ~PrefixedLineBuffer() override { sync(); }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    std::ostream& out_;
    std::string prefix_;
    std::string line_;
};

}  // namespace qm
