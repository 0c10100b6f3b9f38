#include "platform/headless/HeadlessHost.h"

namespace qm {

std::string HeadlessHost::Tap(const std::string& path) {
    SceneObject* target = world_.FindByPath(path);
    if (!target) return "no object at '" + path + "'";
    if (!target->activeInHierarchy()) return "'" + path + "' is not active";
    return "pointer routing is not available";
}

std::string HeadlessHost::Drag(const std::string& from, const std::string& to) {
    if (!world_.FindByPath(from)) return "no object at '" + from + "'";
    if (!world_.FindByPath(to)) return "no object at '" + to + "'";
    return "pointer routing is not available";
}

std::string HeadlessHost::Key(const std::string& name) {
    if (!keys_ || !keys_(name)) return "no binding for key '" + name + "'";
    return {};
}

}  // namespace qm
