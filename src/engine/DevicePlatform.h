#pragma once

#include <string_view>

namespace qm {

/// Where the app runs; the store and prompt paths for Apple platforms branch on it.
enum class DevicePlatform { Android, IPhone, MacOS, Linux, Windows };

constexpr bool IsApplePlatform(DevicePlatform platform) {
    return platform == DevicePlatform::IPhone || platform == DevicePlatform::MacOS;
}

constexpr std::string_view DevicePlatformName(DevicePlatform platform) {
    switch (platform) {
        case DevicePlatform::Android:
            return "Android";
        case DevicePlatform::IPhone:
            return "IPhone";
        case DevicePlatform::MacOS:
            return "MacOS";
        case DevicePlatform::Linux:
            return "Linux";
        case DevicePlatform::Windows:
            return "Windows";
    }
    return "Linux";
}

}  // namespace qm
