#include "engine/backend/render/image_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

// Maps local layout coordinates of the rect (origin lower-left, y up) to screen pixels.
struct RectMap {
    Vector2 origin, ex, ey;  // screen per layout unit along x and y
    RectMap(const ImageShape& s) {
        origin = s.corners[0];
        ex = (s.corners[3] - s.corners[0]) / s.rectSize.x;
        ey = (s.corners[1] - s.corners[0]) / s.rectSize.y;
    }
    Vector2 operator()(Vector2 local) const { return origin + ex * local.x + ey * local.y; }
};

// A part of the rect (local units) showing a part of the picture (picture pixels, bottom-left).
struct Patch {
    Rect local;
    Rect uv;
};

void AddQuad(DrawMesh& mesh, const RectMap& map, const Patch& p, Color color) {
    if (p.local.width <= 0 || p.local.height <= 0) return;
    const Rect& l = p.local;
    mesh.quads.push_back({{map({l.x, l.y}), map({l.x, l.y + l.height}), map({l.x + l.width, l.y + l.height}),
                           map({l.x + l.width, l.y})},
                          p.uv,
                          color});
}

Rect SpriteRegion(const SpriteData* s) {
    if (!s) return {0, 0, 1, 1};
    if (s->region.width > 0 && s->region.height > 0) return s->region;
    return {0, 0, float(s->width), float(s->height)};
}

// The rect the picture fills: the whole rect, or the largest centred part of the picture's shape.
Rect DrawnArea(const ImageShape& s, const Rect& region) {
    Rect area{0, 0, s.rectSize.x, s.rectSize.y};
    if (!s.preserveAspect || !s.sprite || region.width <= 0 || region.height <= 0) return area;
    float aspect = region.width / region.height;
    if (area.width / area.height > aspect) {
        float w = area.height * aspect;
        area.x = (area.width - w) / 2;
        area.width = w;
    } else {
        float h = area.width / aspect;
        area.y = (area.height - h) / 2;
        area.height = h;
    }
    return area;
}

// The nine pieces share their edges. On an upright rect each edge is snapped to a whole screen
// pixel, once, and every piece on it uses that one value: edges at fractions of a pixel (any
// canvas scale that is not whole, a dialog scaling in) would otherwise be rounded apart piece
// by piece and leave a line of background between two pieces.
void BuildSliced(const ImageShape& s, const RectMap& map, const Rect& region, DrawMesh& mesh) {
    // Borders are picture pixels shown one layout unit each; a rect too small for them shrinks them.
    float l = s.sprite->border[0], b = s.sprite->border[1], r = s.sprite->border[2], t = s.sprite->border[3];
    float w = s.rectSize.x, h = s.rectSize.y;
    float sx = l + r > w ? w / (l + r) : 1, sy = b + t > h ? h / (b + t) : 1;
    float xs[4] = {0, l * sx, w - r * sx, w};
    float ys[4] = {0, b * sy, h - t * sy, h};
    float us[4] = {region.x, region.x + l, region.x + region.width - r, region.x + region.width};
    float vs[4] = {region.y, region.y + b, region.y + region.height - t, region.y + region.height};
    const bool upright = map.ex.y == 0 && map.ey.x == 0;
    float px[4], py[4];  // the edges on screen
    for (int k = 0; k < 4; ++k) {
        px[k] = map({xs[k], 0}).x;
        py[k] = map({0, ys[k]}).y;
        if (upright) {
            px[k] = std::round(px[k]);
            py[k] = std::round(py[k]);
        }
    }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const Rect uv{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            if (!upright) {
                AddQuad(mesh, map, {{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, uv}, s.color);
                continue;
            }
            // A piece that snapping made empty is left out.
            if (px[i + 1] == px[i] || py[j + 1] == py[j]) continue;
            mesh.quads.push_back(
                {{{px[i], py[j]}, {px[i], py[j + 1]}, {px[i + 1], py[j + 1]}, {px[i + 1], py[j]}}, uv, s.color});
        }
}

void BuildLinearFill(const ImageShape& s, const RectMap& map, const Rect& area, const Rect& region, DrawMesh& mesh) {
    float f = std::clamp(s.fillAmount, 0.0f, 1.0f);
    Patch p{area, region};
    if (s.fillMethod == FillMethod::Horizontal) {
        p.local.width *= f;
        p.uv.width *= f;
        if (s.fillOrigin == 1) {
            p.local.x = area.x + area.width - p.local.width;
            p.uv.x = region.x + region.width - p.uv.width;
        }
    } else {
        p.local.height *= f;
        p.uv.height *= f;
        if (s.fillOrigin == 1) {
            p.local.y = area.y + area.height - p.local.height;
            p.uv.y = region.y + region.height - p.uv.height;
        }
    }
    AddQuad(mesh, map, p, s.color);
}

// Radial fill: a fan from the centre sweeping clockwise from the top, cut at the rect's border.
void BuildRadialFill(const ImageShape& s, const RectMap& map, const Rect& area, const Rect& region, DrawMesh& mesh) {
    float f = std::clamp(s.fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    constexpr float kPi = std::numbers::pi_v<float>;
    // Angles in the unit square's frame, counter-clockwise from +x; clockwise sweep goes down.
    const float start = kPi / 2;
    float sweep = f * 2 * kPi;
    auto onSquare = [](float angle) {  // point on the square [-1,1]^2 along the ray
        float c = std::cos(angle), sn = std::sin(angle);
        float k = 1.0f / std::max(std::abs(c), std::abs(sn));
        return Vector2{c * k, sn * k};
    };
    std::vector<float> angles{start};
    for (float corner : {kPi / 4, 3 * kPi / 4, 5 * kPi / 4, 7 * kPi / 4}) {
        // Corner angles inside the sweep, as offsets going clockwise from the start.
        float offset = std::fmod(start - corner + 4 * kPi, 2 * kPi);
        if (offset > 0 && offset < sweep) angles.push_back(start - offset);
    }
    angles.push_back(start - sweep);
    std::sort(angles.begin(), angles.end(), std::greater<float>());
    auto vertex = [&](Vector2 unit) {  // unit square [-1,1]^2 to local and picture coordinates
        float fx = (unit.x + 1) / 2, fy = (unit.y + 1) / 2;
        Vector2 local{area.x + area.width * fx, area.y + area.height * fy};
        Vector2 uv{region.x + region.width * fx, region.y + region.height * fy};
        mesh.vertices.push_back({map(local), s.color, uv});
        return int(mesh.vertices.size() - 1);
    };
    int centre = vertex({0, 0});
    int previous = vertex(onSquare(angles.front()));
    for (std::size_t i = 1; i < angles.size(); ++i) {
        int next = vertex(onSquare(angles[i]));
        mesh.indices.insert(mesh.indices.end(), {centre, previous, next});
        previous = next;
    }
}

}  // namespace

void BuildImageMesh(const ImageShape& s, DrawMesh& mesh) {
    if (s.rectSize.x <= 0 || s.rectSize.y <= 0 || s.color.a <= 0) return;
    RectMap map(s);
    Rect region = SpriteRegion(s.sprite);
    switch (s.type) {
        case ImageType::Sliced: {
            const float* border = s.sprite ? s.sprite->border : nullptr;
            if (border && (border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0)) {
                BuildSliced(s, map, region, mesh);
                return;
            }
            break;  // no borders: drawn like a simple image
        }
        case ImageType::Filled: {
            Rect area = DrawnArea(s, region);
            if (s.fillMethod == FillMethod::Radial360)
                BuildRadialFill(s, map, area, region, mesh);
            else
                BuildLinearFill(s, map, area, region, mesh);
            return;
        }
        case ImageType::Simple:
            break;
    }
    AddQuad(mesh, map, {DrawnArea(s, region), region}, s.color);
}

}  // namespace engine
