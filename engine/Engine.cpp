#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;

// Engines may end in any order (a harness that reboots makes the new one before dropping the
// old): the current one falls back to the newest engine still alive, never to a dead one.
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> live;
  return live;
}
}  // namespace

Engine::Engine(EngineConfig config) {
  LiveEngines().push_back(this);
  gCurrent = this;
  settings_ = config.dataDir.empty() ? SettingsStore::InMemory() : SettingsStore::Open(config.dataDir);
  clock_ = config.clock ? config.clock : std::make_shared<SystemClock>();
  random.Seed(config.seed);
}

Engine::~Engine() {
  DestroyRoots(false);
  FreeGraveyard();
  scheduler.StopAll();
  tweens.KillAll();
  if (settings_) settings_->Checkpoint();
  std::erase(LiveEngines(), this);
  if (gCurrent == this) gCurrent = LiveEngines().empty() ? nullptr : LiveEngines().back();
}

Engine& Engine::Current() {
  if (!gCurrent) throw std::logic_error("no engine is running");
  return *gCurrent;
}

Engine* Engine::CurrentOrNull() { return gCurrent; }

// [SECTION] Objects

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  if (parent && (!parent->gameObject().IsAlive() || parent->gameObject().destroying_)) {
    Log::Warning("'" + name + "' was made a root: its parent is destroyed or being destroyed");
    parent = nullptr;
  }
  treeChanged_ = true;
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  object.transform.parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(&object.transform);
  return object;
}

GameObject& Engine::Instantiate(const Prefab& prefab, Transform* parent) {
  BeginCreation();
  GameObject& object = CreateObject(prefab.name, parent);
  if (prefab.build) Contain("building '" + prefab.name + "'", [&] { prefab.build(object); });
  EndCreation();
  return object;
}

void Engine::AttachComponent(GameObject& object, std::unique_ptr<Component> component) {
  Component& c = *component;
  treeChanged_ = true;
  c.owner_ = &object;
  c.sequence_ = nextSequence_++;
  object.components_.push_back(std::move(component));
  if (c.kind() == ComponentKind::Camera) cameras_.push_back(&c);
  if (c.kind() == ComponentKind::Canvas) canvases_.push_back(&c);
  if (!batches_.empty()) {
    batches_.back().push_back(Ref<Component>(c));
    return;
  }
  if (!object.activeInHierarchy()) return;  // wakes when first switched on
  RunAwake(c);
  RunEnable(c);
}

void Engine::BeginCreation() { batches_.emplace_back(); }

void Engine::EndCreation() {
  if (batches_.empty()) return;
  std::vector<Ref<Component>> batch = std::move(batches_.back());
  batches_.pop_back();
  for (auto& ref : batch) {
    if (ref && ref->gameObject().activeInHierarchy()) RunAwake(*ref);
  }
  for (auto& ref : batch) {
    if (ref) RunEnable(*ref);
  }
}

void Engine::RunAwake(Component& c) {
  if (c.awoken_ || !c.IsAlive()) return;
  c.awoken_ = true;
  pendingStarts_.push_back(Ref<Component>(c));
  startsMaybeReady_ = true;
  Contain("Awake of '" + c.name() + "'", [&] { c.Awake(); });
}

void Engine::RunEnable(Component& c) {
  if (!c.awoken_ || !c.enabled_ || c.enabledNow_ || !c.IsAlive() || !c.gameObject().activeInHierarchy()) return;
  c.enabledNow_ = true;
  treeChanged_ = true;
  startsMaybeReady_ = true;
  Contain("OnEnable of '" + c.name() + "'", [&] { c.OnEnable(); });
}

void Engine::RunDisable(Component& c) {
  // Before the enabled test: a routine started in Awake ends even if OnEnable never came.
  scheduler.StopOwnedBy(&c, true);
  if (!c.enabledNow_) return;
  c.enabledNow_ = false;
  treeChanged_ = true;
  Contain("OnDisable of '" + c.name() + "'", [&] { c.OnDisable(); });
}

void Engine::Switch(Component& c) {
  if (c.enabled_) {
    RunEnable(c);
    return;
  }
  if (!c.enabledNow_) return;
  c.enabledNow_ = false;
  treeChanged_ = true;
  Contain("OnDisable of '" + c.name() + "'", [&] { c.OnDisable(); });
}

void Engine::PropagateActive(GameObject& object, bool nowActive) {
  treeChanged_ = true;
  // Copy: a step may add components or children while we walk.
  std::vector<Ref<Component>> components;
  for (auto& c : object.components_) components.emplace_back(*c);
  for (auto& ref : components) {
    if (!ref) continue;
    if (nowActive) {
      RunAwake(*ref);
      RunEnable(*ref);
    } else {
      RunDisable(*ref);
    }
  }
  const auto children = object.transform.children_;
  for (Transform* child : children) {
    GameObject& o = child->gameObject();
    if (o.IsAlive() && o.activeSelf_ && object.activeInHierarchy() == nowActive) PropagateActive(o, nowActive);
  }
}

void Engine::Destroy(GameObject& object) {
  if (!object.IsAlive() || object.destroying_) return;
  treeChanged_ = true;
  std::vector<GameObject*> tree;
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    tree.push_back(&o);
    for (Transform* child : o.transform.children_) collect(child->gameObject());
  };
  collect(object);
  for (GameObject* o : tree) {
    o->destroying_ = true;
    for (auto& c : o->components_) c->destroying_ = true;
  }
  // Indices, not iterators: OnDisable/OnDestroy may add components to these objects.
  for (GameObject* o : tree) {
    for (size_t i = 0; i < o->components_.size(); ++i) RunDisable(*o->components_[i]);
  }
  for (GameObject* o : tree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.awoken_ && c.IsAlive()) Contain("OnDestroy of '" + o->name + "'", [&] { c.OnDestroy(); });
    }
  }
  for (GameObject* o : tree) {
    for (auto& c : o->components_) {
      Unlist(*c);
      c->MarkDead();
      scheduler.StopOwnedBy(c.get());
    }
    o->MarkDead();
    scheduler.StopOwnedBy(o);
  }
  DetachFromParent(object);
  for (GameObject* o : tree) Release(*o);
}

void Engine::Destroy(Component& component) {
  if (!component.IsAlive() || component.destroying_) return;
  treeChanged_ = true;
  component.destroying_ = true;
  RunDisable(component);
  if (component.awoken_) Contain("OnDestroy of '" + component.name() + "'", [&] { component.OnDestroy(); });
  Unlist(component);
  component.MarkDead();
  scheduler.StopOwnedBy(&component);
  // An object being destroyed keeps its list whole while its steps walk it; it frees it all.
  if (!component.gameObject().destroying_) ReleaseComponent(component);
}

const std::vector<Component*>& Engine::Listed(ComponentKind kind) const {
  static const std::vector<Component*> none;
  if (kind == ComponentKind::Camera) return cameras_;
  if (kind == ComponentKind::Canvas) return canvases_;
  return none;
}

void Engine::Unlist(Component& component) {
  if (component.kind() == ComponentKind::Camera) std::erase(cameras_, &component);
  if (component.kind() == ComponentKind::Canvas) std::erase(canvases_, &component);
}

void Engine::DetachFromParent(GameObject& object) {
  treeChanged_ = true;
  Transform& t = object.transform;
  auto& list = t.parent_ ? t.parent_->children_ : roots_;
  std::erase(list, &t);
  t.parent_ = nullptr;
}

void Engine::Release(GameObject& object) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == objects_.end()) return;
  deadObjects_.push_back(std::move(*it));
  objects_.erase(it);
}

void Engine::ReleaseComponent(Component& component) {
  auto& list = component.gameObject().components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it == list.end()) return;
  deadComponents_.push_back(std::move(*it));
  list.erase(it);
}

void Engine::Reparent(GameObject& object, Transform* newParent, bool worldPositionStays) {
  if (!object.IsAlive()) return;
  // Moving a dying object out would leave a freed object in a live list; moving one under a
  // dying parent would leave a live object under a freed one.
  if (object.destroying_ || (newParent && newParent->gameObject().destroying_)) {
    Log::Error("cannot move '" + object.name + "' in or out of an object being destroyed");
    return;
  }
  if (newParent && !newParent->gameObject().IsAlive()) {
    Log::Error("cannot parent '" + object.name + "' under a destroyed object");
    return;
  }
  if (newParent && newParent->IsChildOf(object.transform)) {
    Log::Error("cannot parent '" + object.name + "' under itself or its own child");
    return;
  }
  Transform& t = object.transform;
  treeChanged_ = true;
  const Vector3 world = t.position();
  const bool was = object.activeInHierarchy();
  DetachFromParent(object);
  t.parent_ = newParent;
  (newParent ? newParent->children_ : roots_).push_back(&t);
  if (worldPositionStays) t.SetPosition(world);
  const bool now = object.activeInHierarchy();
  if (was != now && !object.destroying_) PropagateActive(object, now);
}

GameObject* Engine::Find(std::string_view name) const {
  GameObject* found = nullptr;
  ForEachObject(
      [&](GameObject& o) {
        if (!found && o.name == name) found = &o;
      },
      false);
  return found;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachObject(
      [&](GameObject& o) {
        if (!found && !tag.empty() && o.tag == tag) found = &o;
      },
      false);
  return found;
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
  std::function<void(Transform&)> walk = [&](Transform& t) {
    GameObject& o = t.gameObject();
    if (!o.IsAlive()) return;
    if (!includeInactive && !o.activeSelf()) return;
    fn(o);
    const auto children = t.children_;
    for (Transform* child : children) walk(*child);
  };
  const auto roots = roots_;
  for (Transform* root : roots) walk(*root);
}

// [SECTION] Scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

bool Engine::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("no scene named '" + std::string(name) + "'; the load was refused");
    return false;
  }
  pendingScene_ = std::string(name);
  return true;
}

void Engine::BootFirstScene(const SceneBuilder& builder, std::string name) {
  activeScene_ = std::move(name);
  BeginCreation();
  Contain("building scene '" + activeScene_ + "'", [&] { builder(*this); });
  EndCreation();
  FlushStarts();
}

// An OnDisable or OnDestroy of the old scene may make objects of its own (a farewell effect,
// a replacement): they belong to the old scene too, so the sweep goes on until a pass finds
// nothing new. The bound only guards against a step that makes an object every time it dies.
void Engine::DestroyRoots(bool keepPersistent) {
  constexpr int kMaxPasses = 16;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    std::vector<GameObject*> doomed;
    for (Transform* root : roots_) {
      GameObject& o = root->gameObject();
      if (o.IsAlive() && !o.destroying_ && !(keepPersistent && o.IsPersistent())) doomed.push_back(&o);
    }
    if (doomed.empty()) return;
    for (GameObject* o : doomed) Destroy(*o);
  }
  Log::Error("objects kept making new objects while their scene was torn down; the rest were left alive");
}

void Engine::OnSceneLoaded(std::function<void(const std::string&)> listener) {
  sceneListeners_.push_back(std::move(listener));
}

void Engine::PerformSceneLoad() {
  const std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  DestroyRoots(true);
  FreeGraveyard();
  activeScene_ = name;
  const SceneBuilder builder = it->second;
  BeginCreation();
  Contain("building scene '" + name + "'", [&] { builder(*this); });
  EndCreation();
  // A copy: a listener may add listeners.
  const auto listeners = sceneListeners_;
  for (const auto& listener : listeners) Contain("scene-loaded listener", [&] { listener(name); });
  FlushStarts();
}

// [SECTION] Frame

void Engine::FlushStarts() {
  // A table keeps hundreds of switched-off pooled cards whose starts wait for their first use:
  // while none of the waiting can start, the list is left as it is instead of sorted again.
  if (!startsMaybeReady_) return;
  startsMaybeReady_ = false;
  const bool anyReady = std::any_of(pendingStarts_.begin(), pendingStarts_.end(), [](const Ref<Component>& ref) {
    return ref && !ref->started_ && ref->isActiveAndEnabled();
  });
  if (!anyReady) return;
  for (int round = 0; round < 64 && !pendingStarts_.empty(); ++round) {
    std::vector<Ref<Component>> batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    // Destroyed components may already be freed: drop them before reading their fields.
    std::erase_if(batch, [](const Ref<Component>& ref) { return !ref; });
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
      const Component* x = a.Unchecked();
      const Component* y = b.Unchecked();
      if (x->startOrder != y->startOrder) return x->startOrder < y->startOrder;
      return x->sequence_ < y->sequence_;
    });
    std::vector<Ref<Component>> waiting;
    bool ran = false;
    for (auto& ref : batch) {
      if (!ref || ref->started_) continue;
      if (!ref->isActiveAndEnabled()) {
        waiting.push_back(ref);
        continue;
      }
      ref->started_ = true;
      treeChanged_ = true;
      ran = true;
      Component& c = *ref;
      Contain("Start of '" + c.name() + "'", [&] { c.Start(); });
    }
    waiting.insert(waiting.end(), pendingStarts_.begin(), pendingStarts_.end());
    pendingStarts_ = std::move(waiting);
    if (!ran) break;
  }
}

// The step's label is only made when it is needed for the log line: steps run every frame
// for every component.
void Engine::RunStep(Component& c, void (Component::*step)(), const char* what) {
  try {
    (c.*step)();
  } catch (...) {
    LogContainedException(std::string(what) + " of '" + c.name() + "'", std::current_exception());
  }
}

// Raw pointers are safe for the length of a walk: a component destroyed meanwhile is only
// marked dead (the walk skips it) and its memory is freed at the end of the frame. Depth first
// in hierarchy order, without recursion: a table holds a few thousand objects.
void Engine::RefreshWalkCache() {
  if (!treeChanged_) return;
  treeChanged_ = false;
  ++walkCacheBuilds_;
  walkCache_.clear();
  colliderCache_.clear();
  std::vector<Transform*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    Transform& t = *stack.back();
    stack.pop_back();
    GameObject& o = t.gameObject();
    if (!o.IsAlive() || !o.activeSelf()) continue;
    for (auto& c : o.components_) {
      if (c->enabledNow_ && c->started_) walkCache_.push_back(c.get());
      if (c->kind() == ComponentKind::Collider && c->IsAlive()) colliderCache_.push_back(c.get());
    }
    stack.insert(stack.end(), t.children_.rbegin(), t.children_.rend());
  }
}

const std::vector<Component*>& Engine::CollidersInHierarchy() {
  RefreshWalkCache();
  return colliderCache_;
}

void Engine::WalkStep(void (Component::*step)(), const char* what) {
  RefreshWalkCache();
  // A step may start another walk (a scene built from a step): that one uses its own list.
  std::vector<Component*> list;
  list.swap(walkList_);
  list.assign(walkCache_.begin(), walkCache_.end());
  const uint64_t builds = walkCacheBuilds_;
  for (Component* c : list) {
    if (!c->IsAlive()) continue;
    // The list holds only objects active in the hierarchy; while the tree has not changed since
    // it was made they still are, and only the component's own state needs reading.
    const bool treeAsListed = !treeChanged_ && walkCacheBuilds_ == builds;
    if (treeAsListed ? !c->enabledNow_ : !c->isActiveAndEnabled()) continue;
    RunStep(*c, step, what);
  }
  list.clear();
  walkList_.swap(list);
}

void Engine::OpenURL(const std::string& url) {
  if (!hooks.openUrl) {
    Log::Info("open url: " + url);
    return;
  }
  Contain("open url", [&] { hooks.openUrl(url); });
}

void Engine::SendTriggerEnter2D(Component& receiver, GameObject& other) {
  Contain("OnTriggerEnter2D of '" + receiver.name() + "'", [&] { receiver.OnTriggerEnter2D(other); });
}

void Engine::Post(std::function<void()> fn) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(fn));
}

void Engine::DrainPosted() {
  std::vector<std::function<void()>> queue;
  {
    std::lock_guard lock(postedMutex_);
    queue.swap(posted_);
  }
  for (auto& fn : queue) Contain("queued callback", fn);
}

void Engine::FreeGraveyard() {
  deadObjects_.clear();
  deadComponents_.clear();
}

void Engine::Iterate(float realDeltaSeconds) {
  if (gCurrent != this) gCurrent = this;
  float real = realDeltaSeconds;
  if (!(real > 0.0f)) real = 0.0f;
  real = std::min(real, time.maximumDeltaTime);
  const float scale = std::max(0.0f, time.timeScale);
  ++time.frameCount;
  time.unscaledDeltaTime = real;
  time.deltaTime = real * scale;
  time.time += time.deltaTime;
  time.unscaledTime += real;
  scheduler.BeginFrame(time.time, time.frameCount);
  tweens.BeginFrame();

  DrainPosted();
  // Whatever a routine or a callback made since the last frame is set up before the pointer
  // can reach it, and whatever a click made is set up before the frame steps.
  FlushStarts();
  if (hooks.dispatchInput) Contain("input", hooks.dispatchInput);
  FlushStarts();

  physicsAccumulator_ += time.deltaTime;
  for (int steps = 0; steps < 8 && physicsAccumulator_ + 1e-7 >= time.fixedDeltaTime; ++steps) {
    physicsAccumulator_ -= time.fixedDeltaTime;
    WalkStep(&Component::FixedUpdate, "FixedUpdate");
    if (hooks.physicsStep) Contain("physics", hooks.physicsStep);
  }
  if (physicsAccumulator_ > time.fixedDeltaTime) physicsAccumulator_ = 0.0;

  WalkStep(&Component::Update, "Update");
  scheduler.Tick();
  tweens.Tick(time.deltaTime, time.unscaledDeltaTime);
  WalkStep(&Component::LateUpdate, "LateUpdate");
  if (hooks.render) Contain("render", hooks.render);
  FreeGraveyard();
  if (!pendingScene_.empty()) PerformSceneLoad();
}

}  // namespace engine
