// GameArt: the six games' palettes, emblems and characters.
//
// Sections: helpers; games; characters and pieces; emblems.

#include "GameArt.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace assetgen {
namespace {

// Draws the art for six small games from signed-distance shapes painted back to front, so later
// fills cover earlier ones. A table gives each game its colours, its skin names and a hat number,
// and that number steers the rest: it picks the headgear, the emblem and, with the variant, the
// hand-held prop. Skin cards build a background, draw a figure on a separate layer, cut it to the
// card and lay it on top. Game pictures treat an emblem the same way on a rounded plate. Sizes are
// mostly fractions of the canvas or head, with y growing downward.
constexpr float kPi = 3.14159265f;
const Color kWhite = Hex("#ffffff");
const Color kShadow = {0.1f, 0.12f, 0.2f, 0.3f};

}  // namespace

// ---- [SECTION] helpers

void Lit(Image& img, const Sdf& shape, Color top, Color bottom, float y0, float y1) {
    // Both gradient ends have x = 0, so the blend is purely vertical. y0 and y1 are canvas
    // coordinates, not fractions of the shape, so a caller that moves a shape has to move them
    // along with it.
    Fill(img, shape, FullBox(img), Paint(LinearGradient(0, y0, top, 0, y1, bottom)));
}

// Builds a five-pointed star from ten corners, 36 degrees apart, alternating between radius r and
// r * inner. Starting at -90 degrees puts the first point straight up when turn is 0; the next
// corners lie at -54 and -18 degrees. `turn` is in radians and `inner` is a fraction: r = 10 with
// inner = 0.5 puts the notches 5 from the centre.
Sdf Star(float cx, float cy, float r, float inner, float turn) {
    std::vector<float> xy;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + turn + static_cast<float>(i) * kPi / 5;
        const float rr = i % 2 == 0 ? r : r * inner;
        xy.push_back(cx + std::cos(a) * rr);
        xy.push_back(cy + std::sin(a) * rr);
    }
    return Polygon(xy);
}

// A four-pointed twinkle: long tips at distance r on the axes, with waist corners at (±w, ±w)
// between them. With r = 5, w is 1.1, so the waist lies about 1.56 from the centre and the arms
// stay thin.
Sdf Sparkle(float cx, float cy, float r) {
    const float w = r * 0.22f;
    return Polygon({cx, cy - r, cx + w, cy - w, cx + r, cy, cx + w, cy + w, cx, cy + r, cx - w, cy + w, cx - r, cy,
                    cx - w, cy - w});
}

// ---- [SECTION] games

const std::vector<GameArt>& Games() {
    // Built on the first call and shared by reference from then on. The order inside an entry
    // matters: a skin's place in its list is the variant that Character and Prop draw, and the
    // closing number selects hat, emblem and prop group. For example storm_captain, place 0 of
    // game 3, is case 15 in Prop, so reordering names or renumbering games means moving those
    // cases too.
    static const std::vector<GameArt> games = {
        {"lantern_isles",
         {"lantern_keeper", "tide_dancer", "coral_scout", "driftwood_sailor", "firefly_kid"},
         Hex("#1d2f6b"),
         Hex("#2a7fa8"),
         Hex("#ffb43a"),
         0},
        {"gearbound_arena",
         {"iron_duchess", "steam_brawler", "cog_mechanic", "bolt_runner", "rust_rookie"},
         Hex("#6b2a20"),
         Hex("#a3562c"),
         Hex("#e8b64a"),
         1},
        {"moss_meteor",
         {"star_druid", "comet_rider", "moss_golem", "spore_sprite", "crater_hopper"},
         Hex("#2b1f5c"),
         Hex("#3f8f3a"),
         Hex("#b6f05a"),
         2},
        {"puddle_pirates",
         {"storm_captain", "rain_gunner", "puddle_parrot", "deck_swabber", "bubble_lookout"},
         Hex("#245e6e"),
         Hex("#2fa6a0"),
         Hex("#f05a4a"),
         3},
        {"astro_bakery",
         {"galaxy_chef", "moon_baker", "orbit_waiter", "crumb_robot", "sugar_pilot"},
         Hex("#4a1f6b"),
         Hex("#e86fb0"),
         Hex("#ffe3f0"),
         4},
        {"frostvale_heroes",
         {"frost_queen", "snow_archer", "ice_knight", "yeti_cub", "sled_courier"},
         Hex("#3f7fc8"),
         Hex("#cfeeff"),
         Hex("#7fe8ff"),
         5},
    };
    return games;
}

// ---- [SECTION] characters and pieces

namespace {

// A diamond with its corners up, down and to the sides.
Sdf Regular4(float cx, float cy, float r) { return Polygon({cx, cy - r, cx + r * 0.7f, cy, cx, cy + r, cx - r * 0.7f, cy}); }

// What sets one skin apart from the others of its game, held beside the head or worn: `r` is
// the head's radius, (cx, cy) its centre. Index is game * 5 + the skin's place in its game.
void Prop(Image& img, float cx, float cy, float r, int index) {
    const Box box = FullBox(img);
    // Character passes 1.2 times the radius it drew the head with, so in head radii the hand sits
    // 1.5 to the right and 1.08 below the centre, just under chin level. Props that are held hang
    // from (hx, hy); worn ones and things floating round the head use (cx, cy).
    const float hx = cx + r * 1.25f, hy = cy + r * 0.9f;  // the right hand, by the shoulder
    const Color wood = Hex("#8a5a2a"), dark = Hex("#2a2233");
    // The index is hat * 5 + variant, so hat 3 with variant 2 gives 17. The variant must stay
    // within 0 to 4: a 5 would land on the first prop of the next game. An index outside the cases
    // draws nothing.
    switch (index) {
        case 0:  // Lantern Keeper: a glowing hand lantern
            // The halo goes down first so the handle and glass stay crisp above it. Its gradient
            // reaches zero alpha at the circle's own radius, which keeps the glow from ending in a
            // visible edge.
            Fill(img, Circle(hx, hy - r * 0.3f, r * 0.7f), box,
                 Paint(RadialGradient(hx, hy - r * 0.3f, r * 0.7f, WithAlpha(Hex("#fff3a0"), 0.9f),
                                      WithAlpha(Hex("#ffb43a"), 0))));
            Fill(img, Capsule(hx, hy - r * 0.95f, hx, hy - r * 0.6f, r * 0.05f), box, dark);
            Lit(img, RoundRect(hx - r * 0.26f, hy - r * 0.62f, hx + r * 0.26f, hy + r * 0.05f, r * 0.12f),
                Hex("#fff6b8"), Hex("#ffb43a"), hy - r * 0.62f, hy);
            Fill(img, RoundRect(hx - r * 0.3f, hy - r * 0.02f, hx + r * 0.3f, hy + r * 0.1f, 2), box, dark);
            break;
        case 1:  // Tide Dancer: a curling wave
            // The bite's centre is 0.25r away from the wave's and its radius is 0.32r. Together
            // that is 0.57r, just past the 0.55r rim, so the ring opens slightly at the upper
            // right and reads as a curl.
            Fill(img, Subtract(Circle(hx, hy - r * 0.3f, r * 0.55f), Circle(hx + r * 0.2f, hy - r * 0.45f, r * 0.32f)),
                 box, Hex("#5fd6f0"));
            Outline(img, Circle(hx, hy - r * 0.3f, r * 0.55f), box, 2, WithAlpha(kWhite, 0.8f));
            break;
        case 2:  // Coral Scout: a branch of pink coral
            // The branches fan out from one root at the hand. The second loop repeats the same
            // offsets to cap the ends with wider, paler tips, so a changed branch needs the same
            // change in both lists.
            for (const auto& [dx, dy] : {std::pair{-0.3f, -0.9f}, std::pair{0.0f, -1.2f}, std::pair{0.32f, -0.85f}})
                Fill(img, Capsule(hx, hy, hx + dx * r, hy + dy * r, r * 0.1f), box, Hex("#ff7a9a"));
            for (const auto& [dx, dy] : {std::pair{-0.3f, -0.9f}, std::pair{0.0f, -1.2f}, std::pair{0.32f, -0.85f}})
                Fill(img, Circle(hx + dx * r, hy + dy * r, r * 0.13f), box, Hex("#ffa0b8"));
            break;
        case 3:  // Driftwood Sailor: an oar over the shoulder and a beard
            Fill(img, Capsule(hx - r * 0.2f, hy + r * 0.4f, hx + r * 0.5f, hy - r * 1.6f, r * 0.08f), box, wood);
            Fill(img, Ellipse(hx + r * 0.52f, hy - r * 1.6f, r * 0.16f, r * 0.36f), box, Shade(wood, 1.2f));
            // The beard is a disc cut flat along its top. Prop runs after the face is drawn, so
            // the beard hides the smile from Character, and the dark ellipse that follows puts a
            // mouth back on top of it.
            Fill(img, Intersect(Circle(cx, cy + r * 0.25f, r * 0.85f), RoundRect(cx - r, cy + r * 0.28f, cx + r, cy + r * 1.2f, 0)),
                 box, Hex("#7a4a2a"));
            Fill(img, Ellipse(cx, cy + r * 0.42f, r * 0.2f, r * 0.08f), box, dark);
            break;
        case 4:  // Firefly Kid: fireflies round the head
            // These offsets are in units of r from the head's centre, not from the hand, so the
            // lights surround the head. Each is a fading glow with a small solid core over it.
            for (const auto& [dx, dy] :
                 {std::pair{-1.3f, -0.6f}, std::pair{1.35f, -0.2f}, std::pair{-1.1f, 0.5f}, std::pair{1.1f, 0.7f}}) {
                Fill(img, Circle(cx + dx * r, cy + dy * r, r * 0.24f), box,
                     Paint(RadialGradient(cx + dx * r, cy + dy * r, r * 0.24f, WithAlpha(Hex("#f4ff8a"), 1),
                                          WithAlpha(Hex("#b6f05a"), 0))));
                Fill(img, Circle(cx + dx * r, cy + dy * r, r * 0.08f), box, Hex("#fbffd0"));
            }
            break;
        case 5:  // Iron Duchess: a high collar with a ruby brooch
            // Multiplying x offsets by side, -1 then 1, mirrors one set of corners about the
            // head's centre line. The other paired parts here are mirrored in the same way.
            for (int side : {-1, 1})
                Fill(img, Polygon({cx + side * r * 0.3f, cy + r * 1.05f, cx + side * r * 1.2f, cy + r * 0.5f,
                                   cx + side * r * 1.0f, cy + r * 1.35f}),
                     box, Hex("#6a2a8a"));
            Fill(img, Regular4(cx, cy + r * 1.28f, r * 0.2f), box, Hex("#ff3a5a"));
            Outline(img, Regular4(cx, cy + r * 1.28f, r * 0.2f), box, 2, Hex("#f2c45a"));
            break;
        case 6:  // Steam Brawler: a raised red boxing glove
            Lit(img, Circle(hx, hy - r * 0.4f, r * 0.42f), Hex("#ff6a5a"), Hex("#c0281e"), hy - r * 0.8f, hy);
            Fill(img, RoundRect(hx - r * 0.3f, hy - r * 0.05f, hx + r * 0.3f, hy + r * 0.2f, 3), box, kWhite);
            Fill(img, Circle(hx - r * 0.3f, hy - r * 0.5f, r * 0.16f), box, Hex("#e0483a"));
            break;
        case 7:  // Cog Mechanic: a wrench
            Fill(img, Capsule(hx - r * 0.3f, hy + r * 0.3f, hx + r * 0.3f, hy - r * 0.9f, r * 0.1f), box, Hex("#a8adb8"));
            // The jaw is a disc with a slot cut from above. The slot ends at hy - 0.98r, just
            // below the disc's centre at hy - 1.0r, which leaves two prongs. The outline traces
            // the full disc, so its line also runs across the opening.
            Fill(img, Subtract(Circle(hx + r * 0.34f, hy - r * 1.0f, r * 0.26f),
                               RoundRect(hx + r * 0.26f, hy - r * 1.4f, hx + r * 0.46f, hy - r * 0.98f, 2)),
                 box, Hex("#a8adb8"));
            Outline(img, Circle(hx + r * 0.34f, hy - r * 1.0f, r * 0.26f), box, 1.5f, Hex("#5a5f6a"));
            break;
        case 8:  // Bolt Runner: a lightning bolt
            Fill(img,
                 Polygon({hx + r * 0.15f, hy - r * 1.5f, hx - r * 0.4f, hy - r * 0.3f, hx, hy - r * 0.35f, hx - r * 0.2f,
                          hy + r * 0.5f, hx + r * 0.45f, hy - r * 0.7f, hx + r * 0.05f, hy - r * 0.65f}),
                 box, Hex("#fff36a"));
            // Repeats the corner list of the fill above; the two must stay equal or the border
            // drifts off the bolt.
            Outline(img,
                    Polygon({hx + r * 0.15f, hy - r * 1.5f, hx - r * 0.4f, hy - r * 0.3f, hx, hy - r * 0.35f,
                             hx - r * 0.2f, hy + r * 0.5f, hx + r * 0.45f, hy - r * 0.7f, hx + r * 0.05f,
                             hy - r * 0.65f}),
                    box, 1.5f, Hex("#c08a12"));
            break;
        case 9:  // Rust Rookie: big goggles pushed up on the helmet
            // The strap goes first, then rim and lens for each eye. In head radii the goggles are
            // centred 0.62 above the middle, which puts them on the brass helmet that Character
            // has already drawn, clear of the eyes.
            Fill(img, RoundRect(cx - r * 1.05f, cy - r * 0.62f, cx + r * 1.05f, cy - r * 0.42f, 2), box, Hex("#5a3a22"));
            for (int side : {-1, 1}) {
                Fill(img, Circle(cx + side * r * 0.42f, cy - r * 0.52f, r * 0.3f), box, Hex("#b8662a"));
                Fill(img, Circle(cx + side * r * 0.42f, cy - r * 0.52f, r * 0.2f), box, Hex("#7fe0ff"));
            }
            break;
        case 10:  // Star Druid: a staff topped with a star
            Fill(img, Capsule(hx, hy + r * 0.6f, hx + r * 0.1f, hy - r * 1.4f, r * 0.07f), box, wood);
            Fill(img, Star(hx + r * 0.1f, hy - r * 1.5f, r * 0.36f), box, Hex("#fff36a"));
            break;
        case 11:  // Comet Rider: a comet streaking behind
            // Only x varies in this gradient, so its y values are 0. The tail is clear at cx -
            // 1.5r and nearly opaque by cx - 0.6r, whatever its slope.
            Fill(img, Capsule(cx - r * 1.5f, cy - r * 1.2f, cx - r * 0.6f, cy - r * 0.5f, r * 0.14f), box,
                 Paint(LinearGradient(cx - r * 1.5f, 0, WithAlpha(kWhite, 0), cx - r * 0.6f, 0,
                                      WithAlpha(Hex("#ffb0f0"), 0.95f))));
            Fill(img, Circle(hx - r * 0.1f, cy - r * 0.9f, r * 0.2f), box, Hex("#ffd0f5"));
            Fill(img, Capsule(hx - r * 0.1f, cy - r * 0.9f, hx + r * 0.5f, cy - r * 1.3f, r * 0.08f), box,
                 WithAlpha(Hex("#ffb0f0"), 0.8f));
            break;
        case 12:  // Moss Golem: boulder shoulders
            // The gradient spans 0.8r to 1.7r below the centre, close to the boulders' real extent
            // of 0.83r to 1.67r, so both shade from light top to dark foot.
            for (int side : {-1, 1})
                Lit(img, Circle(cx + side * r * 1.2f, cy + r * 1.25f, r * 0.42f), Hex("#9aa0a8"), Hex("#5a5f68"),
                    cy + r * 0.8f, cy + r * 1.7f);
            break;
        case 13:  // Spore Sprite: a little mushroom and drifting spores
            Fill(img, RoundRect(hx - r * 0.1f, hy - r * 0.5f, hx + r * 0.1f, hy + r * 0.2f, 2), box, Hex("#fff4e0"));
            // The clipping box ends exactly at the circle's centre line, which turns the disc into
            // a dome with a flat underside. Its other sides lie beyond the circle and cut nothing.
            // The umbrella in case 16 is made the same way.
            Fill(img, Intersect(Circle(hx, hy - r * 0.45f, r * 0.4f), RoundRect(hx - r, hy - r * 1.2f, hx + r, hy - r * 0.45f, 0)),
                 box, Hex("#ff5a6a"));
            for (const auto& [dx, dy] : {std::pair{-0.2f, -1.0f}, std::pair{0.15f, -0.8f}})
                Fill(img, Circle(hx + dx * r, hy + dy * r, r * 0.07f), box, kWhite);
            // The cap's spots are placed from the hand, but these spores are placed from the
            // head's centre, so they drift on both sides of the face.
            for (const auto& [dx, dy] : {std::pair{-1.3f, -0.8f}, std::pair{-1.2f, 0.2f}, std::pair{1.3f, -1.0f}})
                Fill(img, Circle(cx + dx * r, cy + dy * r, r * 0.09f), box, WithAlpha(Hex("#e8ffa0"), 0.9f));
            break;
        case 14:  // Crater Hopper: a glass space helmet
            // Drawn over the finished head and headgear, so the alpha has to stay low: at 0.22 the
            // face still shows through the glass.
            Fill(img, Circle(cx, cy - r * 0.1f, r * 1.38f), box, WithAlpha(Hex("#bfefff"), 0.22f));
            Outline(img, Circle(cx, cy - r * 0.1f, r * 1.38f), box, r * 0.08f, WithAlpha(Hex("#e8fbff"), 0.85f));
            Fill(img, Ellipse(cx - r * 0.7f, cy - r * 0.8f, r * 0.2f, r * 0.1f), box, WithAlpha(kWhite, 0.8f), 1);
            break;
        case 15:  // Storm Captain: an eye patch and a thundercloud
            Fill(img, Capsule(cx - r * 0.9f, cy - r * 0.3f, cx + r * 0.9f, cy - r * 0.05f, r * 0.04f), box, dark);
            // Covers the eye on the right of the picture. In Character's head radii the patch
            // spans 0.22 to 0.70 sideways, while that eye spans 0.26 to 0.50. Moving or enlarging
            // the eyes means checking this patch.
            Fill(img, Ellipse(cx + r * 0.38f, cy + r * 0.05f, r * 0.2f, r * 0.2f), box, dark);
            // Each triple is x offset, y offset and radius, all in units of r. The three discs
            // overlap into one cloud, and the bolt is drawn after them so it comes out in front.
            for (const auto& [dx, dy, rr] : {std::array<float, 3>{-1.5f, -1.1f, 0.3f}, std::array<float, 3>{-1.15f, -1.25f, 0.36f},
                                             std::array<float, 3>{-0.8f, -1.1f, 0.28f}})
                Fill(img, Circle(cx + dx * r, cy + dy * r, rr * r), box, Hex("#5a6478"));
            Fill(img, Polygon({cx - r * 1.1f, cy - r * 0.85f, cx - r * 1.3f, cy - r * 0.4f, cx - r * 1.15f, cy - r * 0.42f,
                               cx - r * 1.25f, cy - r * 0.05f, cx - r * 0.95f, cy - r * 0.55f, cx - r * 1.1f, cy - r * 0.53f}),
                 box, Hex("#fff36a"));
            break;
        case 16:  // Rain Gunner: a yellow umbrella
            Fill(img, Capsule(hx, hy + r * 0.4f, hx, hy - r * 1.0f, r * 0.05f), box, dark);
            Fill(img, Intersect(Circle(hx, hy - r * 0.95f, r * 0.7f), RoundRect(hx - r, hy - r * 2, hx + r, hy - r * 0.95f, 0)),
                 box, Hex("#ffd23a"));
            Outline(img, Intersect(Circle(hx, hy - r * 0.95f, r * 0.7f), RoundRect(hx - r, hy - r * 2, hx + r, hy - r * 0.95f, 0)),
                    box, 1.5f, Hex("#c08a12"));
            break;
        case 17:  // Puddle Parrot: a feather crest
            // The feathers land over the peak of the pirate hat, because props are painted after
            // headgear. Drawn before the hat, they would be partly hidden.
            for (float dx : {-0.2f, 0.0f, 0.2f})
                Fill(img, Ellipse(cx + dx * r, cy - r * 1.35f, r * 0.1f, r * 0.3f), box, Hex("#ff5a4a"));
            break;
        case 18:  // Deck Swabber: a mop
            Fill(img, Capsule(hx - r * 0.1f, hy - r * 1.3f, hx + r * 0.1f, hy + r * 0.3f, r * 0.07f), box, wood);
            // All strands start at the handle's lower end, (hx + 0.1r, hy + 0.3r), and only their
            // far ends spread, which gives the fan.
            for (float dx : {-0.24f, -0.12f, 0.0f, 0.12f, 0.24f})
                Fill(img, Capsule(hx + r * 0.1f, hy + r * 0.3f, hx + r * (0.1f + dx), hy + r * 0.85f, r * 0.06f), box,
                     Hex("#e8e0c8"));
            break;
        case 19:  // Bubble Lookout: a spyglass to the eye, and bubbles
            // The tube's near end lies on the eye at the right of the picture: 0.4r here is 0.48
            // head radii, inside that eye's outer edge at 0.50.
            Lit(img, Capsule(cx + r * 0.4f, cy, cx + r * 1.6f, cy - r * 0.3f, r * 0.16f), Hex("#ffe08a"), Hex("#c08a22"),
                cy - r * 0.5f, cy + r * 0.2f);
            for (const auto& [dx, dy, rr] : {std::array<float, 3>{-1.3f, -0.9f, 0.2f}, std::array<float, 3>{-1.1f, -0.3f, 0.13f},
                                             std::array<float, 3>{1.2f, -1.1f, 0.16f}})
                Outline(img, Circle(cx + dx * r, cy + dy * r, rr * r), box, 1.5f, WithAlpha(kWhite, 0.9f));
            break;
        case 20:  // Galaxy Chef: a whisk
            Fill(img, Capsule(hx, hy + r * 0.4f, hx, hy - r * 0.3f, r * 0.07f), box, Hex("#a8adb8"));
            // Two ellipses of equal height but different width suggest the wires of a cage. Their
            // bottom, hy - 0.75r + 0.45r, is hy - 0.3r, where the handle ends.
            Outline(img, Ellipse(hx, hy - r * 0.75f, r * 0.22f, r * 0.45f), box, 2, Hex("#d8dee8"));
            Outline(img, Ellipse(hx, hy - r * 0.75f, r * 0.08f, r * 0.45f), box, 2, Hex("#d8dee8"));
            break;
        case 21:  // Moon Baker: a crescent-moon cookie
            // The cutting circle is shifted up and to the right and reaches well past the rim, so
            // what remains is a crescent, thickest at the lower left. The chocolate chip is placed
            // on that thick part.
            Fill(img, Subtract(Circle(hx, hy - r * 0.5f, r * 0.45f), Circle(hx + r * 0.22f, hy - r * 0.62f, r * 0.36f)),
                 box, Hex("#e8b060"));
            Fill(img, Circle(hx - r * 0.25f, hy - r * 0.4f, r * 0.05f), box, Hex("#6a3a1a"));
            break;
        case 22:  // Orbit Waiter: a tray with a small planet
            Fill(img, Capsule(hx - r * 0.5f, hy - r * 0.5f, hx + r * 0.5f, hy - r * 0.5f, r * 0.06f), box, Hex("#d8dee8"));
            // The planet's underside is at hy - 0.57r and the tray's upper edge at hy - 0.56r, so
            // it appears to rest on the tray. The ring comes last and crosses in front of it.
            Lit(img, Circle(hx, hy - r * 0.85f, r * 0.28f), Hex("#9fd8ff"), Hex("#4a7ae0"), hy - r * 1.1f, hy - r * 0.6f);
            Outline(img, Ellipse(hx, hy - r * 0.85f, r * 0.45f, r * 0.1f), box, 1.5f, Hex("#ffd23a"));
            break;
        case 23:  // Crumb Robot: crumbs on its plate
            for (const auto& [dx, dy] : {std::pair{-1.2f, 0.8f}, std::pair{1.2f, 0.6f}, std::pair{1.0f, 1.0f}})
                Fill(img, Circle(cx + dx * r, cy + dy * r, r * 0.09f), box, Hex("#e8b060"));
            break;
        case 24:  // Sugar Pilot: a little rocket
            Lit(img, Ellipse(hx, hy - r * 0.7f, r * 0.2f, r * 0.5f), kWhite, Hex("#c8ccd8"), hy - r * 1.2f, hy - r * 0.2f);
            Fill(img, Circle(hx, hy - r * 0.8f, r * 0.09f), box, Hex("#4a7ae0"));
            Fill(img, Polygon({hx - r * 0.12f, hy - r * 0.25f, hx + r * 0.12f, hy - r * 0.25f, hx, hy + r * 0.15f}), box,
                 Hex("#ff8a3a"));
            break;
        case 25:  // Frost Queen: an ice sceptre
            Fill(img, Capsule(hx, hy + r * 0.5f, hx, hy - r * 1.1f, r * 0.06f), box, Hex("#e8f8ff"));
            // The gem reaches down to hy - 1.02r and the shaft ends at hy - 1.1r, so the gem hides
            // the joint.
            Fill(img, Regular4(hx, hy - r * 1.3f, r * 0.28f), box, Hex("#7fe8ff"));
            Outline(img, Regular4(hx, hy - r * 1.3f, r * 0.28f), box, 1.5f, Hex("#3a8ac8"));
            break;
        case 26:  // Snow Archer: a bow
            // Outlining the clipped disc draws the curved limb and also the straight cut at hx -
            // 0.1r. That cut is 0.4r from the circle's centre, so it runs from about hy - 1.21r to
            // hy + 0.41r, and the white string is laid along it with nearly the same ends.
            Outline(img, Intersect(Circle(hx - r * 0.5f, hy - r * 0.4f, r * 0.9f), RoundRect(hx - r * 0.1f, hy - r * 2, hx + r, hy + r, 0)),
                    box, r * 0.1f, wood);
            Fill(img, Capsule(hx - r * 0.1f, hy - r * 1.2f, hx - r * 0.1f, hy + r * 0.4f, 0.8f), box, kWhite);
            break;
        case 27:  // Ice Knight: an ice sword
            Fill(img, Polygon({hx - r * 0.12f, hy - r * 0.1f, hx - r * 0.12f, hy - r * 1.3f, hx, hy - r * 1.6f,
                               hx + r * 0.12f, hy - r * 1.3f, hx + r * 0.12f, hy - r * 0.1f}),
                 box, Paint(LinearGradient(0, hy - r * 1.6f, kWhite, 0, hy, Hex("#7fe8ff"))));
            Fill(img, Capsule(hx - r * 0.35f, hy - r * 0.08f, hx + r * 0.35f, hy - r * 0.08f, r * 0.07f), box, Hex("#3a8ac8"));
            Fill(img, Capsule(hx, hy, hx, hy + r * 0.35f, r * 0.07f), box, Hex("#3a5a8a"));
            break;
        case 28:  // Yeti Cub: little horns
            for (int side : {-1, 1})
                Fill(img, Polygon({cx + side * r * 0.6f, cy - r * 0.95f, cx + side * r * 1.1f, cy - r * 1.5f,
                                   cx + side * r * 0.9f, cy - r * 0.75f}),
                     box, Hex("#c8b89a"));
            break;
        case 29:  // Sled Courier: a parcel with a red ribbon
            Lit(img, RoundRect(hx - r * 0.38f, hy - r * 0.9f, hx + r * 0.38f, hy - r * 0.2f, 3), Hex("#d8a868"),
                Hex("#a8783a"), hy - r * 0.9f, hy - r * 0.2f);
            // The two ribbon bands keep to the parcel's own limits, full height for one and full
            // width for the other, so they cross without hanging over its edges.
            Fill(img, RoundRect(hx - r * 0.06f, hy - r * 0.9f, hx + r * 0.06f, hy - r * 0.2f, 1), box, Hex("#e0303a"));
            Fill(img, RoundRect(hx - r * 0.38f, hy - r * 0.6f, hx + r * 0.38f, hy - r * 0.5f, 1), box, Hex("#e0303a"));
            break;
        default:
            break;
    }
}

}  // namespace

void Character(Image& img, float cx, float chinY, float s, const GameArt& game, int variant) {
    // Both tables hold five entries because their indexes are taken modulo 5; a table of another
    // length needs a matching modulus.
    static const Color skins[] = {Hex("#ffd2b0"), Hex("#e8a878"), Hex("#b97a52"), Hex("#ffe0c8"), Hex("#8f5a3a")};
    static const Color hairs[] = {Hex("#4a2a1a"), Hex("#f0c040"), Hex("#e05a3a"), Hex("#2a2a3a"), Hex("#f5f5f5")};
    // Hat 2 with variant 2 is moss_golem, which gets green skin in place of a table tone. The neck
    // and face take their shades from this value, so they stay matched.
    const Color skin = game.hat == 2 && variant == 2 ? Hex("#6fae4a") : skins[variant % 5];
    // Adding the hat number shifts the hair list from game to game: variant 0 takes entry 0 in
    // game 0 but entry 1 in game 1, and variant 4 of game 1 wraps back to entry 0.
    const Color hair = hairs[(variant + game.hat) % 5];
    // The blend weight cycles through 0, 0.25 and 0.5, so variants 0 and 3 of a game wear the same
    // colour, as do 1 and 4.
    const Color outfit = Mix(game.accent, game.sky, 0.25f * static_cast<float>(variant % 3));
    // The figure hangs from its chin: with s = 200 and chinY = 150 the head has radius 50 and its
    // centre at y = 100. From here on the parts are painted from back to front: body, head, face,
    // headgear, prop.
    const float r = s * 0.25f, cy = chinY - r;
    // Shoulders.
    Lit(img, RoundRect(cx - s * 0.42f, chinY - s * 0.02f, cx + s * 0.42f, chinY + s * 0.5f, s * 0.2f),
        Shade(outfit, 1.1f), Shade(outfit, 0.8f), chinY, chinY + s * 0.4f);
    // Starts 2 pixels above the chin so that the head, painted later, overlaps it and no gap opens
    // between them.
    Fill(img, Polygon({cx - s * 0.1f, chinY - 2, cx + s * 0.1f, chinY - 2, cx, chinY + s * 0.14f}), FullBox(img),
         Shade(skin, 0.92f));
    // Hair behind, head, face. A few skins are no people: the robot, the parrot and the yeti
    // get their own heads.
    const bool robot = game.hat == 4 && variant == 3, parrot = game.hat == 3 && variant == 2,
               yeti = game.hat == 5 && variant == 3;
    if (robot) {
        Lit(img, RoundRect(cx - r * 1.05f, cy - r * 0.95f, cx + r * 1.05f, cy + r * 0.9f, r * 0.3f), Hex("#d8dee8"),
            Hex("#8a96a8"), cy - r, cy + r);
        Fill(img, Capsule(cx, cy - r * 0.95f, cx, cy - r * 1.35f, r * 0.06f), FullBox(img), Hex("#8a96a8"));
        Fill(img, Circle(cx, cy - r * 1.4f, r * 0.14f), FullBox(img), Hex("#ff5a6a"));
        // The dark visor spans cy - 0.3r to cy + 0.25r, which holds the eyes drawn further down.
        // That is why the robot's ink is a bright cyan, while its mouth, below the visor on pale
        // metal, is dark.
        Fill(img, RoundRect(cx - r * 0.75f, cy - r * 0.3f, cx + r * 0.75f, cy + r * 0.25f, r * 0.2f), FullBox(img),
             Hex("#2a3a5a"));
    } else if (yeti) {
        Fill(img, Circle(cx, cy - r * 0.05f, r * 1.18f), FullBox(img), Hex("#f4fbff"));
        // Ten tufts, 36 degrees apart, in the colour of the disc under them. They reach 1.32r from
        // the centre against the disc's 1.18r, so only bumps show round the edge, like fur.
        for (int i = 0; i < 10; ++i) {
            const float a = static_cast<float>(i) * kPi / 5;
            Fill(img, Circle(cx + std::cos(a) * r * 1.1f, cy - r * 0.05f + std::sin(a) * r * 1.1f, r * 0.22f),
                 FullBox(img), Hex("#f4fbff"));
        }
        Lit(img, Ellipse(cx, cy + r * 0.12f, r * 0.78f, r * 0.7f), Hex("#a8d8f8"), Hex("#7ab8e8"), cy - r * 0.6f,
            cy + r * 0.8f);
    } else {
        // The back hair is a slightly larger disc, raised by 0.1r. The head drawn over it leaves a
        // rim showing that is widest at the crown and gone at the chin.
        Fill(img, Circle(cx, cy - r * 0.1f, r * 1.08f), FullBox(img), parrot ? Hex("#3fc24a") : hair);
        Lit(img, Circle(cx, cy, r), parrot ? Hex("#6fe06a") : Shade(skin, 1.06f),
            parrot ? Hex("#3fa83a") : Shade(skin, 0.92f), cy - r, cy + r);
        // The fringe is the same hair disc cut off at cy - 0.35r and painted over the forehead, so
        // its outer edge matches the hair behind. The parrot has no hair and skips it.
        if (!parrot)
            Fill(img,
                 Intersect(Circle(cx, cy - r * 0.1f, r * 1.08f),
                           RoundRect(cx - r * 1.2f, cy - r * 1.3f, cx + r * 1.2f, cy - r * 0.35f, 0)),
                 FullBox(img), hair);
    }
    const Color ink = robot ? Hex("#7ff0ff") : Hex("#2a2233");
    // Eyes and cheeks are mirrored by side, but the highlight's extra 0.04r is not: it leans to
    // the right in both eyes, as if lit from one direction.
    for (int side : {-1, 1}) {
        Fill(img, Ellipse(cx + side * r * 0.38f, cy + r * 0.05f, r * 0.12f, r * 0.16f), FullBox(img), ink);
        Fill(img, Circle(cx + side * r * 0.38f + r * 0.04f, cy - r * 0.02f, r * 0.045f), FullBox(img), kWhite);
        Fill(img, Ellipse(cx + side * r * 0.62f, cy + r * 0.35f, r * 0.13f, r * 0.08f), FullBox(img),
             WithAlpha(Hex("#ff7a8a"), 0.5f), 1.5f);
    }
    if (parrot) {
        Fill(img, Polygon({cx - r * 0.22f, cy + r * 0.2f, cx + r * 0.22f, cy + r * 0.2f, cx, cy + r * 0.75f}),
             FullBox(img), Hex("#ffb02a"));
    } else {
        // The smile is what remains of an ellipse after a wider, flatter and higher one is taken
        // away. It is 0.12r thick in the middle, from cy + 0.46r to cy + 0.58r, and tapers towards
        // the corners.
        Fill(img,
             Subtract(Ellipse(cx, cy + r * 0.42f, r * 0.26f, r * 0.16f),
                      Ellipse(cx, cy + r * 0.34f, r * 0.3f, r * 0.12f)),
             FullBox(img), robot ? Hex("#2a3a5a") : ink);
    }
    // Headgear of the game.
    const float top = cy - r;
    // Headgear is placed mostly from `top`, the crown of the head, and painted over the hair. A
    // hat number outside 0 to 4 falls through to the ice crown.
    switch (game.hat) {
        case 0:  // a hood with a small lantern charm
            // The hole is smaller and set lower than the outer disc, so the hood is 0.44r thick
            // above the forehead but only 0.1r under the chin.
            Fill(img, Subtract(Circle(cx, cy - r * 0.05f, r * 1.22f), Circle(cx, cy + r * 0.12f, r * 0.95f)),
                 FullBox(img), Shade(game.ground, 1.1f));
            Fill(img, RoundRect(cx + r * 0.9f, top + r * 0.2f, cx + r * 1.25f, top + r * 0.7f, 4), FullBox(img),
                 game.accent);
            break;
        case 1:  // a brass helmet with a cog crest
            // The box cuts the dome at cy - 0.3r, above the eyes, whose upper edge is at cy -
            // 0.11r.
            Lit(img,
                Intersect(Circle(cx, cy - r * 0.15f, r * 1.1f),
                          RoundRect(cx - r * 1.2f, top - r * 0.3f, cx + r * 1.2f, cy - r * 0.3f, 0)),
                Hex("#f2c45a"), Hex("#b07a22"), top - r * 0.2f, cy - r * 0.3f);
            // Eight teeth sit on a ring of 0.32r. The disc of 0.3r painted next hides their inner
            // halves, so only rounded stubs stick out.
            for (int i = 0; i < 8; ++i) {
                const float a = static_cast<float>(i) * kPi / 4;
                Fill(img, Circle(cx + std::cos(a) * r * 0.32f, top - r * 0.28f + std::sin(a) * r * 0.32f, r * 0.1f),
                     FullBox(img), Hex("#8a8f9a"));
            }
            Fill(img, Circle(cx, top - r * 0.28f, r * 0.3f), FullBox(img), Hex("#a8adb8"));
            Fill(img, Circle(cx, top - r * 0.28f, r * 0.12f), FullBox(img), Hex("#5a5f6a"));
            break;
        case 2:  // a leaf crown with a falling star
            // For a negative i the remainder keeps its sign, so the leaves do not simply
            // alternate: -2, 0 and 2 get shade 1.0, while -1 gets 0.9 and 1 gets 1.1.
            for (int i = -2; i <= 2; ++i)
                Fill(img, Ellipse(cx + static_cast<float>(i) * r * 0.4f, top + r * 0.05f, r * 0.2f, r * 0.34f),
                     FullBox(img), Shade(game.ground, 1.0f + 0.1f * static_cast<float>(i % 2)));
            Fill(img, Star(cx + r * 0.9f, top - r * 0.35f, r * 0.28f), FullBox(img), game.accent);
            break;
        case 3:  // a tricorn pirate hat
            Fill(img,
                 Polygon({cx - r * 1.35f, top + r * 0.25f, cx, top - r * 0.75f, cx + r * 1.35f, top + r * 0.25f, cx,
                          top + r * 0.05f}),
                 FullBox(img), Hex("#2a2a3a"));
            Fill(img, RoundRect(cx - r * 1.1f, top + r * 0.05f, cx + r * 1.1f, top + r * 0.28f, 4), FullBox(img),
                 game.accent);
            Fill(img, Circle(cx, top - r * 0.25f, r * 0.16f), FullBox(img), kWhite);
            break;
        case 4:  // a chef's hat with a tiny planet
            // The three puffs come first, and the band then covers their lower parts to join them
            // into one hat.
            for (float dx : {-0.45f, 0.0f, 0.45f})
                Fill(img, Circle(cx + dx * r, top - r * 0.35f, r * 0.42f), FullBox(img), kWhite);
            Fill(img, RoundRect(cx - r * 0.8f, top - r * 0.3f, cx + r * 0.8f, top + r * 0.2f, 6), FullBox(img), kWhite);
            Outline(img, Ellipse(cx, top - r * 0.1f, r * 0.85f, r * 0.14f), FullBox(img), 2, Hex("#e0c8e8"));
            Fill(img, Circle(cx + r * 1.0f, top - r * 0.7f, r * 0.16f), FullBox(img), game.ground);
            break;
        default:  // an ice crown
            Fill(img,
                 Polygon({cx - r * 0.8f, top + r * 0.2f, cx - r * 0.6f, top - r * 0.5f, cx - r * 0.3f, top, cx,
                          top - r * 0.75f, cx + r * 0.3f, top, cx + r * 0.6f, top - r * 0.5f, cx + r * 0.8f,
                          top + r * 0.2f}),
                 FullBox(img), Paint(LinearGradient(0, top - r * 0.75f, kWhite, 0, top + r * 0.2f, game.accent)));
            // The outline needs the same seven corners as the fill above, so edit both lists
            // together.
            Outline(img,
                    Polygon({cx - r * 0.8f, top + r * 0.2f, cx - r * 0.6f, top - r * 0.5f, cx - r * 0.3f, top, cx,
                             top - r * 0.75f, cx + r * 0.3f, top, cx + r * 0.6f, top - r * 0.5f, cx + r * 0.8f,
                             top + r * 0.2f}),
                    FullBox(img), 2, Hex("#3a8ac8"));
            break;
    }
    // Comes last so the prop lies in front of hat and face; several props rely on that. The factor
    // 1.2 enlarges the prop and moves it outward, and the variant is passed without the modulo
    // used for the colour tables, so it has to be 0 to 4 here.
    Prop(img, cx, cy, r * 1.2f, game.hat * 5 + variant);
}

Image SkinPiece(const GameArt& game, int variant, int width, int height) {
    Image img(width, height, {1, 1, 1, 0});
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // One shape serves as background, clipping mask and border, which keeps the three aligned. The
    // 8-pixel margin is fixed, while the corner radius grows with the width.
    const Sdf card = RoundRect(8, 8, w - 8, h - 8, w * 0.1f);
    Lit(img, card, Shade(game.sky, 1.25f), game.sky, 8, h - 8);
    // The ground ellipse is centred just below the canvas, and its top comes to 0.68 of the
    // height, slightly under the chin at 0.66. Intersecting it with the card trims the part that
    // would spill over the border.
    Fill(img, Intersect(card, Ellipse(w / 2, h * 1.02f, w * 0.7f, h * 0.34f)), FullBox(img), game.ground);
    // The seed depends on the variant alone, for example 2 * 31 + 7 = 69, so a variant starts from
    // the same seed in each game.
    Random random(static_cast<std::uint64_t>(variant) * 31u + 7u);
    for (int i = 0; i < 6; ++i)
        Fill(img, Sparkle(random.Uniform(0.12f, 0.88f) * w, random.Uniform(0.1f, 0.4f) * h, random.Uniform(3, 6)),
             FullBox(img), WithAlpha(kWhite, 0.6f));
    // The figure gets a transparent layer of its own because its shoulders or prop may pass the
    // card's edge. The loop below clears alpha wherever a pixel's centre has a positive distance,
    // meaning outside; doing that directly on img would leave no way to tell figure from
    // background.
    Image figure(width, height, {1, 1, 1, 0});
    Character(figure, w / 2, h * 0.66f, w * 0.86f, game, variant);
    // Only what lies inside the card is kept.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (card(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) > 0) figure.At(x, y).a = 0;
    img.Draw(figure, 0, 0);
    // A small jigsaw badge in the corner marks it as a piece.
    const float bx = w * 0.8f, by = h * 0.84f, b = w * 0.08f;
    // A square with round knobs on its right and top sides. Each knob is centred 1.05b from the
    // middle with radius 0.42b, so it sinks 0.37b into the square and the union has no gap.
    const Sdf badge = Union(RoundRect(bx - b, by - b, bx + b, by + b, b * 0.25f),
                            Union(Circle(bx + b * 1.05f, by, b * 0.42f), Circle(bx, by - b * 1.05f, b * 0.42f)));
    Shadow(img, badge, FullBox(img), 0, 1, 2, kShadow);
    Fill(img, badge, FullBox(img), game.accent);
    Outline(img, badge, FullBox(img), 2, WithAlpha(kWhite, 0.9f));
    // Follows the line where the figure was cut pixel by pixel, so the border is drawn after the
    // figure and lies over that hard edge.
    Outline(img, card, FullBox(img), 3, WithAlpha(kWhite, 0.85f));
    return img;
}

// ---- [SECTION] emblems

Image GameEmblem(const GameArt& game, int size) {
    const float s = static_cast<float>(size);
    // The scene starts fully transparent and no case paints a backdrop, so the result can be laid
    // over any plate. Positions are fractions of the size, but some outline widths and corner
    // radii are fixed pixels and look heavier on small emblems.
    Image scene(size, size, {1, 1, 1, 0});
    switch (game.hat) {
        case 0: {  // Lantern Isles: an island at night under a glowing lantern
            Fill(scene, Ellipse(s * 0.5f, s * 0.98f, s * 0.7f, s * 0.2f), FullBox(scene), Hex("#1b5f8a"));
            Fill(scene, Ellipse(s * 0.5f, s * 0.8f, s * 0.32f, s * 0.1f), FullBox(scene), Hex("#f0d08a"));
            Fill(scene, Capsule(s * 0.5f, s * 0.78f, s * 0.5f, s * 0.4f, s * 0.025f), FullBox(scene), Hex("#6a3a1a"));
            Fill(scene, Circle(s * 0.5f, s * 0.34f, s * 0.2f), FullBox(scene),
                 Paint(RadialGradient(s * 0.5f, s * 0.34f, s * 0.2f, WithAlpha(Hex("#fff0a0"), 0.9f),
                                      WithAlpha(game.accent, 0))));
            Lit(scene, RoundRect(s * 0.42f, s * 0.24f, s * 0.58f, s * 0.44f, s * 0.04f), Hex("#fff3a8"), game.accent,
                s * 0.24f, s * 0.44f);
            Fill(scene, RoundRect(s * 0.4f, s * 0.2f, s * 0.6f, s * 0.25f, 3), FullBox(scene), Hex("#6a3a1a"));
            Fill(scene, RoundRect(s * 0.4f, s * 0.43f, s * 0.6f, s * 0.47f, 3), FullBox(scene), Hex("#6a3a1a"));
            // The height depends on x: the star at 0.8 sits at 0.2 of the size, the other two at
            // 0.28.
            for (float x : {0.18f, 0.8f, 0.7f})
                Fill(scene, Star(s * x, s * (x > 0.75f ? 0.2f : 0.28f), s * 0.04f), FullBox(scene), kWhite);
            break;
        }
        case 1: {  // Gearbound Arena: a brass gear with crossed lightning
            const float c = s * 0.5f;
            // Ten teeth on a ring of 0.31s. The gear's disc, 0.3s and painted next, covers their
            // inner halves and leaves bumps reaching 0.38s from the centre.
            for (int i = 0; i < 10; ++i) {
                const float a = static_cast<float>(i) * kPi / 5;
                Fill(scene, Circle(c + std::cos(a) * s * 0.31f, c + std::sin(a) * s * 0.31f, s * 0.07f), FullBox(scene),
                     Hex("#c98f2a"));
            }
            Lit(scene, Circle(c, c, s * 0.3f), Hex("#f6d27a"), Hex("#b07a22"), c - s * 0.3f, c + s * 0.3f);
            // The hub is painted in the sky colour rather than cut out, so it looks like a hole
            // only against a background close to that colour.
            Fill(scene, Circle(c, c, s * 0.13f), FullBox(scene), game.sky);
            Fill(scene,
                 Polygon({c + s * 0.02f, c - s * 0.32f, c - s * 0.12f, c + s * 0.03f, c, c + s * 0.03f, c - s * 0.04f,
                          c + s * 0.32f, c + s * 0.14f, c - s * 0.05f, c + s * 0.02f, c - s * 0.05f}),
                 FullBox(scene), Hex("#fff36a"));
            // The bolt reaches 0.32s above and below the centre, past the 0.3s disc. Drawing the
            // rim after it makes the line cross the bolt near both ends.
            Outline(scene, Circle(c, c, s * 0.3f), FullBox(scene), 3, Hex("#7a4a12"));
            break;
        }
        case 2: {  // Moss & Meteor: a mossy rock face under a falling meteor
            Fill(scene, Capsule(s * 0.86f, s * 0.12f, s * 0.58f, s * 0.36f, s * 0.05f), FullBox(scene),
                 Paint(LinearGradient(s * 0.86f, 0, WithAlpha(kWhite, 0), s * 0.58f, 0,
                                      WithAlpha(Hex("#ffb0f0"), 0.9f))));
            Fill(scene, Circle(s * 0.58f, s * 0.36f, s * 0.07f), FullBox(scene), Hex("#ffd0f5"));
            // Kept as a shape so the moss can be intersected with it. The side patch, for example,
            // reaches left to 0.16s while the rock begins at 0.2s, so without the clip it would
            // float in the air.
            const Sdf rock = RoundRect(s * 0.2f, s * 0.42f, s * 0.8f, s * 0.9f, s * 0.2f);
            Lit(scene, rock, Hex("#9aa0a8"), Hex("#5a5f68"), s * 0.42f, s * 0.9f);
            Fill(scene, Intersect(rock, Ellipse(s * 0.5f, s * 0.42f, s * 0.36f, s * 0.14f)), FullBox(scene),
                 game.ground);
            Fill(scene, Intersect(rock, Circle(s * 0.26f, s * 0.7f, s * 0.1f)), FullBox(scene),
                 Shade(game.ground, 1.2f));
            for (int side : {-1, 1})
                Fill(scene, Ellipse(s * (0.5f + side * 0.12f), s * 0.64f, s * 0.05f, s * 0.06f), FullBox(scene),
                     game.accent);
            Fill(scene, RoundRect(s * 0.4f, s * 0.76f, s * 0.6f, s * 0.8f, 3), FullBox(scene), Hex("#3a3f48"));
            break;
        }
        case 3: {  // Puddle Pirates: a paper boat with a flag in a rainy puddle
            // Seven slanted drops, evenly spaced across the width, with heights cycling through
            // three rows: drop 4 starts at x = 0.62s, y = 0.24s. They are drawn first so the boat
            // and sail cover them.
            for (int i = 0; i < 7; ++i) {
                const float x = s * (0.14f + 0.12f * static_cast<float>(i)),
                            y = s * (0.16f + 0.08f * static_cast<float>(i % 3));
                Fill(scene, Capsule(x, y, x - s * 0.03f, y + s * 0.08f, s * 0.012f), FullBox(scene),
                     WithAlpha(kWhite, 0.7f));
            }
            Fill(scene, Ellipse(s * 0.5f, s * 0.82f, s * 0.4f, s * 0.1f), FullBox(scene), Hex("#5fd6e0"));
            Outline(scene, Ellipse(s * 0.5f, s * 0.82f, s * 0.3f, s * 0.06f), FullBox(scene), 2,
                    WithAlpha(kWhite, 0.6f));
            Lit(scene, Polygon({s * 0.18f, s * 0.62f, s * 0.82f, s * 0.62f, s * 0.68f, s * 0.8f, s * 0.32f, s * 0.8f}),
                Hex("#c98a4a"), Hex("#7a4a22"), s * 0.62f, s * 0.8f);
            Fill(scene, RoundRect(s * 0.49f, s * 0.26f, s * 0.52f, s * 0.62f, 2), FullBox(scene), Hex("#4a2a12"));
            Fill(scene, Polygon({s * 0.52f, s * 0.28f, s * 0.78f, s * 0.36f, s * 0.52f, s * 0.46f}), FullBox(scene),
                 Hex("#2a2a3a"));
            Fill(scene, Circle(s * 0.6f, s * 0.37f, s * 0.035f), FullBox(scene), kWhite);
            Fill(scene, Polygon({s * 0.48f, s * 0.3f, s * 0.26f, s * 0.56f, s * 0.48f, s * 0.56f}), FullBox(scene),
                 Hex("#f0f0f0"));
            break;
        }
        case 4: {  // Astro Bakery: a cupcake with a ringed planet on top
            Lit(scene,
                Polygon({s * 0.26f, s * 0.56f, s * 0.74f, s * 0.56f, s * 0.66f, s * 0.88f, s * 0.34f, s * 0.88f}),
                Hex("#ffb0d8"), Hex("#d85a9a"), s * 0.56f, s * 0.88f);
            for (float x : {0.38f, 0.5f, 0.62f})
                Fill(scene, RoundRect(s * (x - 0.012f), s * 0.58f, s * (x + 0.012f), s * 0.86f, 2), FullBox(scene),
                     WithAlpha(kWhite, 0.4f));
            Fill(scene, Ellipse(s * 0.5f, s * 0.52f, s * 0.3f, s * 0.1f), FullBox(scene), Hex("#fff4fa"));
            Fill(scene, Circle(s * 0.5f, s * 0.4f, s * 0.16f), FullBox(scene), Hex("#ffe3f0"));
            // The planet overlaps the cream ball beneath it, so the stack has to be painted from
            // the bottom up. The ring follows the planet and passes in front of it all the way
            // round.
            Lit(scene, Circle(s * 0.5f, s * 0.3f, s * 0.13f), Hex("#9fd8ff"), Hex("#4a7ae0"), s * 0.17f, s * 0.43f);
            Outline(scene, Ellipse(s * 0.5f, s * 0.31f, s * 0.24f, s * 0.06f), FullBox(scene), 3, Hex("#ffd23a"));
            for (float x : {0.38f, 0.6f, 0.46f})
                Fill(scene, Circle(s * x, s * 0.5f + s * 0.02f * x, s * 0.018f), FullBox(scene), Hex("#ff5a8a"));
            break;
        }
        default: {  // Frostvale Heroes: a shield with a snowflake before snowy peaks
            Fill(scene, Polygon({s * 0.04f, s * 0.8f, s * 0.3f, s * 0.36f, s * 0.52f, s * 0.8f}), FullBox(scene),
                 Hex("#e8f6ff"));
            Fill(scene, Polygon({s * 0.48f, s * 0.8f, s * 0.74f, s * 0.3f, s * 0.96f, s * 0.8f}), FullBox(scene),
                 Hex("#d0ecff"));
            // The shield is filled after the peaks and hides where they overlap near the middle.
            // The same shape is then outlined, so both share one set of corners.
            const Sdf shield = Polygon(
                {s * 0.3f, s * 0.3f, s * 0.7f, s * 0.3f, s * 0.7f, s * 0.6f, s * 0.5f, s * 0.86f, s * 0.3f, s * 0.6f});
            Lit(scene, shield, Hex("#7fd8ff"), Hex("#2a6ac8"), s * 0.3f, s * 0.86f);
            Outline(scene, shield, FullBox(scene), 4, Hex("#e8f8ff"));
            // Each bar runs through the centre in both directions, so three bars, 60 degrees
            // apart, give the snowflake its six arms.
            for (int i = 0; i < 3; ++i) {
                const float a = static_cast<float>(i) * kPi / 3;
                const float dx = std::cos(a) * s * 0.13f, dy = std::sin(a) * s * 0.13f;
                Fill(scene, Capsule(s * 0.5f - dx, s * 0.54f - dy, s * 0.5f + dx, s * 0.54f + dy, s * 0.02f),
                     FullBox(scene), kWhite);
            }
            break;
        }
    }
    return scene;
}

Image GamePicture(const GameArt& game, int size) {
    Image img(size, size, {1, 1, 1, 0});
    const float s = static_cast<float>(size);
    // The 6-pixel inset leaves a strip around the plate where its shadow can show. The shadow is
    // painted first, then the plate covers its middle.
    const Sdf plate = RoundRect(6, 6, s - 6, s - 6, s * 0.18f);
    Shadow(img, plate, FullBox(img), 0, 4, 6, kShadow);
    Lit(img, plate, Shade(game.sky, 1.3f), game.sky, 6, s - 6);
    // Kept on its own layer so the loop below can clear what falls outside the plate, such as the
    // wide sea of game 0, without also erasing the shadow already in img.
    Image scene = GameEmblem(game, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (plate(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) > 0) scene.At(x, y).a = 0;
    img.Draw(scene, 0, 0);
    // A faint white band near the top, painted after the emblem so that it lies over the picture
    // like a shine on glass.
    Fill(img, RoundRect(s * 0.14f, s * 0.08f, s * 0.86f, s * 0.22f, s * 0.07f), FullBox(img), WithAlpha(kWhite, 0.14f),
         2);
    // Painted last, so the border covers the pixel-stepped edge left where the emblem was cut to
    // the plate.
    Outline(img, plate, FullBox(img), 4, WithAlpha(kWhite, 0.9f));
    return img;
}

}  // namespace assetgen
