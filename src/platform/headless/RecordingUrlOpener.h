#pragma once

#include "engine/UrlOpener.h"

#include <string>
#include <vector>

namespace qm {

/// Opens nothing; keeps every URL so that tests and the driver can see what the game asked for.
class RecordingUrlOpener final : public UrlOpener {
public:
    void Open(const std::string& url) override { opened_.push_back(url); }
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace qm
