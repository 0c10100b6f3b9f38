/*
 * Checks the translation tables against the texts the game uses. Keys are gathered from scene
 * files, the configuration and the C++ sources; Run keeps the first place of each key and compares
 * every locale's table with that set, in both directions. When a measuring function is set,
 * Overflows also builds the game scene and lays out its labels in each language to find text that
 * does not fit or runs into its neighbours. Problems are returned as findings, each with a kind
 * and a message, while scene or configuration files that cannot be read or parsed are skipped.
 */
#include "ui/I18nCheck.h"

#include "data/TextFile.h"
#include "engine/Log.h"

#include "scenes/GameScene.h"
#include "ui/FontChanger.h"
#include "ui/Localization.h"
#include "ui/PoCatalog.h"
#include "ui/TextFormat.h"
#include "ui/Translator.h"

#include "engine/Alignment.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/RichText.h"
#include "engine/SceneObject.h"
#include "engine/Selectable.h"
#include "engine/StateDump.h"
#include "engine/UIGraphic.h"
#include "engine/UIRect.h"
#include "engine/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace qm {

namespace {

using Json = nlohmann::ordered_json;

// Dumping as JSON escapes quotes and line breaks, so a key with a newline still fits on one report
// line. The text must be valid UTF-8, or dump throws.
std::string Quoted(const std::string& s) { return Json(s).dump(); }

// Collects the keys of a scene node and everything below it, in file order and with repeats.
// `path` is the parent's path and is used only to say where a key stands: "Title" below
// "Canvas/HUD" is reported as "Canvas/HUD/Title".
void WalkScene(const Json& node, const std::string& path, const std::string& file, std::vector<I18nCheck::Use>& out) {
    if (node.is_array()) {
        for (const Json& e : node) WalkScene(e, path, file, out);
        return;
    }
    if (!node.is_object()) return;
    std::string here = path;
    if (node.contains("name") && node["name"].is_string()) {
        // A "parent" member replaces the path handed down, for nodes that name their parent
        // instead of being nested in it. A node without a name passes its parent's path on
        // unchanged.
        const std::string parent = node.contains("parent") && node["parent"].is_string() ? node["parent"].get<std::string>() : path;
        here = (parent.empty() ? "" : parent + "/") + node["name"].get<std::string>();
    }
    if (node.contains("components") && node["components"].is_array())
        for (const Json& c : node["components"]) {
            if (!c.is_object()) continue;
            // Label texts and wave formats count only if they look like keys, since they may also
            // be plain text. A Translator's textValue counts whenever it is not empty.
            const std::string type = c.value("type", "");
            if (type == "Label" && c.contains("text") && c["text"].is_string() &&
                Translator::IsKey(c["text"].get<std::string>()))
                out.push_back({c["text"].get<std::string>(), file + ": " + here});
            if (type == "WaveSetter" && c.contains("format") && c["format"].is_string() &&
                Translator::IsKey(c["format"].get<std::string>()))
                out.push_back({c["format"].get<std::string>(), file + ": " + here});
            if (type == "Translator" && c.contains("textValue") && c["textValue"].is_string() &&
                !c["textValue"].get<std::string>().empty())
                out.push_back({c["textValue"].get<std::string>(), file + ": " + here});
        }
    if (node.contains("children")) WalkScene(node["children"], here, file, out);
}

// Finds shown texts by member name at whatever depth they stand. The path grows by member name and
// array index, as in "/items/0/name". A listed member that does not hold a key is walked like the
// others, so an object under "name" is still searched.
void WalkConfig(const Json& node, const std::string& path, const std::set<std::string>& shown,
                std::vector<I18nCheck::Use>& out) {
    if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) WalkConfig(node[i], path + "/" + std::to_string(i), shown, out);
    } else if (node.is_object()) {
        for (const auto& [name, value] : node.items()) {
            const std::string at = path + "/" + name;
            if (value.is_string() && shown.count(name) && Translator::IsKey(value.get<std::string>()))
                out.push_back({value.get<std::string>(), "data.json: " + at});
            else
                WalkConfig(value, at, shown, out);
        }
    }
}

/// The source with comments and character literals ('"') blanked out (string literals kept),
/// newlines kept for line numbers.
std::string WithoutComments(const std::string& s) {
    // Characters are overwritten and none removed, so every offset and line number of the result
    // also holds for the source.
    std::string out = s;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '"') {
            // Strings are stepped over first, so "//" inside one does not start a comment. The
            // character after a backslash is skipped, so an escaped quote does not end the string;
            // a line break does.
            for (++i; i < out.size() && out[i] != '"' && out[i] != '\n'; ++i)
                if (out[i] == '\\') ++i;
        } else if (out[i] == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(out[i - 1])))) {
            // A digit separator (1'000) follows a digit; anything else opens a character literal.
            const size_t from = i;
            for (++i; i < out.size() && out[i] != '\'' && out[i] != '\n'; ++i)
                if (out[i] == '\\') ++i;
            // The closing quote at `i` is blanked too, otherwise it would look like the start of
            // another character literal.
            for (size_t k = from; k <= i && k < out.size(); ++k)
                if (out[k] != '\n') out[k] = ' ';
        } else if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            for (; i < out.size() && out.compare(i, 2, "*/") != 0; ++i)
                if (out[i] != '\n') out[i] = ' ';
            if (i + 1 < out.size()) out[i] = out[i + 1] = ' ';
        }
    }
    return out;
}

std::string Unescape(const std::string& literal) {
    try {
        return Json::parse("\"" + literal + "\"").get<std::string>();
    } catch (const Json::exception&) {
        return literal;
    }
}

}  // namespace

// The names WalkConfig treats as shown text. A shown member left out here has its missing
// translations go unnoticed, and its table entries are reported as unused if nothing else uses
// them.
const std::vector<std::string>& I18nCheck::ShownConfigMembers() {
    static const std::vector<std::string> members{"upgrade_name", "description", "name", "title", "badge", "currency"};
    return members;
}

// Scans for calls of the three functions whose first argument is a string literal and returns each
// key with the line its literal opens on, in source order and with repeats. Tr("Wave " "won")
// gives the one key "Wave won". An argument that is not a literal gives no key.
std::vector<std::pair<std::string, int>> I18nCheck::CodeKeys(const std::string& source) {
    std::vector<std::pair<std::string, int>> keys;
    const std::string code = WithoutComments(source);
    const auto skipSpace = [&code](size_t i) {
        while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i]))) ++i;
        return i;
    };
    // The literal that opens at `i`, joined with those that follow it as the compiler joins them
    // ("a long text, " "wrapped"); `i` ends past the last.
    const auto readLiteral = [&](size_t& i) {
        std::string literal;
        for (;;) {
            for (++i; i < code.size() && code[i] != '"' && code[i] != '\n'; ++i) {
                // Keeps the backslash and takes the next character unseen, so \" does not close
                // the literal. Unescape resolves the pair once the whole key is joined.
                if (code[i] == '\\' && i + 1 < code.size()) literal += code[i++];
                literal += code[i];
            }
            if (i < code.size() && code[i] == '"') ++i;
            const size_t next = skipSpace(i);
            if (next >= code.size() || code[next] != '"') return literal;
            // Reached only when another literal follows. Otherwise `i` stays right behind the
            // closing quote, and the caller still passes, and counts, the line breaks after it.
            i = next;
        }
    };
    int line = 1;
    for (size_t i = 0; i < code.size();) {
        if (code[i] == '"') {  // a literal outside a call: "Tr(" inside it is no call
            const size_t from = i;
            readLiteral(i);
            // Joined literals may span several lines, and the jump over them bypasses the line
            // count of the single-character step.
            line += static_cast<int>(std::count(code.begin() + static_cast<std::ptrdiff_t>(from),
                                                code.begin() + static_cast<std::ptrdiff_t>(i), '\n'));
            continue;
        }
        if (code[i] == '\n') ++line;
        // A call, not the tail of another name (UpdateTr("...")).
        const bool nameStart = i == 0 || !(std::isalnum(static_cast<unsigned char>(code[i - 1])) || code[i - 1] == '_');
        // The opening bracket is part of each pattern, so "Tr(" does not match at "TrFormat(" and
        // at most one of the three sets `after`.
        size_t after = std::string::npos;
        for (std::string_view call :
             {std::string_view("Tr("), std::string_view("TrFormat("), std::string_view("TrNoop(")})
            if (nameStart && code.compare(i, call.size(), call) == 0) after = i + call.size();
        if (after == std::string::npos) {
            ++i;
            continue;
        }
        // The literal may stand on the next line, as a formatter wraps a long call.
        const size_t open = skipSpace(after);
        line += static_cast<int>(std::count(code.begin() + static_cast<std::ptrdiff_t>(i),
                                            code.begin() + static_cast<std::ptrdiff_t>(open), '\n'));
        const int literalLine = line;
        i = open;
        // Without a literal the scan goes on at the argument itself, so a call nested there, as in
        // Tr(Tr("x")), is still found.
        if (i >= code.size() || code[i] != '"') continue;
        const size_t from = i;
        std::string literal = readLiteral(i);
        line += static_cast<int>(std::count(code.begin() + static_cast<std::ptrdiff_t>(from),
                                            code.begin() + static_cast<std::ptrdiff_t>(i), '\n'));
        keys.emplace_back(Unescape(literal), literalLine);
    }
    return keys;
}

void I18nCheck::SceneKeys(std::vector<Use>& out) const {
    for (const std::string& name : GameScene::SceneFiles(assets_)) {
        const std::optional<std::string> text = assets_.ReadText(name);
        if (!text) continue;
        // With exceptions turned off, a malformed file gives a discarded value, which is skipped.
        const Json doc = Json::parse(*text, nullptr, false);
        if (doc.is_discarded()) continue;
        // Templates are walked as well as placed objects, because their texts reach the screen
        // once they are instantiated.
        if (doc.contains("templates")) WalkScene(doc["templates"], "", name + ".json", out);
        if (doc.contains("objects")) WalkScene(doc["objects"], "", name + ".json", out);
    }
}

void I18nCheck::ConfigKeys(std::vector<Use>& out) const {
    const std::optional<std::string> text = assets_.ReadText("data");
    if (!text) return;
    const Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return;
    const auto& members = ShownConfigMembers();
    WalkConfig(doc, "", std::set<std::string>(members.begin(), members.end()), out);
}

void I18nCheck::SourceKeys(std::vector<Use>& out) const {
    for (const std::filesystem::path& root : sourceRoots_) {
        std::error_code ec;
        std::vector<std::filesystem::path> files;
        // With the error code, a root that cannot be opened ends the loop instead of throwing.
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const std::string ext = it->path().extension().string();
            if (ext == ".cpp" || ext == ".h") files.push_back(it->path());
        }
        // Directory order is unspecified. Sorting keeps the findings, and the first use they name,
        // the same from run to run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::string text;
            if (const TextFileRead read = ReadTextFile(file.string(), text, file_cap::kTool); !read)
                LogWarning("i18n: " + read.error);
            // Places are given from the root's own folder on: with the root "/work/src", a key in
            // its ui folder is reported as "src/ui/A.cpp:12".
            for (const auto& [key, line] : CodeKeys(text))
                out.push_back({key, file.lexically_relative(root.parent_path()).string() + ":" + std::to_string(line)});
        }
    }
}

// The order matters to Run, which names a key's first use: a scene goes before the configuration,
// and that before the sources.
std::vector<I18nCheck::Use> I18nCheck::KeysInUse() const {
    std::vector<Use> uses;
    SceneKeys(uses);
    ConfigKeys(uses);
    SourceKeys(uses);
    return uses;
}

std::vector<I18nCheck::Finding> I18nCheck::Run() const {
    std::vector<Finding> findings;
    const std::vector<Use> uses = KeysInUse();
    std::map<std::string, std::string> firstUse;
    // emplace leaves an existing entry alone, so a key used in ten places yields one "missing"
    // finding per locale, naming the first of them.
    for (const Use& u : uses) firstUse.emplace(u.key, u.where);

    for (const std::string& code : Localization::Codes()) {
        const std::string file = "locales/" + code + ".po";
        const std::optional<std::string> text = assets_.ReadText("locales/" + code);
        if (!text) {
            findings.push_back({"table", file + ": missing"});
            // One finding stands for the whole table; going on would report every key as missing
            // as well.
            continue;
        }
        const PoCatalog catalog = PoCatalog::Parse(*text, file);
        // Parse errors do not end the check: the entries the catalog did yield are still compared.
        for (const std::string& e : catalog.errors()) findings.push_back({"table", e});
        for (const auto& [key, where] : firstUse)
            if (!catalog.Translation(key))
                findings.push_back({"missing", file + ": no translation of " + Quoted(key) + " (used in " + where + ")"});
        for (const PoCatalog::Entry& e : catalog.entries()) {
            const std::string at = file + ":" + std::to_string(e.line) + ": ";
            if (!firstUse.count(e.msgid)) findings.push_back({"unused", at + Quoted(e.msgid) + " is used nowhere"});
            // Both sides must yield a result and the results must be equal. A msgid with {0} whose
            // msgstr lacks it is reported, and so is a text whose placeholders cannot be
            // determined.
            const auto wanted = TextFormat::Placeholders(e.msgid);
            const auto given = TextFormat::Placeholders(e.msgstr);
            if (!wanted || !given || *wanted != *given)
                findings.push_back({"placeholders", at + Quoted(e.msgstr) + " does not have the placeholders of " +
                                                        Quoted(e.msgid)});
            if (wanted && !wanted->empty() && !e.HasFlag("csharp-format"))
                findings.push_back({"format-flag", at + Quoted(e.msgid) + " has placeholders but no csharp-format flag"});
        }
    }
    // The layout check needs a way to measure text, so without one only the tables are checked.
    if (measure_) Overflows(findings);
    return findings;
}

namespace {

// Looks for the UTF-8 lead bytes E3 to ED, which cover U+3000 to U+D7FF. Continuation bytes end at
// BF and cannot match by accident: a word starting with E4 B8 AD is wide, while é (C3 A9) is not.
bool IsWideText(const std::string& word) {
    // Chinese, Japanese and Korean break between any two characters: no word to keep whole.
    for (unsigned char c : word)
        if (c >= 0xE3 && c <= 0xED) return true;
    return false;
}

// Splits at white space and drops a word entirely if it contains a wide character, so mixed words
// are not held to the width check either.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        if (!IsWideText(w)) words.push_back(w);
    return words;
}

// The shared area must exceed the slack on both axes. With a slack of 2, rectangles that touch or
// share a strip 1.5 wide do not overlap.
bool Overlap(const Rect& a, const Rect& b, float slack) {
    return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > slack &&
           std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > slack;
}

// Half a unit of tolerance on each side keeps rounding in the layout from turning an exact fit
// into a miss.
bool Contains(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x + 0.5f && outer.y <= inner.y + 0.5f && outer.x + outer.width >= inner.x + inner.width - 0.5f &&
           outer.y + outer.height >= inner.y + inner.height - 0.5f;
}

// Strict: an object is not its own ancestor, so callers compare for identity separately.
bool IsAncestor(const SceneObject& a, const SceneObject& b) {
    for (const SceneObject* p = b.parent(); p; p = p->parent())
        if (p == &a) return true;
    return false;
}

/// The panel a label belongs to: its ancestor just below the canvas' first level (Canvas/Panels/X,
/// Canvas/HUD/X), or its topmost ancestor below the canvas.
const SceneObject& PanelOf(const SceneObject& o) {
    // Runs from the object up to its root. For Canvas/Panels/Shop/Title it holds Title, Shop,
    // Panels, Canvas, and the third from the end is Shop. With fewer than three entries the object
    // itself is returned.
    std::vector<const SceneObject*> chain;
    for (const SceneObject* p = &o; p; p = p->parent()) chain.push_back(p);
    // chain: o ... root canvas
    if (chain.size() >= 3) return *chain[chain.size() - 3];
    return *chain.front();
}

/// Shown whenever its panel is: it and its parents up to the panel are active themselves.
bool ShownWithPanel(const SceneObject& o, const SceneObject& panel) {
    // The panel's own flag is not asked, so panels that are closed when the scene is built are
    // checked too.
    for (const SceneObject* p = &o; p && p != &panel; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

/// Where a text of this extent is drawn in its box (canvas units, y up), by the label's alignment.
Rect DrawnRect(const Label& label, const Rect& box, Vec2 extent) {
    // The factor shares out the free space: 0 puts the text at the top left, 1 at the bottom
    // right. In a box from y = 0 to 100, a text 40 high with factor 0.5 has its top at 100 - 60 *
    // 0.5 = 70 and so covers 30 to 70.
    const Vec2 f = AlignmentFactor(label.alignment);
    const float top = box.y + box.height - (box.height - extent.y) * f.y;
    return {box.x + (box.width - extent.x) * f.x, top - extent.y, extent.x, extent.y};
}

}  // namespace

// Lays out the game scene's labels in a world of its own, once per language. Only labels with a
// translated text are reported on; the others matter as things to run into. The world is shut down
// on both ways out, also when the scene cannot be built.
void I18nCheck::Overflows(std::vector<Finding>& out) const {
    World world;
    StateDump dump;
    try {
        world.LoadScene(GameScene::kName, [this, &dump](World& w) { GameScene::Build(w, dump, assets_); });
    } catch (const std::exception& e) {
        out.push_back({"overflow", std::string("the game scene cannot be built: ") + e.what()});
        world.Shutdown();
        return;
    }
    std::vector<std::pair<std::string, PoCatalog>> tables;
    for (const std::string& code : Localization::Codes()) {
        const std::optional<std::string> text = assets_.ReadText("locales/" + code);
        // A missing table becomes an empty one, so its labels are measured with their keys. Run
        // has already reported the missing file.
        tables.emplace_back(code, text ? PoCatalog::Parse(*text) : PoCatalog{});
    }
    const FontChanger* fonts = world.Single<FontChanger>();

    // Walks the scene depth first without recursion. Children are pushed in reverse so that they
    // are popped in their own order.
    std::vector<const SceneObject*> stack;
    for (const SceneObject* root : world.Roots()) stack.push_back(root);
    std::vector<const Label*> labels;
    std::vector<const SceneObject*> objects;
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        objects.push_back(o);
        if (const Label* l = o->GetComponent<Label>()) labels.push_back(l);
        const auto children = o->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }

    struct Shown {
        const Label* label = nullptr;
        Rect box;
        float size = 0;
        std::string font;
        std::string text;
        // Stays empty when there is no text, the box has no width or the measuring gives no
        // result; the checks below then pass the label over.
        std::optional<Vec2> extent;
    };
    // Each label as drawn in one language: translated ones in its table, the rest as written.
    const auto shownIn = [&](const Label& label, const std::string& code, const PoCatalog& table) {
        Shown s;
        s.label = &label;
        const UIRect* ui = label.rect();
        s.box = label.WorldRect();
        // The font size is scaled as the label is on the canvas, so 36 at a scale of 0.5 is
        // measured as 18. The absolute value covers mirrored objects, whose scale is negative.
        s.size = label.fontSize * (ui ? std::fabs(ui->ComputeFrame().toCanvas.scale.y) : 1.0f);
        const Translator* t = label.gameObject().GetComponent<Translator>();
        const std::string key = t && !t->textValue.empty() ? t->textValue : label.text();
        // A key the table lacks is drawn as it stands, and so is the text of a label without a
        // translator.
        const std::string* translated = t && !t->textValue.empty() ? table.Translation(key) : nullptr;
        // Rich text tags are removed because they take up no room on screen.
        s.text = RichText::PlainText(RichText::Parse(translated ? *translated : key));
        s.font = label.font;
        // -1 for a font outside the normal list. Such a label keeps its own font in every
        // language, as it does in SwitchFont.
        const int slot = fonts ? fonts->FindIndex(&label) : -1;
        if (fonts && slot >= 0 && static_cast<size_t>(slot) < fonts->FontsFor(code).size())
            s.font = fonts->FontsFor(code)[static_cast<size_t>(slot)];
        if (!s.text.empty() && s.box.width > 0) s.extent = measure_(s.text, s.font, s.size, s.box.width, label.wordWrap);
        return s;
    };

    for (const auto& [code, table] : tables) {
        std::map<const Label*, Shown> shown;
        // All labels are laid out before the first is checked, because the overlap test needs the
        // neighbours' extents in the same language.
        for (const Label* label : labels) shown[label] = shownIn(*label, code, table);
        for (const Label* label : labels) {
            const Translator* t = label->gameObject().GetComponent<Translator>();
            if (!t || t->textValue.empty() || !label->rect()) continue;
            const Shown& s = shown[label];
            if (!s.extent) continue;
            const Rect& box = s.box;
            const std::string where = code + ": " + label->gameObject().Path() + ": " + Quoted(s.text);
            const auto report = [&](const char* kind, const std::string& what) { out.push_back({kind, where + " " + what}); };
            // Line boxes carry leading that holds no ink: a fifth of the size of slack in height.
            if (s.extent->x > box.width + 1 || s.extent->y > box.height + s.size * 0.2f) {
                std::ostringstream line;
                line << "needs " << std::lround(s.extent->x) << " x " << std::lround(s.extent->y) << " at " << s.size << " in "
                     << s.font << ", the rect is " << std::lround(box.width) << " x " << std::lround(box.height);
                report("overflow", line.str());
            }
            // A word wider than the box would have to break inside itself.
            for (const std::string& word : Words(s.text)) {
                // Measured without wrapping, so the result is the word's full width even where the
                // box would force a break.
                const std::optional<Vec2> w = measure_(word, s.font, s.size, box.width, false);
                if (w && w->x > box.width + 1) {
                    std::ostringstream line;
                    line << "has the word " << Quoted(word) << " (" << std::lround(w->x) << " wide) in a rect "
                         << std::lround(box.width) << " wide";
                    report("split-word", line.str());
                }
            }
            // A box with room for one line only must not get a second one.
            const std::optional<Vec2> oneLine = measure_("Ag", s.font, s.size, 1e6f, false);
            if (oneLine && oneLine->y > 0 && box.height < oneLine->y * 2 && s.extent->y > oneLine->y * 1.5f) {
                std::ostringstream line;
                line << "wraps onto " << std::lround(s.extent->y / oneLine->y) << " lines in a rect with room for one ("
                     << std::lround(box.width) << " x " << std::lround(box.height) << ")";
                report("wraps", line.str());
            }
            // The text as drawn must not run into another label, picture or control of its panel.
            const SceneObject& self = label->gameObject();
            const SceneObject& panel = PanelOf(self);
            // A label that is its own panel has no neighbours to compare with, and one hidden
            // inside its panel may never be on screen together with them.
            if (&panel == &self || !ShownWithPanel(self, panel)) continue;
            const Rect drawn = DrawnRect(*label, box, *s.extent);
            for (const SceneObject* o : objects) {
                // Leaves the objects of the same panel that can be seen along with the label,
                // without its own ancestors and descendants, which share its area by design.
                if (o == &self || !IsAncestor(panel, *o) || IsAncestor(*o, self) || IsAncestor(self, *o) ||
                    !ShownWithPanel(*o, panel))
                    continue;
                const UIRect* ui = o->GetComponent<UIRect>();
                if (!ui) continue;
                Rect other = ui->WorldRect();
                if (const Label* l = o->GetComponent<Label>()) {
                    const Shown& os = shown[l];
                    if (!os.extent) continue;
                    // Another label counts by its drawn text rather than its box, since empty
                    // parts of two boxes may overlap without harm.
                    other = DrawnRect(*l, os.box, *os.extent);
                } else if (const auto* g = o->GetComponent<UIGraphic>()) {
                    // A picture less than 5 % opaque is treated as invisible. An object with
                    // neither label nor graphic counts only if it is a control, and then with its
                    // whole rectangle.
                    if (g->DrawColor().a < 0.05f) continue;
                } else if (!o->GetComponent<Selectable>()) {
                    continue;
                }
                // A background the label lies on is no collision.
                if (Contains(other, box)) continue;
                // Overlaps of up to 2 units are tolerated. Two translated labels that collide are
                // each reported, once from either side.
                if (Overlap(drawn, other, 2)) report("overlap", "runs into " + o->Path());
            }
        }
    }
    world.Shutdown();
}

}  // namespace qm
