#pragma once

#include <string>

namespace qm {

/// One entry of the ad plan.
struct AdNetwork {
    /// The entry's identity ("ad_id").
    std::string adId;
    /// The network's name ("network"); only "admob" entries load videos.
    std::string network;
    /// The rewarded-video unit, backslashes removed; empty for other networks.
    std::string adUnit;
};

}  // namespace qm
