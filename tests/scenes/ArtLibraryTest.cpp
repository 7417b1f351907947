/*
 * Checks the generated card art pixel by pixel: sizes, ink colours, distinctness, lookups that
 * miss, the exported sheet, and when and how often a picture is drawn. Most tests read one shared
 * library through Art() and judge colours through PixelAt and CountInk. Tests that depend on
 * drawing time, threads or lifetime generate a library of their own, because pictures in the
 * shared one may already have been drawn by an earlier test.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "scenes/art/ArtLibrary.h"

namespace {

// The static is built on the first call and then shared by the tests of this process, so no test
// may count on its pictures being undrawn.
const scenes::ArtLibrary& Art() {
  static const std::shared_ptr<const scenes::ArtLibrary> art = scenes::ArtLibrary::Generate();
  return *art;
}

// Straight, not premultiplied, channels from 0 to 255. They are ints so that the multiplication by
// 255 in PixelAt has room.
struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  int a = 0;
};

// Pictures hold premultiplied ARGB; undo that to judge colours.
Rgb PixelAt(const engine::Picture& picture, int x, int y) {
  // Rows lie one after another without padding: in a face 207 wide, pixel (4, 2) is at index 2 *
  // 207 + 4 = 418. The cast makes the whole index size_t arithmetic.
  const uint32_t p = picture.Pixels()[static_cast<size_t>(y) * picture.width + x];
  Rgb c{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF),
        static_cast<int>(p >> 24)};
  // Alpha 0 would divide by zero and alpha 255 needs no change, so only the values between are
  // scaled. A stored red of 64 at alpha 128 becomes 64 * 255 / 128 = 127.
  if (c.a > 0 && c.a < 255) {
    c.r = c.r * 255 / c.a;
    c.g = c.g * 255 / c.a;
    c.b = c.b * 255 / c.a;
  }
  return c;
}

// The alpha limit leaves out soft card edges. Red needs r above 150 and dark needs r below 70, so
// no pixel counts as both, and white card stock counts as neither.
bool IsRedInk(Rgb c) { return c.a > 200 && c.r > 150 && c.g < 90 && c.b < 90; }
bool IsDarkInk(Rgb c) { return c.a > 200 && c.r < 70 && c.g < 70 && c.b < 70; }

struct InkCount {
  int red = 0;
  int dark = 0;
};

// The rectangle is half open: x1 and y1 are not read. Nothing is clipped, so the caller must keep
// it inside the picture.
InkCount CountInk(const engine::Picture& picture, int x0, int y0, int x1, int y1) {
  InkCount count;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Rgb c = PixelAt(picture, x, y);
      count.red += IsRedInk(c) ? 1 : 0;
      count.dark += IsDarkInk(c) ? 1 : 0;
    }
  }
  return count;
}

std::filesystem::path ArtifactDir() {
  // An unset variable and an empty one are treated alike: both lead to the folder under the
  // system's temporary directory.
  const char* dir = std::getenv("SOLITAIRE_ARTIFACTS");
  std::filesystem::path path = (dir != nullptr && *dir != '\0')
                                   ? std::filesystem::path(dir)
                                   : std::filesystem::temp_directory_path() / "solitaire-art";
  // An existing folder is fine here; a folder that can't be created throws and fails the calling
  // test.
  std::filesystem::create_directories(path);
  return path;
}

// A half-size copy shows how the deck reads at arm's length on a phone.
void WriteHalfSize(cairo_surface_t* sheet, const std::filesystem::path& file) {
  const int width = cairo_image_surface_get_width(sheet) / 2;
  const int height = cairo_image_surface_get_height(sheet) / 2;
  cairo_surface_t* half = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(half);
  // The scale must come before the source is set, because cairo fixes a source to the coordinates
  // in force at that moment. Set afterwards, it would leave the sheet at full size.
  cairo_scale(cr, 0.5, 0.5);
  cairo_set_source_surface(cr, sheet, 0, 0);
  // The filter belongs to the source pattern, and setting a source installs a new pattern, so this
  // has to follow the call above.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(half, file.string().c_str());
  cairo_surface_destroy(half);
}

TEST(ArtLibrary, EveryFaceAndMarkerHasItsSize) {
  for (int suit = 1; suit <= 4; ++suit) {
    for (int value = 1; value <= 13; ++value) {
      SCOPED_TRACE("suit " + std::to_string(suit) + " value " + std::to_string(value));
      const engine::SpriteRef face = Art().Face(suit, value);
      // ASSERT rather than EXPECT, since the lines below dereference the sprite and its picture.
      ASSERT_NE(face, nullptr);
      ASSERT_NE(face->picture, nullptr);
      EXPECT_EQ(face->Width(), 207);
      EXPECT_EQ(face->Height(), 258);
      EXPECT_EQ(face->picture->Pixels().size(), 207u * 258u);
      // Both sides fit one scale of about 133.6 pixels per unit: 207 / 133.6 is 1.55 and 258 /
      // 133.6 is 1.93.
      EXPECT_NEAR(face->WorldSize().x, 1.55f, 0.01f);
      EXPECT_NEAR(face->WorldSize().y, 1.93f, 0.01f);
      const engine::SpriteRef marker = Art().Marker(suit, value);
      ASSERT_NE(marker, nullptr);
      EXPECT_EQ(marker->Width(), 96);
      EXPECT_EQ(marker->Height(), 120);
      EXPECT_EQ(marker->picture->Pixels().size(), 96u * 120u);
    }
  }
}

TEST(ArtLibrary, CardsAreOpaqueWithTransparentRoundedCorners) {
  for (const engine::SpriteRef& card : {Art().Face(2, 7), Art().Face(4, 13), Art().Back()}) {
    const engine::Picture& picture = *card->picture;
    EXPECT_EQ(PixelAt(picture, 0, 0).a, 0) << card->name;
    EXPECT_EQ(PixelAt(picture, picture.width - 1, 0).a, 0) << card->name;
    // Four rows below the top edge at mid-width is past the edge but far from the rounded corners,
    // so the card must be solid there.
    EXPECT_EQ(PixelAt(picture, picture.width / 2, 4).a, 255) << card->name;
    EXPECT_EQ(PixelAt(picture, picture.width / 2, picture.height / 2).a, 255) << card->name;
  }
}

TEST(ArtLibrary, IndexCornerCarriesTheSuitColourWithinTheTopQuarter) {
  // The corner index must show both rank and suit on the part of a card a fanned column leaves
  // visible: the top quarter (64 of 258 px).
  struct Case {
    int suit;
    bool red;
  };
  const Case cases[] = {{1, false}, {2, true}, {3, true}, {4, false}};
  for (const Case& c : cases) {
    for (int value = 1; value <= 13; ++value) {
      SCOPED_TRACE("suit " + std::to_string(c.suit) + " value " + std::to_string(value));
      const engine::Picture& face = *Art().Face(c.suit, value)->picture;
      // The rank box covers rows 4 to 39 and the suit box rows 42 to 63, so both end inside the
      // top 64 rows. Starting at 4 keeps the card's edge out of the count.
      const InkCount rank = CountInk(face, 4, 4, 52, 40);
      const InkCount pip = CountInk(face, 4, 42, 52, 64);
      if (c.red) {
        // The rank box holds 48 * 36 = 1728 pixels and the suit box 48 * 22 = 1056, so 60 asks for
        // a real glyph, not a few stray pixels.
        EXPECT_GT(rank.red, 60);
        EXPECT_GT(pip.red, 60);
        // Not one pixel of the other ink is allowed. Blends of red and white pass, as they are too
        // light to count as dark.
        EXPECT_EQ(rank.dark + pip.dark, 0);
      } else {
        EXPECT_GT(rank.dark, 60);
        EXPECT_GT(pip.dark, 60);
        EXPECT_EQ(rank.red + pip.red, 0);
      }
    }
  }
}

TEST(ArtLibrary, EveryCardPictureIsDistinct) {
  std::vector<engine::SpriteRef> faces;
  std::vector<engine::SpriteRef> markers;
  for (int suit = 1; suit <= 4; ++suit) {
    for (int value = 1; value <= 13; ++value) {
      faces.push_back(Art().Face(suit, value));
      markers.push_back(Art().Marker(suit, value));
    }
  }
  const engine::SpriteRef back = Art().Back();
  for (size_t i = 0; i < faces.size(); ++i) {
    EXPECT_NE(back->picture->Pixels(), faces[i]->picture->Pixels()) << faces[i]->name;
    // Starting at i + 1 compares each pair once: 52 cards give 52 * 51 / 2 = 1326 pairs of faces
    // and as many of markers.
    for (size_t j = i + 1; j < faces.size(); ++j) {
      EXPECT_NE(faces[i]->picture->Pixels(), faces[j]->picture->Pixels()) << faces[i]->name << " " << faces[j]->name;
      EXPECT_NE(markers[i]->picture->Pixels(), markers[j]->picture->Pixels())
          << markers[i]->name << " " << markers[j]->name;
    }
  }
}

TEST(ArtLibrary, OutOfRangeCardsGiveNullAndAWarning) {
  struct Case {
    int suit;
    int value;
  };
  // In each case one number is out of range and the other is valid, so both limits of suit and of
  // value are tried separately.
  const Case cases[] = {{0, 1}, {5, 1}, {-1, 7}, {1, 0}, {1, 14}, {4, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("suit " + std::to_string(c.suit) + " value " + std::to_string(c.value));
    // A fresh capture for each case, so that a warning from the previous one can't satisfy the
    // checks.
    engine::LogCapture log;
    EXPECT_EQ(Art().Face(c.suit, c.value), nullptr);
    EXPECT_EQ(Art().Marker(c.suit, c.value), nullptr);
    EXPECT_TRUE(log.Contains("no card face", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("no target marker", engine::LogLevel::Warning));
  }
}

TEST(ArtLibrary, UnknownBackStyleFallsBackToStyleZero) {
  engine::LogCapture log;
  const engine::SpriteRef back = Art().Back(0);
  ASSERT_NE(back, nullptr);
  // Checked before style 3 is asked for, because that request writes the warning expected below.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Art().Back(3), back);
  EXPECT_TRUE(log.Contains("style 3", engine::LogLevel::Warning));
}

TEST(ArtLibrary, NamedPicturesResolve) {
  const std::vector<std::string> names = Art().Names();
  const char* required[] = {"felt",          "slot",          "heart",         "coin",
                            "star_on",       "star_off",      "booster_magic", "booster_shuffle",
                            "booster_hint",  "booster_undo",  "badge",         "button_green",
                            "button_blue",   "button_red",    "button_grey",   "button_pressed",
                            "panel",         "ribbon",        "topbar",        "bottombar",
                            "scorebar_back", "scorebar_fill", "lock",          "level_button",
                            "gift",          "infinity",      "plus",          "close",
                            "pause",         "sound_on",      "sound_off",     "music_on",
                            "music_off",     "mascot",        "firework",      "sparkle"};
  for (const char* name : required) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  // The capture covers a lookup of every listed name, so a name that is listed but can't be found
  // would also show up as a warning.
  engine::LogCapture log;
  for (const std::string& name : names) {
    const engine::SpriteRef sprite = Art().Get(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_EQ(sprite->name, name);
    ASSERT_NE(sprite->picture, nullptr) << name;
    EXPECT_GT(sprite->Width(), 0) << name;
    EXPECT_EQ(sprite->picture->Pixels().size(), static_cast<size_t>(sprite->Width()) * sprite->Height()) << name;
  }
  EXPECT_TRUE(log.Lines().empty());
  // The empty pile outline must line up with the cards that land on it.
  EXPECT_EQ(Art().Get("slot")->WorldSize(), Art().Back()->WorldSize());
}

TEST(ArtLibrary, UnknownNameGivesNullAndAWarning) {
  engine::LogCapture log;
  EXPECT_EQ(Art().Get("no_such_picture"), nullptr);
  EXPECT_TRUE(log.Contains("no_such_picture", engine::LogLevel::Warning));
}

TEST(ArtLibrary, WritesSheet) {
  const std::filesystem::path file = ArtifactDir() / "card-sheet.png";
  // Removes the sheet of an earlier run, so that the file read back below can only come from this
  // call.
  std::filesystem::remove(file);
  ASSERT_TRUE(scenes::WriteSheetPng(Art(), file));
  cairo_surface_t* sheet = cairo_image_surface_create_from_png(file.string().c_str());
  // On failure cairo hands back a surface in an error state, not null, so the status is what has
  // to be tested.
  ASSERT_EQ(cairo_surface_status(sheet), CAIRO_STATUS_SUCCESS);
  // Four rows of 13 faces, a row with the back, two rows of markers.
  EXPECT_GE(cairo_image_surface_get_width(sheet), 13 * 207);
  // At least 1530 rows and, above, 2691 columns; the sheet may be larger, which leaves room for
  // gaps and margins.
  EXPECT_GE(cairo_image_surface_get_height(sheet), 5 * 258 + 2 * 120);
  WriteHalfSize(sheet, ArtifactDir() / "card-sheet-half.png");
  cairo_surface_destroy(sheet);
}

TEST(ArtLibrary, SheetToAMissingFolderFailsWithAnError) {
  engine::LogCapture log;
  // Two folder levels are missing, so the file can't be opened for writing.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "no-such-dir-for-art" / "x" / "sheet.png";
  EXPECT_FALSE(scenes::WriteSheetPng(Art(), file));
  EXPECT_TRUE(log.ContainsError("card sheet"));
}

TEST(ArtLibrary, APictureDrawnOnFirstUseIsThePictureDrawnAtOnce) {
  std::vector<std::string> names = Art().Names();
  // These views point into the strings of `names`, which must stay alive and unchanged while they
  // are used.
  const std::vector<std::string_view> all(names.begin(), names.end());
  const auto atOnce = scenes::ArtLibrary::Generate(all);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const engine::SpriteRef late = Art().Get(name);
    const engine::SpriteRef early = atOnce->Get(name);
    ASSERT_NE(late, nullptr);
    ASSERT_NE(early, nullptr);
    ASSERT_NE(late->picture, nullptr);
    ASSERT_NE(early->picture, nullptr);
    EXPECT_EQ(late->name, early->name);
    EXPECT_EQ(late->pixelsPerUnit, early->pixelsPerUnit);
    EXPECT_EQ(late->Width(), early->Width());
    EXPECT_EQ(late->Height(), early->Height());
    // Comparing inside EXPECT_TRUE keeps the pixel vectors out of the failure message.
    EXPECT_TRUE(late->picture->Pixels() == early->picture->Pixels()) << "the same recipe drew other pixels";
  }
}

TEST(ArtLibrary, APictureAskedForByManyThreadsAtOnceIsDrawnOnce) {
  const auto art = scenes::ArtLibrary::Generate();
  std::vector<engine::SpriteRef> seen(6);
  {
    // A jthread joins when destroyed, so the end of this block waits for all six threads before
    // `seen` is read.
    std::vector<std::jthread> askers;
    for (size_t i = 0; i < seen.size(); ++i) {
      // Each thread writes its own element of a vector that was sized beforehand, so `seen` needs
      // no lock.
      askers.emplace_back([&art, &seen, i] { seen[i] = art->Get("felt"); });
    }
  }
  ASSERT_NE(seen[0], nullptr);
  // Compares the references, not the pixels: all the threads must have been given the same sprite.
  for (const engine::SpriteRef& sprite : seen) {
    EXPECT_EQ(sprite, seen[0]);
  }
}

TEST(ArtLibrary, UnknownNamesToDrawAtOnceAreSkipped) {
  const std::vector<std::string_view> wanted = {"felt", "no_such_picture"};
  const auto art = scenes::ArtLibrary::Generate(wanted);
  EXPECT_NE(art->Get("felt"), nullptr);
  // The skipped name must not turn up in the list either.
  EXPECT_EQ(art->Names(), Art().Names());
}

// Nothing is drawn before it is asked for, and what is let go comes back the same.
TEST(ArtLibrary, PicturesAreDrawnWhenFirstAskedForAndAgainTheSameAfterTheyWereLetGo) {
  // A new library, because the checks below need pictures that nobody has drawn yet.
  const auto art = scenes::ArtLibrary::Generate();
  std::vector<engine::SpriteRef> sprites = {art->Face(3, 12), art->Marker(1, 1), art->Back()};
  for (const std::string& name : art->Names()) sprites.push_back(art->Get(name));
  for (const engine::SpriteRef& sprite : sprites) {
    SCOPED_TRACE(sprite->name);
    const engine::Picture& picture = *sprite->picture;
    // Handing out a sprite must not draw it, yet its size is known already.
    EXPECT_FALSE(picture.Resident());
    EXPECT_EQ(picture.Remade(), 0);
    EXPECT_GT(picture.width, 0);
    EXPECT_TRUE(picture.Drawable());
  }
  for (const engine::SpriteRef& sprite : {sprites[0], sprites[1], sprites[2], art->Get("felt"), art->Get("panel")}) {
    SCOPED_TRACE(sprite->name);
    const engine::Picture& picture = *sprite->picture;
    // A copy, not a reference, because Release lets the picture's own pixels go.
    const std::vector<uint32_t> first = picture.Pixels();
    ASSERT_EQ(first.size(), static_cast<size_t>(picture.width) * picture.height);
    const bool opaque = picture.Opaque();
    picture.Release();
    EXPECT_FALSE(picture.Resident());
    EXPECT_EQ(picture.Opaque(), opaque) << "known without drawing it again";
    // The first drawing counts as one; asking Opaque after the release must not add to it, while
    // the next call of Pixels makes it two.
    EXPECT_EQ(picture.Remade(), 1);
    EXPECT_TRUE(picture.Pixels() == first) << "drawn again, other pixels";
    EXPECT_EQ(picture.Remade(), 2);
  }
  EXPECT_TRUE(art->Get("felt")->picture->Opaque());
  EXPECT_FALSE(art->Face(1, 1)->picture->Opaque()) << "rounded corners";
}

TEST(ArtLibrary, APictureHandedOutOutlivesItsLibrary) {
  auto art = scenes::ArtLibrary::Generate();
  const engine::SpriteRef felt = art->Get("felt");
  // Drops the library before any pixels were asked for, so the picture has to be drawn without it.
  art.reset();
  ASSERT_NE(felt, nullptr);
  EXPECT_EQ(felt->picture->Pixels().size(), static_cast<size_t>(felt->Width()) * felt->Height());
  EXPECT_TRUE(felt->picture->Pixels() == Art().Get("felt")->picture->Pixels());
}

}  // namespace
