#pragma once
// References from components to other scene objects, written in scene content as scene paths
// ("Canvas/HUD/TextMoney") or template names ("NodeTower"). A reference is resolved as soon as its
// target exists and otherwise once the last file of the scene is built, so a file may refer to
// objects and templates that a later file adds.
//
// Only absolute references belong here. A component of a template that refers to its own children
// keeps their names and looks them up when it wakes: a copy must find its own children, not the
// template's. A template's references must therefore name something that exists when it is read.
//
// An absent or null field leaves the reference empty; a name that finds nothing is a content error.

#include <functional>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Handle.h"
#include "engine/World.h"
#include "scenes/ComponentFields.h"

namespace qm {

class SceneContent;

class SceneLinks {
public:
    /// `content` supplies the templates; it must outlive Finish.
    SceneLinks(World& world, const SceneContent& content) : world_(world), content_(content) {}

    // `owner` is the object whose component holds `out`; it names the reference in messages.

    /// The field, a scene path.
    void Object(ObjectRef& out, ComponentFields& fields, const char* key, const SceneObject& owner);
    /// The field, a template name.
    void Template(ObjectRef& out, ComponentFields& fields, const char* key, const SceneObject& owner);
    /// The field, an array of scene paths; `out` gets one element per path.
    void Objects(std::vector<ObjectRef>& out, ComponentFields& fields, const char* key, const SceneObject& owner);
    /// The field, an array of template names.
    void Templates(std::vector<ObjectRef>& out, ComponentFields& fields, const char* key, const SceneObject& owner);

    /// The field, a scene path to an object that carries a T.
    template <typename T>
    void Component(Handle<T>& out, ComponentFields& fields, const char* key, const SceneObject& owner) {
        const std::string* path = fields.Text(key);
        if (!path) return;
        Add(owner, key, *path, [this, &out, p = *path] { return ResolveComponent(out, p); });
    }
    /// The field, an array of scene paths to objects that carry a T.
    template <typename T>
    void Components(std::vector<Handle<T>>& out, ComponentFields& fields, const char* key, const SceneObject& owner) {
        const std::vector<std::string> paths = fields.Texts(key);
        out.assign(paths.size(), Handle<T>{});
        for (size_t i = 0; i < paths.size(); ++i)
            Add(owner, key, paths[i], [this, &out, i, p = paths[i]] { return ResolveComponent(out[i], p); });
    }
    /// Runs `then` once `path` names an object, with that object.
    void WhenBuilt(const std::string& path, const SceneObject& owner, const char* key,
                   std::function<void(SceneObject&)> then);

    /// Resolves what is still open. Throws ContentError listing every reference that names nothing.
    void Finish();
    size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        std::string where;  ///< "Game Controller.wave -> 'Canvas/HUD/Wave'"
        std::function<bool()> resolve;
    };

    template <typename T>
    bool ResolveComponent(Handle<T>& out, const std::string& path) {
        SceneObject* object = world_.FindByPath(path);
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (!component) return false;
        out.Reset(component);
        return true;
    }
    bool ResolveObject(ObjectRef& out, const std::string& path);
    bool ResolveTemplate(ObjectRef& out, const std::string& name);
    void Add(const SceneObject& owner, const char* key, const std::string& target, std::function<bool()> resolve);

    World& world_;
    const SceneContent& content_;
    std::vector<Pending> pending_;
};

}  // namespace qm
