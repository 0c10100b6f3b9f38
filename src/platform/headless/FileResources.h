#pragma once

#include "engine/Resources.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/// Text resources read from an assets folder: "data" is data.json, "locales/fr-FR" is locales/fr-FR.po.
class FileResources final : public Resources {
public:
    /// Extensions tried in this order; the name as given comes last.
    static constexpr std::string_view kExtensions[] = {".json", ".po", ".txt"};

    explicit FileResources(std::filesystem::path root) : root_(std::move(root)) {}

    /// The assets folder: $QM_ASSETS when set, else the first existing of <exe dir>/assets,
    /// <exe dir>/../share/quarantine-merge (the installed bin/ layout),
    /// <exe dir>/../share/games/quarantine-merge (Debian's games/ layout) and the source tree's assets.
    static std::filesystem::path DefaultRoot();
    /// DefaultRoot with its inputs spelled out; env may be null.
    static std::filesystem::path FindRoot(const char* env, const std::filesystem::path& executableDirectory,
                                          const std::filesystem::path& sourceDirectory);

    const std::filesystem::path& Root() const { return root_; }
    /// The file behind a resource name, when there is one.
    std::optional<std::filesystem::path> Locate(std::string_view name) const;
    std::optional<std::string> ReadText(std::string_view name) const override;
    /// Files with one of kExtensions; sub-folders are not entered.
    std::vector<std::string> List(std::string_view folder) const override;
    bool HasPicture(std::string_view name) const override;

private:
    std::filesystem::path root_;
};

}  // namespace qm
