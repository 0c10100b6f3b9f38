#pragma once
// The calls that scene content may bind to controls by name: a button's onClick entry
// { "target": "Game Controller", "call": "Game.ChangeTimeScale", "argument": 2 } calls the named
// operation on the target object's component when the button is clicked. Each subsystem registers
// the operations its controls call.

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/SceneObject.h"

namespace qm {

class SceneActions {
public:
    using Json = nlohmann::ordered_json;

    struct Action {
        /// The target carries what the call needs.
        std::function<bool(const SceneObject& target)> accepts;
        std::function<void(SceneObject& target, const Json& argument)> call;
    };

    /// An operation of the target's component T. The component is looked up at each call, so a call
    /// on a target that lost it does nothing.
    template <typename T>
    void Register(const std::string& name, std::function<void(T& component, const Json& argument)> call) {
        actions_[name] = Action{[](const SceneObject& o) { return o.GetComponent<T>() != nullptr; },
                                [call](SceneObject& o, const Json& argument) {
                                    if (T* c = o.GetComponent<T>()) call(*c, argument);
                                }};
    }
    /// Null for a name nobody registered.
    const Action* Find(const std::string& name) const {
        auto it = actions_.find(name);
        return it == actions_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Action> actions_;
};

}  // namespace qm
