#pragma once
// What the script driver needs from the running game.

#include <nlohmann/json.hpp>

#include <span>
#include <string>
#include <string_view>

namespace qm {

class DriverHost {
public:
    virtual ~DriverHost() = default;
    /// One drawn frame of 1/60 s real time.
    virtual void AdvanceFrame() = 0;
    virtual nlohmann::ordered_json Dump() = 0;
    /// A dump in which at least `members` are as Dump() has them; the rest may be left out, so that
    /// a reader that looks every frame does not pay for what it never reads.
    virtual nlohmann::ordered_json DumpOf(std::span<const std::string_view> members) {
        (void)members;
        return Dump();
    }
    /// Press and release on the object at `path`. Returns an error text, empty on success.
    virtual std::string Tap(const std::string& path) = 0;
    virtual std::string Drag(const std::string& from, const std::string& to) = 0;
    virtual std::string Key(const std::string& name) = 0;
    /// The game's save export, into the file at `path`; its answer comes in a later frame.
    virtual std::string ExportSave(const std::string& path) {
        (void)path;
        return "export-save: this front end names no files";
    }
    /// The game's save import, with the file at `path` as the player's choice.
    virtual std::string ImportSave(const std::string& path) {
        (void)path;
        return "import-save: this front end names no files";
    }
    /// A quit request (a signal) that ends the script early.
    virtual bool StopRequested() const { return false; }
};

}  // namespace qm
