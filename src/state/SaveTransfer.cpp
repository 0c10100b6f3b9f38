/*
 * Runs each transfer in two halves: Export or Import records "waiting" and hands the front end a
 * callback, and Exported or Chosen later records the outcome. Each callback holds a Handle to the
 * data manager and reaches this object through Transfer(), so an answer that comes after the
 * manager is gone is dropped. Outcomes go through Finish, which replaces the last result and
 * raises the change count. An import writes to the disk only once the chosen bytes have decoded.
 */
#include "state/SaveTransfer.h"

#include "state/Config.h"
#include "state/DataManager.h"
#include "data/Localization.h"
#include "data/SaveCodec.h"
#include "data/SaveStore.h"
#include "data/TextFile.h"

#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/PrintableText.h"

#include <exception>
#include <filesystem>
#include <utility>

namespace qm {

FileTransfer* SaveTransfer::Front() const { return dm_.services().transfer; }

void SaveTransfer::Connect() {
    FileTransfer* front = Front();
    if (!front) return;
    Handle<DataManager> self(&dm_);
    front->exportAsked = [self] {
        if (self) self->Transfer().Export();
    };
    front->importAsked = [self] {
        if (self) self->Transfer().Import();
    };
}

void SaveTransfer::Disconnect() {
    if (FileTransfer* front = Front()) {
        front->StopChoosing();
        front->exportAsked = nullptr;
        front->importAsked = nullptr;
    }
}

void SaveTransfer::Finish(std::string action, std::string status, std::string message, std::string file) {
    // The empty braces clear keptAs, so a result never shows the kept copy of an earlier import;
    // Chosen sets the field after this call.
    last_ = Result{std::move(action), std::move(status), std::move(file), {}, std::move(message)};
    ++changes_;
}

void SaveTransfer::Export() {
    FileTransfer* front = Front();
    if (!front) {
        Finish("export", "failed", Tr("This version of the game cannot export or import saves."));
        return;
    }
    // A file choice still open from an import is given up, since the export's result is about to
    // replace the waiting import's.
    front->StopChoosing();
    std::optional<std::string> bytes;
    // The bytes come from the file, not from memory, and only after a successful flush, so an
    // older save is not offered as the current one; a failed flush and a failed read both leave
    // `bytes` empty.
    if (dm_.SaveAndFlush()) bytes = dm_.services().storage.ReadText(Config::savedata_file, file_cap::kSave);
    if (!bytes) {
        LogError("save transfer: the save file could not be flushed and read for the export");
        Finish("export", "failed", Tr("The save could not be written to the disk, so it was not exported."));
        return;
    }
    Finish("export", "waiting", "");
    Handle<DataManager> self(&dm_);
    // The view borrows from the local `bytes`, so it is valid only until this method returns.
    const std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    front->Offer("qm-save", ".dat", view, [self](FileTransfer::Offered offered) {
        if (self) self->Transfer().Exported(offered);
    });
}

void SaveTransfer::Exported(const FileTransfer::Offered& offered) {
    if (!offered.ok) {
        LogError("save transfer: " + offered.error);
        Finish("export", "failed", TrFormat("The save could not be exported: {0}", {PrintableText(offered.error)}));
        return;
    }
    Finish("export", "done", TrFormat("Save exported to {0}", {PrintableText(offered.where)}), offered.where);
}

void SaveTransfer::Import() {
    FileTransfer* front = Front();
    if (!front) {
        Finish("import", "failed", Tr("This version of the game cannot export or import saves."));
        return;
    }
    std::string asked;
    switch (front->way()) {
        case FileTransfer::Way::Drop: asked = Tr("Drop a save file on this window to import it."); break;
        case FileTransfer::Way::Picker: asked = Tr("Choose a save file to import."); break;
        // A script gets no prompt: the result is still "waiting", with an empty message.
        case FileTransfer::Way::Script: break;
    }
    Finish("import", "waiting", asked);
    Handle<DataManager> self(&dm_);
    front->Choose(file_cap::kSave, [self](FileTransfer::Chosen file) {
        if (self) self->Transfer().Chosen(file);
    });
}

void SaveTransfer::StopImport() {
    FileTransfer* front = Front();
    if (!front || !front->Choosing()) return;
    front->StopChoosing();
    // An export may have replaced the result meanwhile, so only an import still waiting becomes
    // cancelled.
    if (last_.action == "import" && last_.status == "waiting") Finish("import", "cancelled", "");
}

void SaveTransfer::Chosen(const FileTransfer::Chosen& file) {
    const std::string name = PrintableText(file.name);
    const auto refuse = [&](const std::string& why, std::string message) {
        LogError("save transfer: " + name + ": " + PrintableText(why) + "; the save is left as it was");
        Finish("import", "refused", std::move(message), name);
    };
    if (!file.ok) {
        refuse(file.error, TrFormat("{0} cannot be read. Your save is unchanged.", {name}));
        return;
    }
    // Only whether decoding throws matters here; the decoded state is dropped, and the reload
    // reads the file again.
    try {
        (void)SaveCodec::Decode(file.bytes);
    } catch (const std::exception& e) {  // a bad stream, or one that outgrows the decode's budgets
        refuse(e.what(), TrFormat("{0} is not a save file. Your save is unchanged.", {name}));
        return;
    }
    if (dm_.SavingBlocked()) {
        refuse("this run does not save", Tr("This session does not save, so no save can be imported."));
        return;
    }
    Storage& storage = dm_.services().storage;
    // What is on the disk is the current save once flushed; it is kept before anything replaces it.
    if (!dm_.SaveAndFlush()) {
        refuse("the current save could not be flushed",
               Tr("Your current save could not be written, so nothing was imported."));
        return;
    }
    std::string keptAs;
    if (const auto current = storage.ReadText(Config::savedata_file, file_cap::kSave)) {
        // Storage is addressed by name, so only the last part of the path is kept, for the write
        // and for the player's message.
        keptAs = SaveStore::AsideName(storage.PathOf(Config::savedata_file), "replaced").filename().string();
        if (!storage.WriteText(keptAs, *current)) {
            refuse("cannot keep the current save as " + keptAs,
                   Tr("Your current save could not be kept aside, so nothing was imported."));
            return;
        }
    }
    const std::string_view bytes(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    if (!storage.WriteText(Config::savedata_file, bytes)) {
        refuse("cannot write it as the save file", TrFormat("{0} could not be written. Your save is unchanged.", {name}));
        return;
    }
    LogInfo("save transfer: imported " + name + (keptAs.empty() ? "" : "; the previous save is kept as " + keptAs));
    const std::string message =
        keptAs.empty() ? TrFormat("Save imported from {0}.", {name})
                       : TrFormat("Save imported from {0}. Your previous save is kept as {1}.", {name, keptAs});
    Finish("import", "done", message, name);
    // Must follow Finish, which cleared it.
    last_.keptAs = keptAs;
    notice_ = message;
    // Memory still holds the old state until this call, so a save between the write above and here
    // would overwrite the imported file.
    dm_.ReloadSave();
}

// The exchange empties the notice, so a second call returns an empty string until the next import.
std::string SaveTransfer::TakeNotice() { return std::exchange(notice_, std::string()); }

nlohmann::ordered_json SaveTransfer::Dump() const {
    const FileTransfer* front = Front();
    return {{"action", last_.action},       {"status", last_.status},   {"file", last_.file},
            {"keptAs", last_.keptAs},       {"message", last_.message}, {"count", changes_},
            {"choosing", front && front->Choosing()}};
}

}  // namespace qm
