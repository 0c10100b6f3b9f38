#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle (tested in tests/engine/LifecycleTest.cpp):
//  - Awake once, the first time the object is active in the hierarchy (at once if it already is);
//  - OnEnable each time the component becomes active and enabled, right after Awake the first time;
//  - Start once, at the beginning of the first step after it became active and enabled, before its
//    first Update;
//  - Update, then routines and scheduled calls, then LateUpdate, every step;
//  - OnDisable when the object leaves the active hierarchy or the component is disabled;
//  - OnDestroy at the end-of-step flush, after OnDisable, for components that were awoken.
// Components made during a step take part from the next step on.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace qm {

class SceneObject;
class World;
struct Time;

class Component {
public:
    Component() = default;
    // A copy (made by Instantiate) starts a fresh lifecycle: only the enabled flag is carried over.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual std::unique_ptr<Component> Clone() const = 0;

    SceneObject& gameObject() const { return *owner_; }
    World& world() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    /// The object is active in the hierarchy and this component is enabled.
    bool isActiveAndEnabled() const;

    /// Runs the routine up to its first wait at once, then from the scheduler. Refused (logged) when
    /// the object is not active in the hierarchy.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// Calls scheduled by name after a delay in seconds of scaled time. They survive deactivation
    /// and end with the object.
    void Invoke(const std::string& name, float delay, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults tell the tree that this kind has no such pass, so the step skips it from then on
    // (an override that calls Component::Update() directly would be skipped too).
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneTree;
    friend class RoutineScheduler;
    template <typename>
    friend class EnabledList;

    SceneObject* owner_ = nullptr;
    size_t enabledListIndex_ = kNotListed;
    size_t updateIndex_ = kNotListed;  // place in the tree's update order  // place in the one EnabledList a component of its kind joins
    static constexpr size_t kNotListed = ~size_t{0};
    std::vector<uint64_t> routineIds_;  // its live routines, so that stopping them needs no search
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // between OnEnable and OnDisable
    bool pendingStart_ = false;
};

/// Gives a component its Clone through its copy constructor.
template <typename Derived, typename Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace qm
