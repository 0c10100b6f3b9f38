#pragma once
// A list of handlers raised by a UI control (a button's onClick, a toggle's onValueChanged).
//
// Handlers are bound at run time to live objects, so a copy (Instantiate of a template) starts with
// none: a copied handler would still point at the template's objects.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace qm {

template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) = delete;

    /// Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    /// Calls a snapshot of the handlers: one may add or remove handlers, or destroy the control that
    /// owns this list, without harm to the call in progress.
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (e.call) e.call(args...);
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace qm
