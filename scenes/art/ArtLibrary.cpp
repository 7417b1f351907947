/*
 * Builds the catalogue of sprites for cards, markers and named pictures, and can lay the deck out
 * on one PNG. Generate gives each picture its recipe without painting it, then has just the
 * requested names drawn before the library is handed out as const. Lookups go through CardIndex
 * for cards and a sorted map for names, and log a warning when nothing matches. WriteSheetPng uses
 * the same lookups and copies each sprite's pixels into a temporary cairo surface to paint it on
 * the sheet.
 */
#include "scenes/art/ArtLibrary.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "scenes/art/ArtCanvas.h"
#include "scenes/art/ArtRecipes.h"
#include "scenes/art/CardPainter.h"

namespace scenes {

namespace {

// Indexed by suit - 1, in the order of the suit numbers; the names become part of the sprite
// names, such as face_heart_12.
constexpr std::array<const char*, ArtLibrary::kSuits> kSuitNames = {"club", "heart", "diamond", "spade"};

// Fits a card painter, which wants suit and value, to the recipe's painter signature. The size
// arguments are dropped because card painters work from fixed dimensions. Everything is captured
// by value, since the recipe outlives this call.
art::ArtRecipe CardRecipe(std::string name, int width, int height, float ppu, void (*paint)(cairo_t*, int, int),
                          int suit, int value) {
  return {std::move(name), width, height, ppu,
          [paint, suit, value](cairo_t* cr, double, double) { paint(cr, suit, value); }};
}

// --- sheet -------------------------------------------------------------------------------

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfaceHandle = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Copies the picture into a surface of its own. If the surface failed or the picture has too few
// pixels, as when its painter gave none, the surface is returned without a copy, so a failed
// picture leaves a gap on the sheet.
SurfaceHandle SurfaceOf(const engine::Picture& picture) {
  SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height));
  const std::vector<uint32_t>& pixels = picture.Pixels();
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS ||
      pixels.size() < static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
    return surface;
  }
  // cairo asks for a flush before its memory is written directly and for mark_dirty afterwards, so
  // that it does not work from stale contents.
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < picture.height; ++y) {
    std::memcpy(data + static_cast<size_t>(y) * stride, pixels.data() + static_cast<size_t>(y) * picture.width,
                static_cast<size_t>(picture.width) * sizeof(uint32_t));
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

void Blit(cairo_t* cr, const engine::SpriteRef& sprite, double x, double y) {
  // A lookup that found nothing returns a null sprite; it is skipped and the rest of the sheet is
  // still drawn.
  if (!sprite || !sprite->picture) {
    return;
  }
  SurfaceHandle surface = SurfaceOf(*sprite->picture);
  cairo_set_source_surface(cr, surface.get(), x, y);
  cairo_paint(cr);
}

// Every named picture, recipe list by recipe list.
std::vector<art::ArtRecipe> NamedRecipes() {
  // The order of the lists matters: Generate lets a later recipe replace an earlier one of the
  // same name, so the lists appended last take precedence.
  std::vector<art::ArtRecipe> recipes = art::ChromeRecipes();
  const std::vector<art::ArtRecipe> icons = art::IconRecipes();
  recipes.insert(recipes.end(), icons.begin(), icons.end());
  const std::vector<art::ArtRecipe> menu = art::MenuRecipes();
  recipes.insert(recipes.end(), menu.begin(), menu.end());
  const std::vector<art::ArtRecipe> results = art::ResultRecipes();
  recipes.insert(recipes.end(), results.begin(), results.end());
  const std::vector<art::ArtRecipe> dialogs = art::DialogRecipes();
  recipes.insert(recipes.end(), dialogs.begin(), dialogs.end());
  const std::vector<art::ArtRecipe> boosters = art::BoosterRecipes();
  recipes.insert(recipes.end(), boosters.begin(), boosters.end());
  for (art::ArtRecipe& recipe : art::TripeaksRecipes()) recipes.push_back(std::move(recipe));
  return recipes;
}

}  // namespace

std::shared_ptr<const ArtLibrary> ArtLibrary::Generate(std::span<const std::string_view> drawnAtOnce) {
  // Before the library is kept, so that at exit it goes before the font caches do.
  art::PrepareFont();
  // Key is private, so outside code cannot name it to construct a library, while make_shared can
  // still use the public constructor.
  auto library = std::make_shared<ArtLibrary>(Key{});
  for (art::ArtRecipe& recipe : NamedRecipes()) {
    // Of two recipes with one name the later wins.
    std::string name = recipe.name;
    // The name was copied out first because the recipe is moved from in this same call.
    library->named_.insert_or_assign(std::move(name), art::RecipeSprite(std::move(recipe)));
  }
  library->back_ = art::RecipeSprite({"back_0", art::kCardWidth, art::kCardHeight, art::kCardPixelsPerUnit,
                                      [](cairo_t* cr, double, double) { art::PaintBack(cr); }});
  for (int suit = 1; suit <= kSuits; ++suit) {
    for (int value = 1; value <= kValues; ++value) {
      const std::string tag = fmt::format("{}_{}", kSuitNames[suit - 1], value);
      const int i = CardIndex(suit, value);
      // Both loops stay in range, so CardIndex cannot return -1 here.
      library->faces_[i] = art::RecipeSprite(CardRecipe("face_" + tag, art::kCardWidth, art::kCardHeight,
                                                        art::kCardPixelsPerUnit, art::PaintFace, suit, value));
      library->markers_[i] = art::RecipeSprite(
          CardRecipe("marker_" + tag, art::kMarkerWidth, art::kMarkerHeight, 100.0f, art::PaintMarker, suit, value));
    }
  }
  // These raw pointers stay valid because named_ holds the sprites that own the pictures.
  std::vector<const engine::Picture*> now;
  for (const std::string_view name : drawnAtOnce) {
    const auto found = library->named_.find(name);
    if (found != library->named_.end()) now.push_back(found->second->picture.get());
  }
  engine::MakePixels(now);
  return library;
}

// Maps a card to 0..51, suit by suit: suit 2, value 12 gives 13 + 11 = 24. Returns -1 out of
// range, which callers must test before indexing.
int ArtLibrary::CardIndex(int suit, int value) {
  if (suit < 1 || suit > kSuits || value < 1 || value > kValues) {
    return -1;
  }
  return (suit - 1) * kValues + (value - 1);
}

engine::SpriteRef ArtLibrary::Face(int suit, int value) const {
  const int index = CardIndex(suit, value);
  if (index < 0) {
    engine::Log::Warning(fmt::format("art: no card face for suit {} value {}", suit, value));
    return nullptr;
  }
  return faces_[index];
}

engine::SpriteRef ArtLibrary::Back(int style) const {
  if (style != 0) {
    engine::Log::Warning(fmt::format("art: no card back style {}, using style 0", style));
  }
  return back_;
}

engine::SpriteRef ArtLibrary::Marker(int suit, int value) const {
  const int index = CardIndex(suit, value);
  if (index < 0) {
    engine::Log::Warning(fmt::format("art: no target marker for suit {} value {}", suit, value));
    return nullptr;
  }
  return markers_[index];
}

engine::SpriteRef ArtLibrary::Get(std::string_view name) const {
  // The map compares with std::less<>, so a string_view is looked up without building a
  // std::string.
  const auto found = named_.find(name);
  if (found == named_.end()) {
    engine::Log::Warning(fmt::format("art: no picture named '{}'", name));
    return nullptr;
  }
  return found->second;
}

// The sorted order comes from the map's own iteration order.
std::vector<std::string> ArtLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(named_.size());
  for (const auto& [name, picture] : named_) {
    names.push_back(name);
  }
  return names;
}

// Five rows of card cells, four suits and then the back and the outline, sit above two rows of 26
// markers. Every sprite's pixels are fetched along the way, so pictures not drawn yet are painted
// during this call.
bool WriteSheetPng(const ArtLibrary& art, const std::filesystem::path& file) {
  constexpr int kGap = 10;
  constexpr int kCellW = art::kCardWidth + kGap;
  constexpr int kCellH = art::kCardHeight + kGap;
  constexpr int kMarkersPerRow = 2 * ArtLibrary::kValues;
  constexpr int kMarkerCellW = art::kMarkerWidth + kGap;
  constexpr int kMarkerCellH = art::kMarkerHeight + kGap;
  constexpr int kWidth = kGap + ArtLibrary::kValues * kCellW;
  constexpr int kMarkerTop = kGap + (ArtLibrary::kSuits + 1) * kCellH;
  constexpr int kHeight = kMarkerTop + 2 * kMarkerCellH;

  SurfaceHandle sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight));
  cairo_t* cr = cairo_create(sheet.get());
  // On the felt colour, as the cards are seen in play.
  art::SetColour(cr, art::palette::kFeltCentre);
  cairo_paint(cr);
  for (int suit = 1; suit <= ArtLibrary::kSuits; ++suit) {
    for (int value = 1; value <= ArtLibrary::kValues; ++value) {
      Blit(cr, art.Face(suit, value), kGap + (value - 1) * kCellW, kGap + (suit - 1) * kCellH);
    }
  }
  const int lastRow = kGap + ArtLibrary::kSuits * kCellH;
  Blit(cr, art.Back(), kGap, lastRow);
  Blit(cr, art.Get("slot"), kGap + kCellW, lastRow);
  for (int suit = 1; suit <= ArtLibrary::kSuits; ++suit) {
    for (int value = 1; value <= ArtLibrary::kValues; ++value) {
      // Running number of the marker: diamond ace is 2 * 13 + 0 = 26, so column 0 of the second
      // row. Clubs and hearts share the first row, diamonds and spades the second.
      const int i = (suit - 1) * ArtLibrary::kValues + (value - 1);
      Blit(cr, art.Marker(suit, value), kGap + (i % kMarkersPerRow) * kMarkerCellW,
           kMarkerTop + (i / kMarkersPerRow) * kMarkerCellH);
    }
  }
  cairo_destroy(cr);
  // Also returns an error the sheet surface already carried, so a failed creation is reported here
  // too.
  const cairo_status_t status = cairo_surface_write_to_png(sheet.get(), file.string().c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    engine::Log::Error(
        fmt::format("art: cannot write card sheet {}: {}", file.string(), cairo_status_to_string(status)));
    return false;
  }
  return true;
}

}  // namespace scenes
