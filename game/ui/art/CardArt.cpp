/*
 * Paints the choice cards, power icons, diamonds and hand pictures from shapes and colours in
 * code, with no image files. Awake gives the world's SpriteLibrary one painter per sprite name
 * through AddPainters; the Paint functions only hand over names and closures, and the painting
 * waits until a sprite is asked for. PaintedOnce then keeps each finished picture for the whole
 * process, behind a mutex. Because the closures run long after the functions that made them have
 * returned, they hold their colours and shapes by value.
 */
#include "game/ui/art/CardArt.h"

#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/SpriteLibrary.h"
#include "game/ui/art/ArtBrush.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;
using Shape = ArtBrush::Distance;

constexpr float kPi = std::numbers::pi_v<float>;

// Hands a sprite's name and its painter to whoever keeps the art.
using Offer = std::function<void(const char* name, std::function<engine::PixelImage()> paint)>;

Color Rgb(float r, float g, float b, float a = 1.0f) {
    return Color{r, g, b, a};
}

// A card: a gradient body, a bright rim, a soft inner shine along the top and a badge at the corner.
struct CardLook {
    Color top;
    Color bottom;
    Color rim;
    Color badge;
    float rimWidth;
};

// Layers go on from back to front, each over the last: body, shine, icon well, rim, badge disc,
// mark. The shine is the body minus a box centred at 0.75h with half-height 0.45h; that box runs
// from 0.3h past the bottom edge, so only the top 30 percent is lightened. badgeMark is in card
// pixels, not relative to the badge.
engine::PixelImage Card(const CardLook& look, const Shape& badgeMark) {
    const float w = CardArt::kCardWidth;
    const float h = CardArt::kCardHeight;
    ArtBrush brush(CardArt::kCardWidth, CardArt::kCardHeight);
    // The box takes half extents, so subtracting 3 leaves a margin of 3 pixels on every side,
    // where the smooth edge and the rim have room.
    const Shape body = ArtBrush::RoundedBox({w * 0.5f, h * 0.5f}, {w * 0.5f - 3.0f, h * 0.5f - 3.0f}, 22.0f);
    brush.Fill(body, ArtBrush::Vertical(look.top, look.bottom, h));
    // A lighter band across the top third: the card reads as a raised tile.
    brush.Fill(ArtBrush::Subtract(body, ArtBrush::RoundedBox({w * 0.5f, h * 0.75f}, {w, h * 0.45f}, 0.0f)),
               Rgb(1, 1, 1, 0.07f));
    // The icon's well on the left.
    brush.Fill(ArtBrush::Circle({81.0f, h * 0.5f - 8.0f}, 66.0f), Rgb(0, 0, 0, 0.28f));
    brush.Fill(ArtBrush::Outline(body, look.rimWidth), look.rim);
    // The disc's centre is repeated as `badge` in PaintCards, where the marks are built; move both
    // together or the mark slides off its disc. Marks have to stay within the radius of 17.
    brush.Fill(ArtBrush::Circle({w - 30.0f, 30.0f}, 17.0f), look.badge);
    brush.Fill(badgeMark, Rgb(1, 1, 1, 0.95f));
    return brush.Take();
}

// Corners alternate between the outer and inner radius, starting straight up, since y runs down
// and the first angle is -90 degrees. With 5 points there are 10 corners 36 degrees apart: radius
// outer at -90, inner at -54, outer at -18, and so on clockwise.
Shape Star(Vec2 center, float outer, float inner, int points) {
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        const float a = -kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back(center + r * Vec2(std::cos(a), std::sin(a)));
    }
    return ArtBrush::Polygon(corners);
}

// size is the length of one arm from the centre, so the whole mark spans twice that: size 9 runs
// from -9 to 9 both ways.
Shape Plus(Vec2 c, float size, float thickness) {
    return ArtBrush::Union(ArtBrush::Segment(c - Vec2(size, 0), c + Vec2(size, 0), thickness),
                           ArtBrush::Segment(c - Vec2(0, size), c + Vec2(0, size), thickness));
}

// Points right: both arms run back from the tip to the left by size, one going up and one down at
// 45 degrees.
Shape Chevron(Vec2 tip, float size, float thickness) {
    return ArtBrush::Union(ArtBrush::Segment(tip, tip + Vec2(-size, -size), thickness),
                           ArtBrush::Segment(tip, tip + Vec2(-size, size), thickness));
}

void PaintCards(const Offer& offer) {
    const Vec2 badge(CardArt::kCardWidth - 30.0f, 30.0f);
    offer("card-new", [=] {
        return Card({Rgb(0.13f, 0.2f, 0.42f), Rgb(0.06f, 0.08f, 0.2f), Rgb(1.0f, 0.8f, 0.3f),
                     Rgb(0.95f, 0.62f, 0.1f), 5.0f},
                    Star(badge, 12.0f, 5.0f, 5));
    });
    // The mark is an arrow pointing up: its tip is 11 above the badge centre, the head widens to
    // 10 either side at 3 below it, and a shaft 8 wide runs down to 11 below.
    offer("card-improvement", [=] {
        return Card({Rgb(0.08f, 0.34f, 0.36f), Rgb(0.03f, 0.14f, 0.18f), Rgb(0.55f, 0.95f, 0.9f),
                     Rgb(0.1f, 0.7f, 0.6f), 4.0f},
                    ArtBrush::Polygon({badge + Vec2(0, -11), badge + Vec2(10, 3), badge + Vec2(4, 3),
                                       badge + Vec2(4, 11), badge + Vec2(-4, 11), badge + Vec2(-4, 3),
                                       badge + Vec2(-10, 3)}));
    });
    offer("card-evolution", [=] {
        return Card({Rgb(0.45f, 0.12f, 0.5f), Rgb(0.16f, 0.04f, 0.24f), Rgb(1.0f, 0.85f, 0.35f),
                     Rgb(0.9f, 0.25f, 0.7f), 7.0f},
                    Star(badge, 13.0f, 6.0f, 8));
    });
    offer("card-dash", [=] {
        return Card({Rgb(0.12f, 0.36f, 0.16f), Rgb(0.04f, 0.15f, 0.07f), Rgb(0.75f, 1.0f, 0.6f),
                     Rgb(0.2f, 0.7f, 0.25f), 4.0f},
                    Plus(badge, 9.0f, 5.0f));
    });
}

// An icon: a round medallion in the power's colour with its symbol on it.
engine::PixelImage Medallion(const Color& rim, const Color& core, const Color& symbolColor,
                             const Shape& symbol, bool evolved) {
    // All radii are shares of the icon's size, but ring widths and the symbol's glow are in
    // pixels, so a change of kIconSize changes their proportions.
    const float s = CardArt::kIconSize;
    const Vec2 c(s * 0.5f);
    ArtBrush brush(CardArt::kIconSize, CardArt::kIconSize);
    if (evolved) {
        // Painted first so that the disc covers its inner part. The halo starts at 0.4 of the size
        // and fades over 0.1, which brings it to nothing at 0.5, just at the picture's edge.
        brush.Glow(ArtBrush::Circle(c, s * 0.4f), rim, s * 0.1f);
    }
    brush.Fill(ArtBrush::Circle(c, s * 0.42f), ArtBrush::Vertical(core, Rgb(0.02f, 0.02f, 0.06f), s));
    brush.Fill(ArtBrush::Ring(c, s * 0.42f, evolved ? 7.0f : 4.5f), rim);
    // The glow goes under the symbol, so the fill that follows keeps its colour clean on top.
    brush.Glow(symbol, symbolColor, 7.0f);
    brush.Fill(symbol, symbolColor);
    return brush.Take();
}

Shape Bolt(Vec2 at, float scale) {
    // Corners are written as offsets from `at` in an unscaled frame with y down. The bolt is 68
    // high there, so a scale of 1.2 makes it 81.6 pixels.
    const auto p = [&](float x, float y) { return at + scale * Vec2(x, y); };
    return ArtBrush::Polygon({p(6, -34), p(-16, 4), p(-2, 4), p(-8, 34), p(16, -6), p(2, -6), p(10, -34)});
}

Shape Flame(Vec2 at, float scale) {
    const auto p = [&](float x, float y) { return at + scale * Vec2(x, y); };
    // The points go clockwise from the main tip at the top. The last three make a smaller tongue
    // on the left, with the notch at (-8, 4) parting it from the main one.
    return ArtBrush::Polygon({p(0, -34), p(10, -16), p(20, -6), p(22, 10), p(14, 26), p(0, 32), p(-14, 26),
                              p(-22, 10), p(-16, -4), p(-8, 4), p(-6, -14)});
}

Shape Eyes(Vec2 at, float scale) {
    // The corner radius of 8 equals the half height, which rounds the eye's ends fully. The pupil
    // is a hole cut out of the shape, so the medallion beneath shows through it.
    const auto eye = [&](float x) {
        return ArtBrush::Subtract(
            ArtBrush::RoundedBox(at + scale * Vec2(x, -6), scale * Vec2(13, 8), scale * 8.0f),
            ArtBrush::Circle(at + scale * Vec2(x, -6), scale * 4.0f));
    };
    Shape both = ArtBrush::Union(eye(-16), eye(16));
    // The beams start below the eyes at 16 either side of the middle and spread to 22 at the
    // bottom.
    both = ArtBrush::Union(
        both, ArtBrush::Segment(at + scale * Vec2(-16, 4), at + scale * Vec2(-22, 32), scale * 5));
    return ArtBrush::Union(both,
                           ArtBrush::Segment(at + scale * Vec2(16, 4), at + scale * Vec2(22, 32), scale * 5));
}

Shape Snowflake(Vec2 at, float size, float thickness) {
    Shape flake = ArtBrush::Circle(at, thickness);
    // Three bars through the centre, at 0, 60 and 120 degrees, make the six arms.
    for (int i = 0; i < 3; ++i) {
        const float a = kPi * static_cast<float>(i) / 3.0f;
        const Vec2 d(std::cos(a), std::sin(a));
        flake = ArtBrush::Union(flake, ArtBrush::Segment(at - d * size, at + d * size, thickness));
        for (float side : {-1.0f, 1.0f}) {
            // `side` picks the half of the bar and also turns the twigs outward on it. They leave
            // the arm at 0.6 of its length and go 0.25 further along and 0.25 across: with size
            // 34, from 20.4 out to 28.9, still short of the arm's end.
            const Vec2 tip = at + d * size * 0.6f * side;
            const Vec2 n(-d.y, d.x);
            flake = ArtBrush::Union(
                flake, ArtBrush::Segment(tip, tip + (d * side + n) * size * 0.25f, thickness * 0.8f));
            flake = ArtBrush::Union(
                flake, ArtBrush::Segment(tip, tip + (d * side - n) * size * 0.25f, thickness * 0.8f));
        }
    }
    return flake;
}

Shape Fist(Vec2 at, float scale) {
    Shape fist = ArtBrush::RoundedBox(at, scale * Vec2(18, 15), scale * 7.0f);
    for (int k = 0; k < 3; ++k) {
        // x takes the values -11, 0 and 11, so the slots lie at -5.5, 5.5 and 16.5, cut from the
        // top edge at -15 down to -4.
        const float x = (static_cast<float>(k) - 1.0f) * 11.0f;
        fist = ArtBrush::Subtract(fist, ArtBrush::Segment(at + scale * Vec2(x + 5.5f, -15),
                                                          at + scale * Vec2(x + 5.5f, -4), scale * 2.2f));
    }
    // The thumb spans -26 to -14 and the fist begins at -18, so the two overlap by 4 and merge
    // into one outline.
    return ArtBrush::Union(fist,
                           ArtBrush::RoundedBox(at + scale * Vec2(-20, 6), scale * Vec2(6, 8), scale * 4.0f));
}

// Powers name their icons by these strings in powerIcon and powerEvolutionIcon, so a name changed
// here must change wherever content uses it. The evolved flag gives an icon the halo and the
// thicker ring in Medallion.
void PaintIcons(const Offer& offer) {
    const Vec2 c(CardArt::kIconSize * 0.5f);
    struct Icon {
        const char* name;
        Color rim;
        Color core;
        Color symbolColor;
        Shape symbol;
        bool evolved;
    };
    const Shape orbit = ArtBrush::Ring(c, 40.0f, 3.0f);
    const std::vector<Icon> icons = {
        {"icon-electric-bolt", Rgb(0.4f, 0.8f, 1.0f), Rgb(0.1f, 0.25f, 0.45f), Rgb(0.85f, 0.97f, 1.0f),
         Bolt(c, 1.2f), false},
        {"icon-thunder-shock", Rgb(1.0f, 0.9f, 0.4f), Rgb(0.35f, 0.15f, 0.5f), Rgb(1.0f, 0.95f, 0.6f),
         ArtBrush::Union(Bolt(c + Vec2(-14, 0), 1.0f), Bolt(c + Vec2(14, 0), 1.0f)), true},
        {"icon-flame-wave", Rgb(1.0f, 0.55f, 0.15f), Rgb(0.45f, 0.12f, 0.04f), Rgb(1.0f, 0.75f, 0.25f),
         ArtBrush::Union(Flame(c + Vec2(0, -4), 1.05f), ArtBrush::Ring(c + Vec2(0, 26), 30.0f, 3.0f)), false},
        {"icon-infernal-blast", Rgb(1.0f, 0.3f, 0.85f), Rgb(0.35f, 0.04f, 0.3f), Rgb(1.0f, 0.55f, 0.9f),
         ArtBrush::Union(Flame(c, 1.25f), ArtBrush::Ring(c, 44.0f, 4.0f)), true},
        {"laser-eyes", Rgb(1.0f, 0.3f, 0.25f), Rgb(0.4f, 0.06f, 0.06f), Rgb(1.0f, 0.6f, 0.5f), Eyes(c, 1.2f),
         false},
        {"lethal-sight", Rgb(0.8f, 0.4f, 1.0f), Rgb(0.25f, 0.05f, 0.4f), Rgb(0.9f, 0.7f, 1.0f), Eyes(c, 1.3f),
         true},
        {"frost-step", Rgb(0.6f, 0.9f, 1.0f), Rgb(0.1f, 0.3f, 0.5f), Rgb(0.9f, 0.98f, 1.0f),
         Snowflake(c, 34.0f, 5.0f), false},
        {"glacial-surge", Rgb(0.9f, 1.0f, 1.0f), Rgb(0.05f, 0.35f, 0.6f), Rgb(0.85f, 1.0f, 1.0f),
         ArtBrush::Union(Snowflake(c, 38.0f, 6.0f), ArtBrush::Ring(c, 48.0f, 3.0f)), true},
        {"floating-fists", Rgb(0.95f, 0.7f, 0.3f), Rgb(0.35f, 0.2f, 0.08f), Rgb(1.0f, 0.85f, 0.6f),
         ArtBrush::Union(Fist(c, 1.2f), orbit), false},
        {"twin-cyclone", Rgb(1.0f, 0.85f, 0.4f), Rgb(0.3f, 0.3f, 0.35f), Rgb(0.9f, 0.92f, 1.0f),
         ArtBrush::Union(ArtBrush::Union(Fist(c + Vec2(-16, -14), 0.8f), Fist(c + Vec2(16, 16), 0.8f)),
                         orbit),
         true},
        {"icon-additional-dash", Rgb(0.5f, 1.0f, 0.5f), Rgb(0.08f, 0.32f, 0.1f), Rgb(0.85f, 1.0f, 0.8f),
         ArtBrush::Union(Chevron(c + Vec2(6, 0), 22.0f, 9.0f), Chevron(c + Vec2(30, 0), 22.0f, 9.0f)), false},
        {"icon-dash-master", Rgb(1.0f, 0.85f, 0.3f), Rgb(0.15f, 0.35f, 0.1f), Rgb(1.0f, 0.95f, 0.6f),
         ArtBrush::Union(
             ArtBrush::Union(Chevron(c + Vec2(-8, 0), 20.0f, 8.0f), Chevron(c + Vec2(14, 0), 20.0f, 8.0f)),
             Chevron(c + Vec2(36, 0), 20.0f, 8.0f)),
         true},
    };
    // Each painter takes its own copy of the entry, since the vector is gone by the time a sprite
    // is painted.
    for (const Icon& icon : icons) {
        offer(icon.name,
              [icon] { return Medallion(icon.rim, icon.core, icon.symbolColor, icon.symbol, icon.evolved); });
    }
}

engine::PixelImage Diamond(const Color& face, const Color& edge) {
    const float s = CardArt::kDiamondSize;
    const Vec2 c(s * 0.5f);
    ArtBrush brush(CardArt::kDiamondSize, CardArt::kDiamondSize);
    const Shape gem =
        ArtBrush::Polygon({c + Vec2(0, -14), c + Vec2(14, 0), c + Vec2(0, 14), c + Vec2(-14, 0)});
    brush.Fill(gem, ArtBrush::Vertical(face, edge, s));
    // A lighter facet in the upper corner: a diamond half as wide and half as high as the gem, so
    // a quarter of its area. The outline comes last to cover the facet's outer edges.
    brush.Fill(ArtBrush::Polygon({c + Vec2(0, -14), c + Vec2(7, -7), c + Vec2(0, 0), c + Vec2(-7, -7)}),
               Rgb(1, 1, 1, 0.35f));
    brush.Fill(ArtBrush::Outline(gem, 2.0f), Rgb(1, 1, 1, 0.9f));
    return brush.Take();
}

// A pointing hand, its fingertip at `tip`: the index finger up, the others curled into the palm
// and the thumb along its side.
Shape Hand(Vec2 tip) {
    // Everything hangs off the palm, which sits 78 below the fingertip, so moving `tip` moves the
    // whole hand. The parts overlap on purpose, because a gap between them would show up as a line
    // when the union is outlined.
    const Vec2 palm = tip + Vec2(6, 78);
    Shape hand = ArtBrush::RoundedBox(palm, Vec2(30, 30), 14.0f);
    hand = ArtBrush::Union(hand, ArtBrush::Segment(tip + Vec2(0, 8), palm + Vec2(-14, -10), 9.0f));
    for (int k = 0; k < 3; ++k) {
        // The curled fingers sit at -4, 8 and 20 across the palm. Their circles reach 34 above its
        // centre, 4 beyond the palm's top edge, and so show as knuckles.
        const float x = -4.0f + 12.0f * static_cast<float>(k);
        hand = ArtBrush::Union(hand, ArtBrush::Circle(palm + Vec2(x, -26), 8.0f));
    }
    hand = ArtBrush::Union(hand, ArtBrush::Segment(palm + Vec2(-26, 6), palm + Vec2(-40, -14), 8.0f));
    return ArtBrush::Union(hand, ArtBrush::RoundedBox(palm + Vec2(2, 38), Vec2(22, 14), 8.0f));
}

// One picture of the slingshot lesson: where the finger pressed (`start`), where it is now, whether
// it still touches, and the dash it fires on release.
engine::PixelImage HandFrame(bool touching, float pulled, bool released) {
    ArtBrush brush(CardArt::kHandWidth, CardArt::kHandHeight);
    const Vec2 start(CardArt::kHandWidth * 0.5f, 46.0f);
    // The wrist ends 130 below the tip, so a pull of 44 puts the hand's lower end at 46 + 44 + 130
    // = 220; kHandHeight has to allow for the longest pull.
    const Vec2 tip = start + Vec2(0.0f, pulled);
    if (pulled > 0.0f) {
        // The trail's dots are 14 apart and stop short of the fingertip. A pull of 44 puts the tip
        // at 90 and the limit at 84, which gives dots at 46, 60 and 74.
        for (float y = start.y; y < tip.y - 6.0f; y += 14.0f) {
            brush.Fill(ArtBrush::Circle({start.x, y}, 3.0f), Rgb(1, 1, 1, 0.75f));
        }
        brush.Fill(ArtBrush::Ring(start, 12.0f, 3.0f), Rgb(1, 1, 1, 0.6f));
    }
    if (released) {
        brush.Fill(Chevron(start + Vec2(0, -30), 16.0f, 6.0f), Rgb(1.0f, 0.86f, 0.3f));
        brush.Fill(ArtBrush::Segment(start + Vec2(0, -10), start + Vec2(0, -30), 6.0f),
                   Rgb(1.0f, 0.86f, 0.3f));
    }
    if (touching) {
        brush.Glow(ArtBrush::Circle(tip, 10.0f), Rgb(1.0f, 0.86f, 0.3f, 0.8f), 10.0f);
    }
    const Shape hand = Hand(tip);
    // A dark halo under the hand sets it off from whatever lies behind.
    brush.Glow(hand, Rgb(0, 0, 0, 0.35f), 6.0f);
    brush.Fill(hand,
               ArtBrush::Vertical(Rgb(1.0f, 0.9f, 0.8f), Rgb(0.93f, 0.74f, 0.6f), CardArt::kHandHeight));
    brush.Fill(ArtBrush::Outline(hand, 2.5f), Rgb(0.35f, 0.22f, 0.15f, 0.9f));
    return brush.Take();
}

// Equal arguments give equal pictures, as with hand-press and hand-tap, but each name is painted
// and kept separately.
void PaintHands(const Offer& offer) {
    offer("hand-press", [] { return HandFrame(true, 0.0f, false); });
    offer("hand-pull", [] { return HandFrame(true, 44.0f, false); });
    offer("hand-release", [] { return HandFrame(false, 44.0f, true); });
    offer("hand-tap", [] { return HandFrame(true, 0.0f, false); });
    offer("hand-up", [] { return HandFrame(false, 0.0f, false); });
}

// The art is the same in every world, so each picture is painted once in the process and copied
// from then on, whichever world (or thread) asks first.
engine::PixelImage PaintedOnce(const std::string& name, const std::function<engine::PixelImage()>& paint) {
    static std::mutex guard;
    static std::map<std::string, engine::PixelImage> painted;
    // Held while painting too, so a second thread asking for the same sprite waits and then finds
    // it done. The mutex is not recursive: a painter must not call PaintedOnce itself.
    const std::lock_guard<std::mutex> lock(guard);
    // Only the name is the key. A second painter under a name already painted would never run, and
    // its caller would get the first picture.
    auto found = painted.find(name);
    if (found == painted.end()) {
        found = painted.emplace(name, paint()).first;
        // A detail: only a window draws, so a window's run and its headless replay differ here.
        engine::Trace::Detail("cardArtPainted", [&] { return nlohmann::json{{"sprite", name}}; });
    }
    // The copy is made before the lock is released, so the caller's picture is its own and shares
    // nothing with the map.
    return found->second;
}

} // namespace

void CardArt::AddPainters(engine::SpriteLibrary& library) {
    const Offer offer = [&library](const char* name, std::function<engine::PixelImage()> paint) {
        // The painter outlives this call, so it owns its name as a string and takes the paint
        // function over. The library reference is used only during the call.
        library.AddPainter(name, [sprite = std::string(name), paint = std::move(paint)] {
            return PaintedOnce(sprite, paint);
        });
    };
    PaintCards(offer);
    PaintIcons(offer);
    PaintHands(offer);
    offer("diamond-improvement", [] { return Diamond(Rgb(0.5f, 0.9f, 1.0f), Rgb(0.1f, 0.4f, 0.9f)); });
    offer("diamond-dash", [] { return Diamond(Rgb(0.7f, 1.0f, 0.5f), Rgb(0.15f, 0.6f, 0.2f)); });
}

void CardArt::Awake() {
    auto& library = gameObject().world().GetService<engine::SpriteLibrary>();
    // One name answers for the whole set, since AddPainters adds all of it together. With several
    // of these components in a world, the later ones find the library already supplied.
    if (!library.Has("card-new")) {
        AddPainters(library);
    }
}

void CardArt::Describe(engine::TypeBuilder&) {}

} // namespace game
