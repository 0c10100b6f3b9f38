#pragma once
// The dump member "analytics": the last events as they reached the log, the current screen, whether
// the social log has started, and the rating prompt.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qm {

class World;

class AnalyticsLog;
class SocialLog;

struct AnalyticsStateDump {
    /// The top-level members Write adds or changes, so that a reader of others can leave it out.
    inline static const std::vector<std::string> kMembers{"analytics"};
    static void Write(const World& world, nlohmann::ordered_json& state, const AnalyticsLog& log, const SocialLog& social);
};

}  // namespace qm
