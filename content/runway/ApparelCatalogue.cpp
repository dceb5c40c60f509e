/*
 * Reads the apparel catalogue, checks it and answers lookups by slot and piece number from one
 * loaded copy. Read passes the root through small readers that report a fault on the value at hand
 * and carry on, so one pass can report several. Loaded hands out the shared result, Pieces guards
 * the slot number, and the piece lookups build on both. AddApparelManager fills a component with
 * the per-slot lists. A piece's number is its position in the slot's list, so reordering the file
 * renumbers the pieces.
 */
#include "content/runway/ApparelCatalogue.h"

#include <set>
#include <string>

#include "content/ContentFiles.h"
#include "content/art/Figure.h"
#include "content/art/Garments.h"
#include "game/runway/ApparelManager.h"
#include "game/runway/ClothingManager.h"
#include "platform/core/SceneObject.h"

namespace {
// A slot number out of range gets a shared empty list, which is static so that the returned
// reference stays valid.
const std::vector<ApparelCatalogue::Piece>& Pieces(Item slot) {
    static const std::vector<ApparelCatalogue::Piece> kNone;
    const int s = static_cast<int>(slot);
    return s >= 0 && s < kItemCount ? ApparelCatalogue::Loaded().pieces[s] : kNone;
}
}  // namespace

namespace ApparelCatalogue {

// The three lists grow together, so one index means the same piece in each; the dress-up model
// relies on this when it pairs mesh with material.
ApparelData Data(Item slot) {
    ApparelData d;
    for (const Piece& p : Pieces(slot)) {
        d.ui.emplace_back(p.sprite);
        d.mesh.emplace_back(p.mesh);
        d.material.emplace_back(p.name, p.color);
    }
    return d;
}

Fit FitOf(Item slot, int piece) {
    const std::vector<Piece>& pieces = Pieces(slot);
    if (piece < 0 || piece >= static_cast<int>(pieces.size())) piece = 0;
    // The reader lets no piece without a garment mesh in; an empty catalogue has no fits.
    const GarmentMesh* g =
        pieces.empty() ? nullptr : FindGarmentMesh(pieces[static_cast<size_t>(piece)].mesh);
    if (!g) return {};
    // The bone's origin and the garment's place and size must come from the same build, or the
    // piece would sit off the figure. The turn keeps its default of none.
    const FigureBuild regular = GuyBuild();
    return {StandingBoneOrigin(g->bone, regular) + GarmentAt(*g, regular),
            GarmentSize(*g, regular)};
}

int PieceCount(Item slot) {
    return static_cast<int>(Pieces(slot).size());
}

// For a wig whose mesh is named "Bob" the result is "icon:Bob|PickupWig"; an empty wig slot gives
// "icon:PickupWig".
std::string IconSprite(Item slot, int piece) {
    static const char* const kPickups[kItemCount] = {"PickupWig", "PickupMakeUp", "PickupTop",
                                                     "PickupSkirt", "PickupShoes"};
    const std::vector<Piece>& pieces = Pieces(slot);
    if (piece < 0 || piece >= static_cast<int>(pieces.size())) piece = 0;
    const int s = static_cast<int>(slot);
    const char* pickup = s >= 0 && s < kItemCount ? kPickups[s] : kPickups[0];
    if (pieces.empty()) return std::string("icon:") + pickup;
    // The piece's own garment model, or its slot's pick-up where the atlas has no picture of it.
    return std::string("icon:") + pieces[static_cast<size_t>(piece)].mesh + "|" + pickup;
}

const std::vector<Jewel>& Jewellery() {
    return Loaded().jewellery;
}

// Two looks per number, a before b: outfit 5 is "apparel3b". Read uses these names as keys, so
// their order decides which look lands at which index.
const char* OutfitName(int outfit) {
    static const char* const kNames[kOutfits] = {
        "apparel1a", "apparel1b", "apparel2a", "apparel2b", "apparel3a", "apparel3b",
        "apparel4a", "apparel4b", "apparel5a", "apparel5b", "apparel6a", "apparel6b"};
    return outfit >= 0 && outfit < kOutfits ? kNames[outfit] : "";
}
static_assert(kOutfits == ClothingManager::kOutfitCount, "one look per outfit of the level");

namespace {
// More pieces than a shop page or a dress-up rack shows are a typing accident.
constexpr size_t kMaxPiecesPerSlot = 64;
constexpr int kMaxPrice = 1000000000;

// Reports only a string that is there but empty; the text is returned either way, so callers must
// cope with an empty one.
std::string Text(const JsonValue& value) {
    std::string text = value.String();
    if (value.Present() && value.Kind() == JsonKind::String && text.empty())
        value.Error("must not be empty");
    return text;
}

Piece ReadPiece(const JsonValue& v) {
    Piece p;
    p.name = Text(v.Get("name"));
    p.sprite = Text(v.Get("sprite"));
    const JsonValue mesh = v.Get("mesh");
    p.mesh = Text(mesh);
    // An empty name was already reported by Text, so it is not looked up and reported a second
    // time.
    if (!p.mesh.empty() && !FindGarmentMesh(p.mesh))
        mesh.Error("no garment mesh is named \"" + p.mesh + "\"");
    p.color = ContentFiles::ReadColor(v.Get("color"));
    const JsonValue shop = v.Get("shop");
    const JsonValue price = shop.Get("price");
    p.price = price.Int();
    // The range holds even for a piece that is not for sale; 0 is allowed.
    if (p.price < 0 || p.price > kMaxPrice)
        price.Error("a price is from 0 to " + std::to_string(kMaxPrice) + " gems");
    p.buy = shop.Get("buy").Bool();
    p.ad = shop.Get("ad").Bool();
    const JsonValue level = v.Get("levelShop");
    p.levelShopBuy = level.Get("buy").Bool();
    p.levelShopAd = level.Get("ad").Bool();
    return p;
}

GarmentLook ReadLook(const JsonValue& v) {
    GarmentLook look;
    look.color = ContentFiles::ReadColor(v.Get("color"));
    look.trim = ContentFiles::ReadColor(v.Get("trim"));
    const JsonValue style = v.Get("style");
    look.style = style.Int();
    // Each slot has six garments to pick from.
    if (look.style < 0 || look.style > 5) {
        // The fault is reported and the style set to 0, so a 6 in the file never leaves here as an
        // index past the sixth garment.
        style.Error("a style is from 0 to 5");
        look.style = 0;
    }
    return look;
}
}  // namespace

void Read(JsonValue root, Catalogue& out) {
    const JsonValue pieces = root.Get("pieces");
    for (int s = 0; s < kItemCount; ++s) {
        const JsonValue slot = pieces.Get(SlotKey(static_cast<Item>(s)));
        const std::vector<JsonValue> items = slot.Items();
        // Only a real array can be called empty; a slot of another kind does not get this message
        // too.
        if (slot.Kind() == JsonKind::Array && items.empty())
            slot.Error("a slot needs at least one piece");
        if (items.size() > kMaxPiecesPerSlot)
            slot.Error("more than " + std::to_string(kMaxPiecesPerSlot) + " pieces");
        // A fresh set for each slot: two slots may share a name, two pieces of one slot may not.
        std::set<std::string> names;
        for (const JsonValue& item : items) {
            Piece piece = ReadPiece(item);
            // The first-purchase tutorial points at the first wig (the home screen's firstWig).
            piece.tutorial = s == static_cast<int>(Item::Wig) && out.pieces[s].empty();
            // Empty names are left out, or two of them would also count as duplicates.
            if (!piece.name.empty() && !names.insert(piece.name).second)
                item.Get("name").Error("another piece of the slot has this name");
            out.pieces[s].push_back(std::move(piece));
        }
    }
    const JsonValue jewellery = root.Get("jewellery");
    for (const JsonValue& v : jewellery.Items()) {
        Jewel j;
        j.mesh = Text(v.Get("mesh"));
        j.color = ContentFiles::ReadColor(v.Get("color"));
        const JsonValue size = v.Get("size");
        j.size = ContentFiles::ReadVector3(size);
        if (size.Present() && !(j.size.x > 0 && j.size.y > 0 && j.size.z > 0))
            size.Error("a size is above 0 on every axis");
        out.jewellery.push_back(j);
    }
    // The dress-up model shows the pair of the worn make-up piece.
    const size_t makeUps = out.pieces[static_cast<int>(Item::MakeUp)].size();
    // This count needs the pieces read first, so the jewellery has to stay below the slot loop.
    // Three make-up pieces with two pairs of earrings is a fault.
    if (jewellery.Kind() == JsonKind::Array && out.jewellery.size() != makeUps)
        jewellery.Error(std::to_string(out.jewellery.size()) + " pairs of earrings for " +
                        std::to_string(makeUps) + " make-up pieces");
    const JsonValue outfits = root.Get("outfits");
    // Appended in index order, so outfits[o] is the look that OutfitName(o) names.
    for (int o = 0; o < kOutfits; ++o) {
        const JsonValue v = outfits.Get(OutfitName(o));
        Outfit outfit;
        outfit.wig = ReadLook(v.Get("wig"));
        outfit.makeUp = ReadLook(v.Get("makeUp"));
        outfit.top = ReadLook(v.Get("top"));
        outfit.skirt = ReadLook(v.Get("skirt"));
        outfit.shoes = ReadLook(v.Get("shoes"));
        outfit.earrings = ContentFiles::ReadColor(v.Get("earrings"));
        out.outfits.push_back(outfit);
    }
}

const Catalogue& Loaded() {
    // Being static, the file object is made on the first call and shared by later ones.
    static ContentFiles::ContentFile<Catalogue> file(
        "catalogue.json", "its apparel pieces, prices and outfits", &Read);
    return file.Get();
}

}  // namespace ApparelCatalogue

void AddApparelManager(SceneObject& parent) {
    SceneObject* o = SceneObject::Create("ApparelManager", &parent.transform());
    auto* m = o->AddComponent<ApparelManager>();
    // Data returns a new list each time, so the manager holds its own data, apart from the loaded
    // catalogue.
    m->hairData = ApparelCatalogue::Data(Item::Wig);
    m->makeupData = ApparelCatalogue::Data(Item::MakeUp);
    m->topData = ApparelCatalogue::Data(Item::Top);
    m->skirtData = ApparelCatalogue::Data(Item::Skirt);
    m->heelData = ApparelCatalogue::Data(Item::Shoes);
}
