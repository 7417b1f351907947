// Which renderer the window gets: SDL's software one where OpenGL would be a rasteriser running
// on the CPU, the accelerated one on a real GPU, and whichever SOLITAIRE_RENDERER names.
#include <gtest/gtest.h>

#include "engine/sdl/SdlPlatform.h"

namespace {

using engine::sdl::PickRenderer;
using engine::sdl::RendererFacts;
using engine::sdl::RendererPick;

// One row of the table; `what` is printed when the pick differs from `want`, since the loop's line
// number alone would not tell which row failed.
struct ChoiceCase {
  const char* what;
  RendererFacts facts;
  RendererPick want;
};

TEST(RendererChoice, SoftwareRasterisersGetTheSoftwareRendererAndRealGpusKeepTheirs) {
  // A row sets just the facts it is about and leaves the others at their defaults. The AMD name
  // holds "LLVM" as the llvmpipe one does, yet must stay accelerated, so a match on that word
  // alone would fail here. An empty name counts as a GPU, and a known forced value beats the name
  // in both directions.
  const ChoiceCase cases[] = {
      {"Mesa llvmpipe", {.glRenderer = "llvmpipe (LLVM 15.0.6, 256 bits)"}, RendererPick::Software},
      {"Mesa softpipe", {.glRenderer = "softpipe"}, RendererPick::Software},
      {"Mesa swrast", {.glRenderer = "Mesa X11 swrast"}, RendererPick::Software},
      {"Microsoft's", {.glRenderer = "GDI Generic Software Rasterizer"}, RendererPick::Software},
      {"no GPU device at all", {.gpuDevice = false}, RendererPick::Software},
      {"an Intel GPU", {.glRenderer = "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"}, RendererPick::Accelerated},
      {"an AMD GPU",
       {.glRenderer = "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)"},
       RendererPick::Accelerated},
      {"a GPU not asked yet", {.glRenderer = ""}, RendererPick::Accelerated},
      {"forced software on a GPU",
       {.forced = "software", .glRenderer = "NVIDIA GeForce RTX 3060"},
       RendererPick::Software},
      {"forced GPU on llvmpipe",
       {.forced = "gpu", .glRenderer = "llvmpipe (LLVM 15.0.6, 256 bits)"},
       RendererPick::Accelerated},
      {"forced, in capitals", {.forced = "SOFTWARE", .glRenderer = "AMD Radeon"}, RendererPick::Software},
      {"an unknown force is ignored", {.forced = "fast", .glRenderer = "llvmpipe"}, RendererPick::Software},
  };
  // EXPECT lets the remaining rows run after a mismatch.
  for (const ChoiceCase& c : cases) EXPECT_EQ(PickRenderer(c.facts), c.want) << c.what;
}

}  // namespace
