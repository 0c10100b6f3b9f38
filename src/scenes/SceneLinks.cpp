/*
 * Turns names from component fields into live references in two passes. A binder wraps its lookup
 * in a closure, which Add runs at once; if the target does not exist yet, the closure waits in
 * pending_ until Finish runs it again. The closures write through a reference to the caller's
 * `out`, so its holder must stay alive and in place until then.
 */
#include "scenes/SceneLinks.h"

#include "scenes/SceneContent.h"

namespace qm {

void SceneLinks::Add(const SceneObject& owner, const char* key, const std::string& target,
                     std::function<bool()> resolve) {
    // A resolver may run twice, here and in Finish, so a failed attempt has to leave its target
    // untouched.
    if (resolve()) return;
    std::string where = owner.Path() + "." + key + " -> '" + target + "'";
    // A template is copied as it is; a reference filled in after a copy was made would miss the copy.
    if (owner.IsTemplate()) throw ContentError(where + ": a template may only refer to what is already built");
    pending_.push_back({std::move(where), std::move(resolve)});
}

bool SceneLinks::ResolveObject(ObjectRef& out, const std::string& path) {
    SceneObject* object = world_.FindByPath(path);
    if (!object) return false;
    out.Reset(object);
    return true;
}

bool SceneLinks::ResolveTemplate(ObjectRef& out, const std::string& name) {
    SceneObject* object = content_.Template(name);
    if (!object) return false;
    out.Reset(object);
    return true;
}

void SceneLinks::Object(ObjectRef& out, ComponentFields& fields, const char* key, const SceneObject& owner) {
    const std::string* path = fields.Text(key);
    if (!path) return;
    Add(owner, key, *path, [this, &out, p = *path] { return ResolveObject(out, p); });
}

void SceneLinks::Template(ObjectRef& out, ComponentFields& fields, const char* key, const SceneObject& owner) {
    const std::string* name = fields.Text(key);
    if (!name) return;
    Add(owner, key, *name, [this, &out, n = *name] { return ResolveTemplate(out, n); });
}

void SceneLinks::Objects(std::vector<ObjectRef>& out, ComponentFields& fields, const char* key,
                         const SceneObject& owner) {
    const std::vector<std::string> paths = fields.Texts(key);
    // Sizing comes before the first Add, because a resolver may write out[i] at once. With the
    // index captured, three paths fill slots 0 to 2 in content order, whichever resolves first.
    out.assign(paths.size(), ObjectRef{});
    for (size_t i = 0; i < paths.size(); ++i)
        Add(owner, key, paths[i], [this, &out, i, p = paths[i]] { return ResolveObject(out[i], p); });
}

void SceneLinks::Templates(std::vector<ObjectRef>& out, ComponentFields& fields, const char* key,
                           const SceneObject& owner) {
    const std::vector<std::string> names = fields.Texts(key);
    out.assign(names.size(), ObjectRef{});
    for (size_t i = 0; i < names.size(); ++i)
        Add(owner, key, names[i], [this, &out, i, n = names[i]] { return ResolveTemplate(out[i], n); });
}

void SceneLinks::WhenBuilt(const std::string& path, const SceneObject& owner, const char* key,
                           std::function<void(SceneObject&)> then) {
    // If the object already exists, `then` runs before this call returns.
    Add(owner, key, path, [this, path, then = std::move(then)] {
        SceneObject* object = world_.FindByPath(path);
        if (!object) return false;
        then(*object);
        return true;
    });
}

void SceneLinks::Finish() {
    std::string missing;
    // Each open reference is tried before anything is thrown, so one error names all the gaps.
    for (Pending& p : pending_)
        if (!p.resolve()) missing += "\n  " + p.where;
    pending_.clear();
    if (!missing.empty()) throw ContentError("scene references that name nothing:" + missing);
}

}  // namespace qm
