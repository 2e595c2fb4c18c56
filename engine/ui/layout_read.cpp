// Reading and checking layout documents (see docs/layout-files.md).
#include <array>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/ui/layout_model.h"

namespace engine::layout {
namespace {

using nlohmann::json;

// Thrown by Reader::Fail at any depth and caught in ReadLayout, which lets the nested readers
// return plain values instead of passing errors up by hand.
struct Failure {
    std::string message;
};

// Pairs a word of the file format with its value. Pick searches tables of these and also lists
// their names in its error message.
template <class E>
struct Named {
    const char* name;
    E value;
};

constexpr Named<ImageType> kImageTypes[] = {
    {"simple", ImageType::Simple}, {"sliced", ImageType::Sliced}, {"filled", ImageType::Filled}};
constexpr Named<FillMethod> kFillMethods[] = {
    {"horizontal", FillMethod::Horizontal}, {"vertical", FillMethod::Vertical}, {"radial360", FillMethod::Radial360}};
// Two words share each number because the meaning depends on the fill method. The word is not
// checked against the method: "top" on a horizontal fill gives 1, the same as "right".
constexpr Named<int> kFillOrigins[] = {{"left", 0}, {"right", 1}, {"bottom", 0}, {"top", 1}};
constexpr Named<MovementType> kMovements[] = {
    {"elastic", MovementType::Elastic}, {"clamped", MovementType::Clamped}, {"unrestricted", MovementType::Unrestricted}};
constexpr Named<TextAnchor> kAlignments[] = {
    {"upperLeft", TextAnchor::UpperLeft},     {"upperCenter", TextAnchor::UpperCenter},
    {"upperRight", TextAnchor::UpperRight},   {"middleLeft", TextAnchor::MiddleLeft},
    {"middleCenter", TextAnchor::MiddleCenter}, {"middleRight", TextAnchor::MiddleRight},
    {"lowerLeft", TextAnchor::LowerLeft},     {"lowerCenter", TextAnchor::LowerCenter},
    {"lowerRight", TextAnchor::LowerRight}};

// Worded with its article to complete messages such as "must be a number, got a string".
const char* TypeOf(const json& v) {
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "true/false";
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    return "null";
}

// Walks one document and builds its NodeModel, checking as it goes. The Node method recurses
// through the tree and keeps path_ in step, and the value and widget readers below it report
// through Fail, which adds that path. A failed read leaves path_ as it was, so a Reader serves one
// document.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Joins the open node names: file "Play" with path_ {"Play", "Top"} gives "Play: Play/Top:
    // ...". Being noreturn, it lets functions that return a value end with a call to it.
    [[noreturn]] void Fail(const std::string& what) const {
        std::string path;
        for (auto& p : path_) path += (path.empty() ? "" : "/") + p;
        throw Failure{file_ + ": " + (path.empty() ? "(root)" : path) + ": " + what};
    }

    // Reads a node with everything below it. The default name is used only if the object has no
    // "name"; an explicit empty name is still refused.
    NodeModel Node(const json& j, const std::string& defaultName) {
        if (!j.is_object()) Fail(std::string("a node must be an object, got ") + TypeOf(j));
        NodeModel n;
        n.name = defaultName;
        // The name is read ahead of the other fields, so that their errors can show the node's
        // path wherever "name" stands in the object.
        if (auto it = j.find("name"); it != j.end()) n.name = Str(*it, "name");
        // Pushed before the name is checked, so a nameless node appears as "?" in the message
        // instead of the error pointing at its parent.
        path_.push_back(n.name.empty() ? "?" : n.name);
        if (n.name.empty()) Fail("a node needs a name");
        // The slash separates the steps of a node path, so a name containing one could not be
        // found by CheckPath.
        if (n.name.find('/') != std::string::npos) Fail("a node name cannot contain '/'");
        for (auto& [key, v] : j.items()) {
            if (key == "name") continue;
            else if (key == "active") n.active = Bool(v, key);
            else if (key == "rect") n.rect = Rect(v);
            else if (key == "image") n.image = Image(v);
            else if (key == "text") n.text = Text(v);
            else if (key == "button") n.button = Button(v);
            else if (key == "canvasGroup") n.canvasGroup = Group(v);
            else if (key == "scrollRect") n.scrollRect = Scroll(v);
            else if (key == "canvas") n.canvas = CanvasW(v);
            else if (key == "canvasScaler") n.canvasScaler = Scaler(v);
            else if (key == "rectMask") {
                // With no known fields, both true and an empty object switch the mask on. Any
                // field is an error, and so is false: a node without a mask leaves the key out.
                Fields(v, "rectMask", {}, [](const std::string&, const json&) {});
                n.rectMask = true;
            } else if (key == "children") {
                if (!v.is_array()) Fail(std::string("'children' must be a list of nodes, got ") + TypeOf(v));
                for (std::size_t i = 0; i < v.size(); ++i) {
                    // Only the root may fall back on a default name. The check runs before the
                    // child has a path of its own, so the child is identified by its position,
                    // counted from 1.
                    if (!v[i].is_object() || !v[i].contains("name"))
                        Fail("child #" + std::to_string(i + 1) + " needs an object with a \"name\"");
                    n.children.push_back(Node(v[i], ""));
                }
            } else {
                Fail("unknown widget or field '" + key +
                     "' (a node has: name, active, rect, image, text, button, canvasGroup, scrollRect, canvas, "
                     "canvasScaler, rectMask, children)");
            }
        }
        // Rules that involve several fields wait until the loop has read them all, which makes
        // them independent of the order of the keys.
        if (n.image && n.text) Fail("a node holds one graphic: 'image' or 'text', not both");
        if (n.canvasScaler && !n.canvas) Fail("'canvasScaler' needs a 'canvas' on the same node");
        if (n.scrollRect) {
            if (n.scrollRect->content.empty()) Fail("scrollRect needs a 'content' node path");
            // The paths lead to descendants, so they can be checked only now that n.children is
            // filled. This is what lets the builder look them up without handling a missing node.
            CheckPath(n, n.scrollRect->content, "content");
            if (!n.scrollRect->viewport.empty()) CheckPath(n, n.scrollRect->viewport, "viewport");
        }
        // Reached only on success. After a failure the exception ends the whole read, so the
        // leftover names do no harm.
        path_.pop_back();
        return n;
    }

private:
    // --- values ---
    float Num(const json& v, const std::string& field) const {
        if (!v.is_number()) Fail("'" + field + "' must be a number, got " + TypeOf(v));
        float f = v.get<float>();
        // The parser accepts numbers that fit a double but not a float. One such as 1e300 becomes
        // infinite when narrowed and is refused here, so the readers built on Num see only finite
        // values.
        if (!std::isfinite(f)) Fail("'" + field + "' must be a finite number");
        return f;
    }
    int Int(const json& v, const std::string& field) const {
        float f = Num(v, field);
        // A whole value written as 3.0 passes and 3.5 does not. The limit of 1e9 keeps the cast
        // below within the range of a 32-bit int.
        if (f != std::floor(f) || std::abs(f) > 1e9f) Fail("'" + field + "' must be a whole number");
        return int(f);
    }
    bool Bool(const json& v, const std::string& field) const {
        if (!v.is_boolean()) Fail("'" + field + "' must be true or false, got " + TypeOf(v));
        return v.get<bool>();
    }
    std::string Str(const json& v, const std::string& field) const {
        if (!v.is_string()) Fail("'" + field + "' must be a string, got " + TypeOf(v));
        return v.get<std::string>();
    }
    Vector2 Vec2(const json& v, const std::string& field) const {
        if (!v.is_array() || v.size() != 2) Fail("'" + field + "' must be a list of two numbers [x, y]");
        return {Num(v[0], field), Num(v[1], field)};
    }
    // A single number scales all three axes, so 2 gives (2, 2, 2). A pair leaves depth alone: [2,
    // 3] gives (2, 3, 1).
    Vector3 Scale(const json& v) const {
        if (v.is_number()) {
            float s = Num(v, "scale");
            return {s, s, s};
        }
        if (v.is_array() && (v.size() == 2 || v.size() == 3))
            return {Num(v[0], "scale"), Num(v[1], "scale"), v.size() == 3 ? Num(v[2], "scale") : 1.0f};
        Fail("'scale' must be a number or a list [x, y] or [x, y, z]");
    }
    // Reads six or eight hex digits in either case, with or without the leading '#'. Six digits
    // give no alpha, which is then left to the default of Color::Hex.
    Color Hex(const json& v, const std::string& field) const {
        std::string s = Str(v, field);
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        // Checking length and digits first means stoul cannot throw: eight hex digits fit in 32
        // bits.
        bool hex = (s.size() == 6 || s.size() == 8) &&
                   s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
        if (!hex) Fail("'" + field + "' must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + v.get<std::string>() + "\"");
        unsigned long n = std::stoul(s, nullptr, 16);
        if (s.size() == 6) return Color::Hex(unsigned(n));
        // The last two digits are the alpha. "#FF800080" splits into the colour FF8000 and 0x80,
        // and 128 / 255 is about 0.5.
        return Color::Hex(unsigned(n >> 8), float(n & 0xff) / 255.0f);
    }
    // A value outside the range is an error rather than being clamped, so a slip such as 50 for
    // 0.5 is reported.
    float Unit(const json& v, const std::string& field) const {
        float f = Num(v, field);
        if (f < 0 || f > 1) Fail("'" + field + "' must be between 0 and 1");
        return f;
    }
    // Matches the word exactly, including its case. The table is taken by reference to an array so
    // that its length is deduced, and an unknown word fails with all the accepted ones listed.
    template <class E, std::size_t N>
    E Pick(const json& v, const std::string& field, const Named<E> (&table)[N]) const {
        std::string s = Str(v, field);
        for (auto& e : table)
            if (s == e.name) return e.value;
        std::string known;
        for (auto& e : table) known += (known.empty() ? "" : ", ") + std::string(e.name);
        Fail("'" + field + "' must be one of " + known + "; got \"" + s + "\"");
    }

    // Visits an object's fields; any key not in known is an error.
    void Fields(const json& v, const std::string& widget, std::initializer_list<std::string_view> known,
                const std::function<void(const std::string&, const json&)>& each) const {
        // Only a widget without fields may be written as true. Widgets that have fields need an
        // object, and Button handles its own short form before calling this.
        if (v.is_boolean() && v.get<bool>() && known.size() == 0) return;  // "rectMask": true
        if (!v.is_object()) Fail("'" + widget + "' must be an object, got " + TypeOf(v));
        for (auto& [key, value] : v.items()) {
            bool ok = false;
            for (auto k : known) ok = ok || k == key;
            if (!ok) {
                std::string list;
                for (auto k : known) list += (list.empty() ? "" : ", ") + std::string(k);
                Fail("unknown field '" + key + "' in " + widget + (list.empty() ? "" : " (known: " + list + ")"));
            }
            // Runs only for a key found in known. That is why some callbacks end in a plain else,
            // or do not look at the key at all.
            each(key, value);
        }
    }

    // --- widgets ---
    RectModel Rect(const json& v) const {
        RectModel r;
        Fields(v, "rect",
               {"anchor", "anchorMin", "anchorMax", "pivot", "pos", "size", "sizeDelta", "offsetMin", "offsetMax",
                "scale", "rotation"},
               [&](const std::string& k, const json& x) {
                   // Sets both corners, which a more specific key can then override.
                   // nlohmann::json visits keys in sorted order, so "anchor" comes before
                   // "anchorMax" and "anchorMin" however the file is written: anchor [0.5, 0.5]
                   // with anchorMax [1, 0.5] stretches from 0.5 to 1 across.
                   if (k == "anchor") r.anchorMin = r.anchorMax = Vec2(x, k);
                   else if (k == "anchorMin") r.anchorMin = Vec2(x, k);
                   else if (k == "anchorMax") r.anchorMax = Vec2(x, k);
                   else if (k == "pivot") r.pivot = Vec2(x, k);
                   else if (k == "pos") r.pos = Vec2(x, k);
                   else if (k == "size") r.size = Vec2(x, k);
                   else if (k == "sizeDelta") r.sizeDelta = Vec2(x, k);
                   else if (k == "offsetMin") r.offsetMin = Vec2(x, k);
                   else if (k == "offsetMax") r.offsetMax = Vec2(x, k);
                   else if (k == "scale") r.scale = Scale(x);
                   else if (k == "rotation") r.rotation = Num(x, k);
               });
        // Both would set the same extent, and ApplyRect would let size win silently because it
        // applies it second.
        if (r.size && r.sizeDelta) Fail("rect: give 'size' or 'sizeDelta', not both");
        return r;
    }

    ImageModel Image(const json& v) const {
        ImageModel s;
        // Held back until all fields are read. Hex replaces the whole colour including its alpha,
        // and "alpha" sorts before "color", so writing it at once would lose it. With color
        // "#FF000080" and alpha 0.25 the result is 0.25.
        std::optional<float> alpha;
        Fields(v, "image",
               {"sprite", "color", "alpha", "type", "fillMethod", "fillOrigin", "fillAmount", "border", "raycast",
                "preserveAspect", "nativeSize"},
               [&](const std::string& k, const json& x) {
                   if (k == "sprite") s.sprite = Str(x, k);
                   else if (k == "color") s.color = Hex(x, k);
                   else if (k == "alpha") alpha = Unit(x, k);
                   else if (k == "type") s.type = Pick(x, k, kImageTypes);
                   else if (k == "fillMethod") s.fillMethod = Pick(x, k, kFillMethods);
                   else if (k == "fillOrigin") s.fillOrigin = x.is_string() ? Pick(x, k, kFillOrigins) : Int(x, k);
                   else if (k == "fillAmount") s.fillAmount = Unit(x, k);
                   else if (k == "border") {
                       // The length is checked before the four elements are indexed below.
                       if (!x.is_array() || x.size() != 4)
                           Fail("'border' must be a list of four numbers [left, bottom, right, top]");
                       s.border = std::array<float, 4>{Num(x[0], k), Num(x[1], k), Num(x[2], k), Num(x[3], k)};
                   } else if (k == "raycast") s.raycast = Bool(x, k);
                   else if (k == "preserveAspect") s.preserveAspect = Bool(x, k);
                   else if (k == "nativeSize") s.nativeSize = Bool(x, k);
               });
        if (alpha) s.color.a = *alpha;
        // Words from the table are already 0 or 1, so this catches plain numbers.
        // Image::FilledFraction would treat a 2 like 0 without any sign of the mistake.
        if (s.fillOrigin != 0 && s.fillOrigin != 1) Fail("'fillOrigin' must be 0 or 1 (left/bottom or right/top)");
        return s;
    }

    TextModel Text(const json& v) const {
        TextModel s;
        // Kept apart for the same reason as in Image: a separate alpha must win over the one
        // inside the colour.
        std::optional<float> alpha;
        Fields(v, "text", {"text", "font", "size", "color", "alpha", "alignment", "outline", "raycast"},
               [&](const std::string& k, const json& x) {
                   if (k == "text") s.text = Str(x, k);
                   else if (k == "font") s.font = Str(x, k);
                   else if (k == "size") {
                       s.size = Int(x, k);
                       // Refuses zero and negative sizes. Without a "size" field the optional
                       // stays empty and the component's default applies.
                       if (*s.size <= 0) Fail("'size' must be above 0");
                   } else if (k == "color") s.color = Hex(x, k);
                   else if (k == "alpha") alpha = Unit(x, k);
                   else if (k == "alignment") s.alignment = Pick(x, k, kAlignments);
                   else if (k == "raycast") s.raycast = Bool(x, k);
                   else if (k == "outline") {
                       // Naming an outline is enough to get one: the width starts at 1, so
                       // {"color": "#FF0000"} or even an empty object draws it. A given width then
                       // replaces the 1.
                       s.outlineWidth = 1;
                       Fields(x, "outline", {"width", "color"}, [&](const std::string& ok, const json& ox) {
                           if (ok == "width") s.outlineWidth = Num(ox, ok);
                           else s.outlineColor = Hex(ox, ok);
                       });
                   }
               });
        if (alpha) s.color.a = *alpha;
        return s;
    }

    ButtonModel Button(const json& v) const {
        ButtonModel s;
        // The short form "button": true means a button with default settings. The value false goes
        // on to Fields and is refused, so a disabled button is written as {"interactable": false}.
        if (v.is_boolean() && v.get<bool>()) return s;
        Fields(v, "button", {"interactable"}, [&](const std::string& k, const json& x) { s.interactable = Bool(x, k); });
        return s;
    }

    CanvasGroupModel Group(const json& v) const {
        CanvasGroupModel s;
        Fields(v, "canvasGroup", {"alpha", "interactable", "blocksRaycasts"}, [&](const std::string& k, const json& x) {
            if (k == "alpha") s.alpha = Unit(x, k);
            else if (k == "interactable") s.interactable = Bool(x, k);
            else s.blocksRaycasts = Bool(x, k);
        });
        return s;
    }

    // Reads the fields only. Whether content is present, and whether both paths lead to a node, is
    // checked in Node once the children are known.
    ScrollRectModel Scroll(const json& v) const {
        ScrollRectModel s;
        Fields(v, "scrollRect",
               {"content", "viewport", "horizontal", "vertical", "movement", "elasticity", "inertia",
                "decelerationRate", "scrollSensitivity"},
               [&](const std::string& k, const json& x) {
                   if (k == "content") s.content = Str(x, k);
                   else if (k == "viewport") s.viewport = Str(x, k);
                   else if (k == "horizontal") s.horizontal = Bool(x, k);
                   else if (k == "vertical") s.vertical = Bool(x, k);
                   else if (k == "movement") s.movement = Pick(x, k, kMovements);
                   else if (k == "elasticity") s.elasticity = Num(x, k);
                   else if (k == "inertia") s.inertia = Bool(x, k);
                   else if (k == "decelerationRate") s.decelerationRate = Unit(x, k);
                   else if (k == "scrollSensitivity") s.scrollSensitivity = Num(x, k);
               });
        return s;
    }

    CanvasModel CanvasW(const json& v) const {
        CanvasModel s;
        // There is one known field, so the callback need not test the key.
        Fields(v, "canvas", {"sortingOrder"}, [&](const std::string& k, const json& x) { s.sortingOrder = Int(x, k); });
        return s;
    }

    CanvasScalerModel Scaler(const json& v) const {
        CanvasScalerModel s;
        Fields(v, "canvasScaler", {"referenceResolution", "match"}, [&](const std::string& k, const json& x) {
            if (k == "match") s.match = Unit(x, k);
            else {
                s.referenceResolution = Vec2(x, k);
                // Checked per axis, so [1080, 0] fails although one side is valid.
                if (s.referenceResolution.x <= 0 || s.referenceResolution.y <= 0)
                    Fail("'referenceResolution' must be above 0 on both axes");
            }
        });
        return s;
    }

    // Follows the path from one level of children to the next, starting below the given node. For
    // "Viewport/Content" the first round finds "Viewport" and moves start to 9, and the second
    // finds "Content" there and stops. Among children with equal names the first one is followed.
    void CheckPath(const NodeModel& from, const std::string& path, const char* what) const {
        const NodeModel* n = &from;
        std::size_t start = 0;
        // The comparison includes the end of the string so that a trailing slash is caught: "A/"
        // leaves an empty last part, which matches no child because names cannot be empty.
        while (start <= path.size()) {
            std::size_t end = path.find('/', start);
            std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
            const NodeModel* next = nullptr;
            for (auto& c : n->children)
                if (c.name == part) {
                    next = &c;
                    break;
                }
            if (!next) Fail(std::string("scrollRect ") + what + " '" + path + "' is not a node below this one");
            n = next;
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }

    std::string file_;
    // Names from the root down to the node being read, pushed and popped by Node and joined by
    // Fail.
    std::vector<std::string> path_;
};

}  // namespace

// The boundary where the Reader's exception becomes a return value. The message is written only on
// failure.
std::optional<NodeModel> ReadLayout(const json& doc, const std::string& file, std::string& message) {
    try {
        std::string defaultName = file;
        // The root's default name is the last part of the path: "Layouts/Stages/Play" becomes
        // "Play".
        if (auto slash = defaultName.rfind('/'); slash != std::string::npos) defaultName.erase(0, slash + 1);
        Reader reader(file);
        return reader.Node(doc, defaultName);
    } catch (const Failure& f) {
        message = f.message;
        return std::nullopt;
    }
}

}  // namespace engine::layout
