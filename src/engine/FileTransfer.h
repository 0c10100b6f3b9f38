#pragma once
// Files between the game and the player's own folders: one handed out (the desktop writes it into
// the downloads folder, the page starts a browser download) and one the player hands in (dropped on
// the desktop window, picked in the page's file chooser, named by a driver script). Answers arrive
// through the main-thread mailbox, never inside the call.

#include "engine/MainThreadMailbox.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class FileTransfer {
public:
    struct Offered {
        bool ok = false;
        /// Where the file went, as the player can find it (a full path, or the download's name).
        std::string where;
        /// What went wrong (what, where, why), when not ok.
        std::string error;
    };
    struct Chosen {
        bool ok = false;
        /// The file's name as the player knows it (without folders).
        std::string name;
        std::vector<uint8_t> bytes;
        /// Why it could not be read (missing, too large, no regular file), when not ok.
        std::string error;
    };
    /// How the player hands a file in, for the notice that asks for one.
    enum class Way { Drop, Picker, Script };

    virtual ~FileTransfer() = default;

    /// Hands `bytes` out under a name made of `stem` and `extension` (the front end may add the date
    /// and time); `done` runs through the mailbox.
    virtual void Offer(std::string_view stem, std::string_view extension, std::span<const uint8_t> bytes,
                       std::function<void(Offered)> done) = 0;
    /// Asks the player for a file of at most `maxBytes`; `chosen` runs through the mailbox once one
    /// arrives (a larger one arrives refused, unread). A second call replaces the first request.
    void Choose(std::size_t maxBytes, std::function<void(Chosen)> chosen) {
        maxBytes_ = maxBytes;
        chosen_ = std::move(chosen);
        OnChoose();
    }
    /// Drops the request of Choose: a file that arrives later is ignored.
    void StopChoosing() { chosen_ = nullptr; }
    bool Choosing() const { return static_cast<bool>(chosen_); }
    virtual Way way() const = 0;

    /// A transfer the front end starts by itself (a driver command), as a press of the game's own
    /// control would: the game fills these in.
    std::function<void()> exportAsked;
    std::function<void()> importAsked;

protected:
    explicit FileTransfer(MainThreadMailbox& mailbox) : mailbox_(mailbox) {}
    /// A choice is asked for: the front end shows its chooser, or answers at once.
    virtual void OnChoose() {}
    std::size_t MaxBytes() const { return maxBytes_; }
    /// Posts `file` as the answer to the choice asked for, which ends it.
    void Answer(Chosen file) {
        mailbox_.Post([chosen = std::move(chosen_), file = std::move(file)]() mutable { chosen(std::move(file)); });
        chosen_ = nullptr;
    }
    void Answer(std::function<void(Offered)> done, Offered offered) {
        mailbox_.Post([done = std::move(done), offered = std::move(offered)]() mutable { done(std::move(offered)); });
    }

private:
    MainThreadMailbox& mailbox_;
    std::size_t maxBytes_ = 0;
    std::function<void(Chosen)> chosen_;
};

}  // namespace qm
