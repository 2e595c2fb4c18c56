/*
 * Turns a layout document into a live tree of scene objects in two stages: the input is first read
 * into a checked NodeModel, then Build walks that model and creates nodes and components. The
 * public loaders differ only in where the model comes from: a parsed document, JSON text, or a
 * resource looked up through a cache. Building starts only once a model exists, so a failure ends
 * in Fail with no node created. The cache is the one piece of state kept between calls, and
 * LayoutPictures uses it too, without building anything.
 */
#include "engine/ui/layout.h"

#include <filesystem>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/core/nesting.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_model.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace engine {
namespace {

using layout::NodeModel;

// Fields the model leaves unset keep the transform's current values, except the position, which is
// always written.
void ApplyRect(SceneObject* o, const layout::RectModel& r) {
    RectTransform* rt = RectTransform::Ensure(o);
    // Anchors and pivot first: size and position are measured against them.
    rt->SetAnchors(r.anchorMin.value_or(rt->anchorMin()), r.anchorMax.value_or(rt->anchorMax()));
    if (r.pivot) rt->SetPivot(*r.pivot);
    if (r.sizeDelta) rt->SetSizeDelta(*r.sizeDelta);
    // An explicit size wins over sizeDelta because it is applied later, and it also rules out the
    // stretch default below.
    if (r.size) rt->SetSize(*r.size);
    // Stretched nodes default to filling their anchors exactly.
    else if (!r.sizeDelta && (rt->anchorMin() != rt->anchorMax())) {
        // Handled per axis: anchors (0, 0) to (1, 0) give a span of (1, 0), so the width delta
        // becomes 0 while the height delta is kept.
        Vector2 span = rt->anchorMax() - rt->anchorMin();
        rt->SetSizeDelta({span.x != 0 ? 0 : rt->sizeDelta().x, span.y != 0 ? 0 : rt->sizeDelta().y});
    }
    rt->SetAnchoredPosition(r.pos.value_or(Vector2{}));
    // Offsets come after size and position, so they have the last word on the edges they describe.
    if (r.offsetMin) rt->SetOffsetMin(*r.offsetMin);
    if (r.offsetMax) rt->SetOffsetMax(*r.offsetMax);
    if (r.scale) o->SetLocalScale(*r.scale);
    if (r.rotation) o->SetLocalEulerAngles({0, 0, *r.rotation});
}

void AddImage(SceneObject* o, const layout::ImageModel& s) {
    auto* image = o->AddComponent<Image>();
    Sprite sprite;
    if (!s.sprite.empty()) {
        sprite = LoadSprite(s.sprite);  // a missing picture is logged and drawn as a plain quad
        // The border goes onto the loaded sprite before the image receives it; without a loaded
        // picture it is skipped.
        if (sprite && s.border) sprite = WithBorder(sprite, (*s.border)[0], (*s.border)[1], (*s.border)[2], (*s.border)[3]);
    }
    image->SetSprite(sprite);
    image->SetColor(s.color);
    image->SetType(s.type);
    image->SetFillMethod(s.fillMethod);
    image->SetFillOrigin(s.fillOrigin);
    image->SetFillAmount(s.fillAmount);
    image->SetRaycastTarget(s.raycast);
    image->SetPreserveAspect(s.preserveAspect);
    // Needs the sprite set above, and replaces the size ApplyRect gave the node earlier in Build.
    if (s.nativeSize) image->SetNativeSize();
}

void AddText(SceneObject* o, const layout::TextModel& s) {
    auto* text = o->AddComponent<Text>();
    text->SetText(s.text);
    if (s.font) text->SetFont(*s.font);
    if (s.size) text->SetFontSize(*s.size);
    text->SetColor(s.color);
    text->SetAlignment(s.alignment);
    text->SetOutline(s.outlineWidth, s.outlineColor);
    text->SetRaycastTarget(s.raycast);
}

// Creates one node, then recurses into its children, so a parent's rect and canvas fit are in
// place before any child is sized.
SceneObject* Build(const NodeModel& n, SceneObject* parent) {
    SceneObject* o = SceneObject::Create(n.name, parent);
    ApplyRect(o, n.rect);
    if (n.canvas) o->AddComponent<Canvas>()->SetSortingOrder(n.canvas->sortingOrder);
    if (n.canvasScaler) {
        auto* scaler = o->AddComponent<CanvasScaler>();
        scaler->SetReferenceResolution(n.canvasScaler->referenceResolution);
        scaler->SetMatchWidthOrHeight(n.canvasScaler->match);
        // Refit again now that the resolution and match are set, since a fit made on Awake may
        // have used the defaults.
        scaler->Refit();
    } else if (n.canvas) {
        o->GetComponent<Canvas>()->Refit();
    }
    if (n.canvasGroup) {
        auto* g = o->AddComponent<CanvasGroup>();
        g->SetAlpha(n.canvasGroup->alpha);
        g->SetInteractable(n.canvasGroup->interactable);
        g->SetBlocksRaycasts(n.canvasGroup->blocksRaycasts);
    }
    if (n.image) AddImage(o, *n.image);
    if (n.text) AddText(o, *n.text);
    if (n.button) o->AddComponent<Button>()->SetInteractable(n.button->interactable);
    if (n.rectMask) o->AddComponent<RectMask>();
    for (auto& c : n.children) Build(c, o);
    // Attached after the children because content and viewport are found by path among them. An
    // empty viewport path leaves the viewport unset.
    if (n.scrollRect) {
        const auto& s = *n.scrollRect;
        auto* scroll = o->AddComponent<ScrollRect>();
        scroll->SetContent(RectTransform::Of(o->Find(s.content)));
        if (!s.viewport.empty()) scroll->SetViewport(RectTransform::Of(o->Find(s.viewport)));
        scroll->horizontal = s.horizontal;
        scroll->vertical = s.vertical;
        scroll->movementType = s.movement;
        scroll->elasticity = s.elasticity;
        scroll->inertia = s.inertia;
        scroll->decelerationRate = s.decelerationRate;
        scroll->scrollSensitivity = s.scrollSensitivity;
    }
    if (!n.active) o->SetActive(false);
    return o;
}

// Returns null so that a loader can report and leave in one statement; error may be null when the
// caller wants only the log.
SceneObject* Fail(const std::string& file, const std::string& message, LayoutError* error) {
    Log::Error("layout {}", message);
    if (error) *error = {file, message};
    return nullptr;
}

// "line 3, column 7" for a byte offset into text.
std::string Where(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

namespace {

// A layout file is read and checked once; every later instance (sixty tiles of one board) is built
// from the parsed model. An entry holds while the file on disk is the one read (same place, size
// and modification time), so an edited file or another assets folder reads afresh.
struct CachedModel {
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    std::shared_ptr<const NodeModel> model;
};
// Keyed by the path of the file found on disk, not the resource path, so the same layout under
// another assets folder gets its own entry.
std::map<std::string, CachedModel>& Models() {
    static std::map<std::string, CachedModel> models;
    return models;
}

std::shared_ptr<const NodeModel> ParseText(std::string_view text, const std::string& name, std::string& message) {
    // Checked before parsing, so nesting beyond the limit never reaches the recursive walks over
    // the model.
    if (auto deep = JsonNestingProblem(text, MAX_LAYOUT_DEPTH)) {
        message = name + ": bad JSON: " + *deep;
        return nullptr;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        // Keep the parser's own explanation, without its exception prefix and position.
        if (auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
        message = name + ": bad JSON at " + Where(text, e.byte) + ": " + what;
        return nullptr;
    } catch (const nlohmann::json::exception&) {
        // A number too large for any numeric type (e.g. 1e999).
        message = name + ": bad JSON: a number is out of range";
        return nullptr;
    }
    auto model = layout::ReadLayout(doc, name, message);
    return model ? std::make_shared<const NodeModel>(std::move(*model)) : nullptr;
}

// The parsed model of a layout resource; null with the reason in message.
std::shared_ptr<const NodeModel> Model(const std::string& path, std::string& message) {
    auto file = Resources::Find(path, {".json", ".txt", ".xml", ""});
    std::error_code ec;
    CachedModel stamp;
    if (file) {
        // The stamp is taken before the text is read. If the file changes in between, the entry
        // holds the older stamp and the next load reads again.
        stamp.modified = std::filesystem::last_write_time(*file, ec);
        if (!ec) stamp.size = std::filesystem::file_size(*file, ec);
    }
    // An empty key means no file or no readable stamp; the cache is then neither consulted nor
    // filled.
    const std::string key = file && !ec ? file->string() : std::string();
    auto& models = Models();
    if (auto it = models.find(key); !key.empty() && it != models.end() && it->second.modified == stamp.modified &&
                                    it->second.size == stamp.size)
        return it->second.model;
    auto text = Resources::LoadText(path);
    if (!text) {
        message = path + ": no such layout under " + Resources::Root().string();
        return nullptr;
    }
    auto model = ParseText(*text, path, message);
    // Only successes are stored, replacing any outdated entry. Callers hold a shared pointer, so a
    // model still being built from survives the replacement.
    if (model && !key.empty()) {
        stamp.model = model;
        models[key] = std::move(stamp);
    }
    return model;
}

SceneObject* BuildModel(const NodeModel& model, SceneObject* parent) {
    // The scope stays open until Build returns, so it ends with the whole tree in place.
    World::ConstructionScope scope(Engine::Current().world());
    return Build(model, parent);
}

// Parents come before children; a picture used twice is listed twice, and inactive nodes count
// too.
void CollectPictures(const NodeModel& n, std::vector<std::string>& out) {
    if (n.image && !n.image->sprite.empty()) out.push_back(n.image->sprite);
    for (const auto& c : n.children) CollectPictures(c, out);
}

}  // namespace

SceneObject* BuildLayout(const nlohmann::json& doc, const std::string& name, SceneObject* parent, LayoutError* error) {
    std::string message;
    auto model = layout::ReadLayout(doc, name, message);
    if (!model) return Fail(name, message, error);
    return BuildModel(*model, parent);
}

// Parsed afresh on each call, as plain text has no file stamp to cache by.
SceneObject* BuildLayoutText(std::string_view text, const std::string& name, SceneObject* parent, LayoutError* error) {
    std::string message;
    auto model = ParseText(text, name, message);
    if (!model) return Fail(name, message, error);
    return BuildModel(*model, parent);
}

SceneObject* LoadLayout(const std::string& path, SceneObject* parent, LayoutError* error) {
    std::string message;
    auto model = Model(path, message);
    if (!model) return Fail(path, message, error);
    return BuildModel(*model, parent);
}

std::vector<std::string> LayoutPictures(const std::string& path) {
    std::vector<std::string> pictures;
    std::string message;
    // A failure is not logged here and its message is dropped; a success leaves the model cached
    // for a later LoadLayout.
    if (auto model = Model(path, message)) CollectPictures(*model, pictures);
    return pictures;
}

}  // namespace engine
