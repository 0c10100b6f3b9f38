#pragma once
// The save file out to the player's folders and a save file in from them, through the front end's
// FileTransfer. Export flushes the battle to the disk and hands the file out as it is. Import reads
// the chosen file under the save file's cap and decodes it first: a file that is no save is refused
// and the save stays as it was. A good one is written only after the current save is kept aside
// (SaveStore::AsideName, "qm.dat.replaced-<time>"), atomically, and then the game reloads into it.
// Every answer arrives through the mailbox; the last one is kept for the settings menu and the dump.

#include "engine/FileTransfer.h"

#include <nlohmann/json.hpp>

#include <string>

namespace qm {

class DataManager;

class SaveTransfer {
public:
    struct Result {
        std::string action;           ///< "export", "import", or empty before the first
        std::string status = "none";  ///< none, waiting, done, refused, failed, cancelled
        std::string file;             ///< where the export went, or the imported file's name
        std::string keptAs;           ///< the previous save's kept copy, after an import
        std::string message;          ///< as the player reads it, in the player's language
    };

    explicit SaveTransfer(DataManager& owner) : dm_(owner) {}

    /// Answers the front end's own requests (a driver's commands) from now until Disconnect.
    void Connect();
    void Disconnect();

    void Export();
    void Import();
    /// A request for a file that no one will answer any more (the menu that asked closed).
    void StopImport();

    const Result& Last() const { return last_; }
    /// Grows with every change of Last(), for a reader that shows it.
    int Changes() const { return changes_; }
    /// What the player is told once the imported save has loaded, once; empty otherwise.
    std::string TakeNotice();
    nlohmann::ordered_json Dump() const;

private:
    FileTransfer* Front() const;
    void Exported(const FileTransfer::Offered& offered);
    void Chosen(const FileTransfer::Chosen& file);
    void Finish(std::string action, std::string status, std::string message, std::string file = {});

    DataManager& dm_;
    Result last_;
    int changes_ = 0;
    std::string notice_;
};

}  // namespace qm
