/*
 * Makes a picture's pixels from its recipe on first request, drops them on release and remembers a
 * failure or the opacity found. That state is mutable and changed by const methods without a lock,
 * so one picture must not be used by two threads at once. MakePixels shares a batch among threads,
 * each picture taken by one worker.
 */
#include "engine/Picture.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <system_error>
#include <thread>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr unsigned kMaxMakers = 4;

}  // namespace

const std::vector<uint32_t>& Picture::Pixels() const {
  if (HasPixels() || !remake || failed_) return pixels;
  // Negative sizes count as 0; cast directly they would wrap to a huge size_t.
  const size_t wanted = static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height));
  std::string failure;
  try {
    pixels = remake();
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "an unknown error";
  }
  ++remade_;
  if (failure.empty() && pixels.size() != wanted) {
    failure = std::to_string(pixels.size()) + " pixels made, " + std::to_string(wanted) + " wanted";
  }
  if (!failure.empty()) {
    // Drawn as nothing from now on; trying again every frame would only repeat the failure.
    Log::Error("a " + std::to_string(width) + "x" + std::to_string(height) + " picture could not be made: " + failure +
               "; it is not drawn");
    failed_ = true;
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    std::vector<uint32_t>().swap(pixels);
    return pixels;
  }
  NoteOpaque();
  return pixels;
}

void Picture::Release() const {
  if (!remake || failed_ || !HasPixels()) return;
  // Must come before the swap: the opacity can only be read while the pixels are here.
  NoteOpaque();
  std::vector<uint32_t>().swap(pixels);
}

bool Picture::Opaque() const {
  if (opaqueOf_ != version || opaqueOf_ == 0) {
    Pixels();
    NoteOpaque();
  }
  return opaque_;
}

void Picture::NoteOpaque() const {
  if (!HasPixels()) {
    opaque_ = false;
    return;
  }
  if (opaqueOf_ == version && opaqueOf_ != 0) return;
  // Alpha is the top byte: 0xFF102030 >> 24 is 255, while a single 0xFE000000 makes the result
  // false.
  opaque_ = std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 255u; });
  opaqueOf_ = version;
}

void MakePixels(const std::vector<const Picture*>& pictures) {
  std::vector<const Picture*> wanted;
  for (const Picture* picture : pictures) {
    if (picture && !picture->Resident() && picture->Drawable()) wanted.push_back(picture);
  }
  std::atomic<size_t> next{0};
  auto work = [&wanted, &next] {
    for (size_t i = next.fetch_add(1); i < wanted.size(); i = next.fetch_add(1)) wanted[i]->Pixels();
  };
  // hardware_concurrency() may return 0, hence the lower bound of 1. Ten pictures on 8 cores give
  // 4 workers: 3 helpers and the calling thread.
  const unsigned workers =
      std::min<unsigned>(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxMakers), wanted.size());
  // Declared after wanted and next, so the jthreads join before those are destroyed.
  std::vector<std::jthread> helpers;
  for (unsigned i = 1; i < workers; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // the threads already running, and this one, make the rest
    }
  }
  work();
}

}  // namespace engine
