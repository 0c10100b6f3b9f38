/*
 * Maps resource names to files under one root folder and reads them as text. DefaultRoot gathers
 * the environment variable, the executable's folder and the source folder, and FindRoot chooses
 * among them. Names pass through CheckedRelativePath before they are joined to the root. Locate
 * then finds the file by trying extensions, and ReadText loads what it found, logging a failure
 * and returning nothing.
 */
#include "platform/headless/FileResources.h"

#include "data/TextFile.h"

#include "engine/Log.h"
#include "engine/RelativePath.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

namespace qm {

std::filesystem::path FileResources::DefaultRoot() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, an empty path goes in, and FindRoot then skips the folders
    // beside the executable.
    std::filesystem::path root = FindRoot(std::getenv("QM_ASSETS"),
                                          error ? std::filesystem::path{} : executable.parent_path(), QM_SOURCE_DIR);
    LogInfo("resources: content from " + root.string());
    return root;
}

std::filesystem::path FileResources::FindRoot(const char* env,
                                              const std::filesystem::path& executableDirectory,
                                              const std::filesystem::path& sourceDirectory) {
    std::error_code error;
    // A variable that is set but empty counts as not set.
    if (env && *env) {
        // An explicit choice wins even when wrong, but says so.
        if (!std::filesystem::is_directory(env, error)) {
            std::cerr << "resources: QM_ASSETS=" << env << " is not a directory\n";
        }
        return env;
    }
    if (!executableDirectory.empty()) {
        for (const auto& candidate :
             {executableDirectory / "assets", executableDirectory / "../share/quarantine-merge"}) {
            // Normalizing removes the ".." step: an executable in /usr/bin gives
            // /usr/share/quarantine-merge.
            if (std::filesystem::is_directory(candidate, error)) return candidate.lexically_normal();
        }
    }
    // The last resort is returned without a check, so a missing folder shows up only when a
    // resource is read.
    return sourceDirectory / "assets";
}

std::optional<std::filesystem::path> FileResources::Locate(std::string_view name) const {
    const std::filesystem::path relative = CheckedRelativePath(name);
    std::error_code error;
    for (std::string_view extension : kExtensions) {
        std::filesystem::path candidate = root_ / relative;
        // The extension is appended and replaces nothing, so "a.b" is tried as "a.b.json", not as
        // "a.json".
        candidate += extension;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    // A name given with its extension ("scenes/game.json") is found as it is.
    if (std::filesystem::is_regular_file(root_ / relative, error)) return root_ / relative;
    return std::nullopt;
}

// A name that CheckedRelativePath rejects with invalid_argument simply has no picture here,
// whereas Locate and List let the exception through to the caller.
bool FileResources::HasPicture(std::string_view name) const {
    std::filesystem::path relative;
    try {
        relative = CheckedRelativePath(name);
    } catch (const std::invalid_argument&) {
        return false;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(root_ / "pictures" / (relative.string() + ".png"), error);
}

std::optional<std::string> FileResources::ReadText(std::string_view name) const {
    const std::optional<std::filesystem::path> path = Locate(name);
    if (!path) {
        std::cerr << "resources: no text resource \"" << name << "\" under " << root_.string() << "\n";
        return std::nullopt;
    }
    std::string text;
    if (const TextFileRead read = ReadTextFile(path->string(), text, file_cap::kAsset); !read) {
        std::cerr << "resources: " << read.error << "\n";
        return std::nullopt;
    }
    return text;
}

std::vector<std::string> FileResources::List(std::string_view folder) const {
    const std::filesystem::path relative = CheckedRelativePath(folder);
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(root_ / relative, error);
    // A folder that is missing or cannot be opened gives an empty list, not an error.
    if (error) return names;
    for (const auto& entry : it) {
        if (!entry.is_regular_file(error)) continue;
        const std::string extension = entry.path().extension().string();
        if (std::find(std::begin(kExtensions), std::end(kExtensions), extension) == std::end(kExtensions)) continue;
        // The folder is put in front and the extension left off, so each entry can be passed
        // straight to ReadText.
        names.push_back(std::string(folder) + "/" + entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    // Files that differ only in extension, such as x.json and x.po, give the same name twice.
    // unique removes only neighbours, so the sort has to come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace qm
