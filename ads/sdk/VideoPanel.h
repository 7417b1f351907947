// VideoPanel: what a stand-in rewarded video looks like on this machine: a dark full-screen
// panel over the game with a countdown ring and number, the label "Video" and, unless the video
// must be watched, a close X that ends it early. It takes every press while it is up, so the
// game under it cannot be touched, and it holds the game's timed play (the video's own time
// hold) until it goes.
//
// One is built for each video shown, on its own persistent object over every screen; it
// destroys itself when the video ends. Its countdown runs on real time.
#pragma once

#include <functional>

#include "ads/sdk/RewardedVideo.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace ads::sdk {

class VideoPanel : public engine::Component {
 public:
  enum class End { Watched, ClosedEarly };
  static constexpr const char* kObjectName = "StandInVideo";
  static constexpr const char* kCloseButton = "CloseVideo";
  static constexpr int kCanvasOrder = 1500;

  // Shows a video of this length; `ended` runs once, when it ends: at its end, at the close X,
  // halfway with the outcome "close", or (closed early) when the panel is destroyed first.
  static engine::Ref<VideoPanel> Play(engine::Engine& engine, double seconds, VideoOutcome outcome,
                                      std::function<void(End)> ended);
  // The video on screen, if any.
  static engine::Ref<VideoPanel> Current() { return current_; }

  double length = 0.0;
  double elapsed = 0.0;
  VideoOutcome outcome = VideoOutcome::Player;

  // The close X.
  void CloseEarly();
  double Remaining() const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void ShowTime();
  void Finish(End end);

  static inline engine::Ref<VideoPanel> current_;
  std::function<void(End)> ended_;
  bool finished_ = false;
  int shownSecond_ = -1;
  int shownDots_ = -1;
  engine::Ref<engine::Text> number_;
  engine::Ref<engine::Image> bar_;
  std::vector<engine::Ref<engine::Image>> dots_;
};

}  // namespace ads::sdk
