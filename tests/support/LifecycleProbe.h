// LifecycleProbe: a component that writes each lifecycle step it receives into a journal
// ("label.Step"), so engine tests can check the order of steps.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class LifecycleProbe : public engine::Component {
 public:
  LifecycleProbe(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* step) { journal_->push_back(label_ + "." + step); }

  Journal* journal_;
  std::string label_;
};

inline int CountOf(const Journal& journal, const std::string& line) {
  return static_cast<int>(std::count(journal.begin(), journal.end(), line));
}

}  // namespace testing_support
