#pragma once
// A storage that tells someone after every change it made (and every flush of a later write). The
// web page keeps its data directory in memory and copies it to the browser's IndexedDB when told, so
// a reload, a closed tab or a crashed one keeps everything up to the last write the game made; on the
// desktop nobody needs telling.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Storage.h"

namespace qm {

class SyncedStorage final : public Storage {
public:
    SyncedStorage(Storage& inner, std::function<void()> changed) : inner_(inner), changed_(std::move(changed)) {}

    std::string DataDirectory() const override { return inner_.DataDirectory(); }
    std::string PathOf(std::string_view name) const override { return inner_.PathOf(name); }
    std::optional<std::string> ReadText(std::string_view name, size_t maxBytes) const override {
        return inner_.ReadText(name, maxBytes);
    }
    [[nodiscard]] bool WriteText(std::string_view name, std::string_view content) override;
    void WriteLater(std::string_view name, std::string content) override;
    [[nodiscard]] bool Flush(std::string_view name, std::chrono::milliseconds limit) override;
    bool Exists(std::string_view name) const override { return inner_.Exists(name); }
    bool Remove(std::string_view name) override;
    [[nodiscard]] bool Rename(std::string_view from, std::string_view to) override;

private:
    bool Changed(bool done);

    Storage& inner_;
    std::function<void()> changed_;
};

}  // namespace qm
