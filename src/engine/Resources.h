#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/// Text resources shipped with the app, named without extension ("data", "ads-android",
/// "locales/fr-FR"). Names are checked by CheckedRelativePath.
class Resources {
public:
    virtual ~Resources() = default;

    /// The resource's text, or nothing (logged) when no such resource ships with the app.
    virtual std::optional<std::string> ReadText(std::string_view name) const = 0;
    /// The names of the resources directly inside `folder` ("scenes" gives "scenes/game",
    /// "scenes/game-enemies", ...), each once, sorted by name; empty when there is no such folder.
    virtual std::vector<std::string> List(std::string_view folder) const = 0;
    /// A picture of that name ships with the app ("pictures/NAME.png"). The name is checked like a
    /// resource name: one that is not a plain relative name has no picture.
    virtual bool HasPicture(std::string_view name) const {
        (void)name;
        return false;
    }
};

}  // namespace qm
