/*
 * Builds a world's objects from JSON scene content. Parse turns text into a document, and Build
 * then makes the templates before the objects, since objects may be copies of templates.
 * BuildObject handles one object at a time: it creates or copies it, applies its own fields, has
 * the registry add its components, recurses into its children and switches it on last. Finished
 * templates are remembered by name for later copies. Errors carry a path such as
 * objects[2].children[0] to show where in the content they arose.
 */
#include "scenes/SceneContent.h"

#include "data/ConfigJsonReader.h"
#include "engine/LayerMask.h"

namespace qm {

// A pair takes its third value from the caller: as a scale, [2, 3] becomes (2, 3, 1), while [2, 3,
// 4] keeps its 4.
Vec3 ReadVec3(const nlohmann::ordered_json& value, float z) {
    if (!value.is_array() || value.size() < 2 || value.size() > 3 || !value[0].is_number() || !value[1].is_number() ||
        (value.size() == 3 && !value[2].is_number()))
        throw ContentError("expected [x, y] or [x, y, z], found " + value.dump());
    return {value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : z};
}

nlohmann::ordered_json SceneContent::Parse(std::string_view text) {
    ConfigJsonReader::Result read = ConfigJsonReader::Read(text);
    if (!read.document) throw ContentError("not valid JSON: " + read.error);
    // The document is moved out of the local result to spare a copy of the whole tree.
    return std::move(*read.document);
}

SceneObject* SceneContent::Template(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second;
}

// Touches only the fields that are present, so a copy of a template keeps the template's values
// for the rest. Both kinds of exception are rethrown with the path in front, because ReadVec3 and
// the JSON library do not know where in the scene they are.
void SceneContent::ApplyObjectFields(SceneObject& object, const nlohmann::ordered_json& fields,
                                     const std::string& path) {
    try {
        if (fields.contains("tag")) object.tag = fields.at("tag").get<std::string>();
        if (fields.contains("layer")) {
            const auto& layer = fields.at("layer");
            if (layer.is_string()) {
                // A named layer must exist; a number, handled below, is used as given without a
                // lookup.
                object.layer = LayerMask::NameToLayer(layer.get<std::string>());
                if (object.layer < 0) throw ContentError("no layer named " + layer.dump());
            } else {
                object.layer = layer.get<int>();
            }
        }
        if (fields.contains("position")) object.SetLocalPosition(ReadVec3(fields.at("position")));
        // A two-value scale gets 1 in depth, which leaves that axis unscaled.
        if (fields.contains("scale")) object.SetLocalScale(ReadVec3(fields.at("scale"), 1));
        if (fields.contains("rotation")) object.SetLocalRotation(fields.at("rotation").get<float>());
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(path + ": " + e.what());
    } catch (const ContentError& e) {
        throw ContentError(path + ": " + e.what());
    }
}

SceneObject* SceneContent::BuildObject(World& world, const nlohmann::ordered_json& fields, SceneObject* parent,
                                       const std::string& path, bool asTemplate) {
    if (!fields.is_object()) throw ContentError(path + ": an object must be a JSON object");
    SceneObject* object = nullptr;
    // Objects are built inactive and switched on at the end, so that Awake sees the whole subtree.
    const bool active = fields.value("active", true);
    // An instance needs no "name" and can go on to change the copy's fields and add components and
    // children. The template must have been built earlier, so a template can use those listed
    // before it but not those after.
    if (fields.contains("instance")) {
        const std::string name = fields.at("instance").get<std::string>();
        SceneObject* original = Template(name);
        if (!original) throw ContentError(path + ": no template named '" + name + "'");
        const bool wasActive = original->activeSelf();
        // The template is switched off around the copying so that the copy starts inactive, like a
        // newly created object, and then gets its former state back.
        original->SetActive(false);
        object = world.Instantiate(*original, parent);
        original->SetActive(wasActive);
        if (fields.contains("name")) object->name = fields.at("name").get<std::string>();
    } else {
        if (!fields.contains("name") || !fields.at("name").is_string())
            throw ContentError(path + ": every object needs a \"name\"");
        const std::string name = fields.at("name").get<std::string>();
        // Only the root of a template is created as one. Its children have a parent and are made
        // as ordinary objects beneath it.
        object = asTemplate && !parent ? world.CreateTemplate(name) : world.CreateObject(name, parent);
        object->SetActive(false);
    }
    ApplyObjectFields(*object, fields, path);
    if (fields.contains("components")) {
        const auto& components = fields.at("components");
        if (!components.is_array()) throw ContentError(path + ".components: must be an array");
        for (size_t i = 0; i < components.size(); ++i) {
            const std::string at = path + ".components[" + std::to_string(i) + "]";
            const auto& c = components[i];
            if (!c.is_object() || !c.contains("type") || !c.at("type").is_string())
                throw ContentError(at + ": a component needs a \"type\"");
            try {
                // The registry gets the whole entry, "type" included, and picks the reader by that
                // name. Components are added in list order, which matters where one reader looks
                // for another's component.
                registry_.Add(*object, c.at("type").get<std::string>(), c);
            } catch (const nlohmann::json::exception& e) {
                throw ContentError(at + " (" + c.at("type").get<std::string>() + "): " + e.what());
            } catch (const ContentError& e) {
                throw ContentError(at + " (" + c.at("type").get<std::string>() + "): " + e.what());
            }
        }
    }
    if (fields.contains("children")) {
        // Children are built after the parent's components. Their errors already carry a full path
        // and are not caught here, so no prefix is added twice.
        const auto& children = fields.at("children");
        if (!children.is_array()) throw ContentError(path + ".children: must be an array");
        for (size_t i = 0; i < children.size(); ++i)
            BuildObject(world, children[i], object, path + ".children[" + std::to_string(i) + "]", asTemplate);
    }
    // Children have set their own state by now, under a parent that was still inactive. With
    // "active" false the object simply stays off.
    object->SetActive(active);
    return object;
}

void SceneContent::Build(World& world, const nlohmann::ordered_json& content) {
    if (!content.is_object()) throw ContentError("scene content must be a JSON object");
    if (content.contains("templates")) {
        const auto& list = content.at("templates");
        for (size_t i = 0; i < list.size(); ++i) {
            SceneObject* t = BuildObject(world, list[i], nullptr, "templates[" + std::to_string(i) + "]", true);
            // Stored once the template is complete, so it cannot contain a copy of itself. Of two
            // templates with the same name, the later one is used from then on.
            templates_[t->name] = t;
        }
    }
    if (content.contains("objects")) {
        const auto& list = content.at("objects");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = "objects[" + std::to_string(i) + "]";
            SceneObject* parent = nullptr;
            if (list[i].is_object() && list[i].contains("parent")) {
                const std::string parentPath = list[i].at("parent").get<std::string>();
                // Searches what the world holds at this moment, so a parent must be listed before
                // the objects that name it.
                parent = world.FindByPath(parentPath);
                if (!parent) throw ContentError(at + ": no parent object at '" + parentPath + "'");
            }
            // A null parent puts the object at the top level. The template flag is left at its
            // default.
            BuildObject(world, list[i], parent, at);
        }
    }
}

}  // namespace qm
