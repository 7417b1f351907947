// Engine: the world of one running game: objects, scenes, the frame, time and the services
// (scheduler, tweens, settings store, random source, wall clock).
//
// [SECTION] Objects    create, instantiate from a prefab, destroy (dead at once, freed at frame end), find
// [SECTION] Scenes     registered by name; a load happens at the end of the frame it was asked in
// [SECTION] Frame      Iterate(): one frame, the only entry point a desktop loop or a test drives
// [SECTION] Services   time, scheduler, tweens, settings, random, clock, main-thread queue
// [SECTION] Backends   hooks through which the presentation layer takes part in the frame
//
// Frame order: queued callbacks; pending start steps (nothing hears the pointer before its
// Start); pointer events (then the start steps of what they made); physics steps (with
// trigger contacts); Update of every active component in hierarchy order; scheduler routines;
// per-component routines; tweens; LateUpdate; render; free destroyed objects; a pending scene
// load (old scene destroyed, new scene built, creation steps, enable steps, start steps in the
// scene's order).
//
// One Engine is "current" at a time (the game reaches it through Engine::Current()).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace engine {

// An object template: building it makes the object's components and children.
struct Prefab {
  std::string name;
  std::function<void(GameObject&)> build;
};

using SceneBuilder = std::function<void(Engine&)>;

struct EngineConfig {
  std::filesystem::path dataDir;  // folder of the settings store; empty: memory only
  uint64_t seed = 0x5eed;
  std::shared_ptr<WallClock> clock;  // empty: the system clock
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // [SECTION] Objects
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Builds the prefab; creation and enable steps of the whole copy run inside this call.
  GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  GameObject* Find(std::string_view name) const;        // first active object of that name
  GameObject* FindWithTag(std::string_view tag) const;  // first active object with that tag
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Transform* root : roots_) root->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  const std::vector<Transform*>& RootTransforms() const { return roots_; }
  // Live cameras or canvases in creation order, active or not, kept as they come and go: the
  // presentation asks for them several times a frame and a table holds thousands of objects.
  const std::vector<Component*>& Listed(ComponentKind kind) const;
  // The colliders of every active object, in hierarchy order (kept between frames, made again
  // only after the tree changed).
  const std::vector<Component*>& CollidersInHierarchy();
  // Told of every change to the tree's order or to what is switched on, so that the frame's
  // kept lists are made again (objects and components coming and going, reparenting, sibling
  // order, active flags).
  void HierarchyChanged() { treeChanged_ = true; }
  // Every live object in hierarchy order (roots first, depth first).
  void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true) const;
  int ObjectCount() const { return static_cast<int>(objects_.size()); }

  // Hierarchy edits (Transform::SetParent forwards here).
  void Reparent(GameObject& object, Transform* newParent, bool worldPositionStays);
  std::vector<Transform*>& RootTransformsMutable() { return roots_; }

  // Creation batches: components added inside get their Awake and OnEnable when the batch closes.
  void BeginCreation();
  void EndCreation();

  // [SECTION] Scenes
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Asks for a single-mode load at the end of the frame. An unknown name is logged and refused.
  bool LoadScene(std::string_view name);
  // Builds the first scene now (no name lookup).
  void BootFirstScene(const SceneBuilder& builder, std::string name);
  const std::string& ActiveSceneName() const { return activeScene_; }
  bool IsSceneLoadPending() const { return !pendingScene_.empty(); }
  // Called with the name of every scene loaded by name (not the first scene).
  void OnSceneLoaded(std::function<void(const std::string&)> listener);

  // [SECTION] Frame
  void Iterate(float realDeltaSeconds);
  // Runs every start step still pending (normally done by the frame and by scene loads).
  void FlushStarts();

  // [SECTION] Services
  Time time;
  Scheduler scheduler;
  TweenManager tweens;
  Random random;
  SettingsStore& settings() { return *settings_; }
  WallClock& clock() { return *clock_; }
  // Queues a callback for the main thread; safe from any thread. Runs at the start of a frame.
  void Post(std::function<void()> fn);

  // [SECTION] Backends
  struct Hooks {
    std::function<void()> dispatchInput;
    std::function<void()> physicsStep;
    std::function<void()> render;
    std::function<void(const std::string&)> openUrl;
  };
  Hooks hooks;
  // Opens a web or store page with the device's handler (headless: only logged).
  void OpenURL(const std::string& url);
  // Delivers a trigger contact to one component (contained like every step).
  void SendTriggerEnter2D(Component& receiver, GameObject& other);

 private:
  friend class Component;
  friend class GameObject;
  void AttachComponent(GameObject& object, std::unique_ptr<Component> component);
  void RunAwake(Component& component);
  void RunEnable(Component& component);
  void RunDisable(Component& component);
  // After a component's own switch changed: its OnEnable or OnDisable, its routines left running.
  void Switch(Component& component);
  void RunStep(Component& component, void (Component::*step)(), const char* what);
  void PropagateActive(GameObject& object, bool nowActive);
  void DestroyTree(GameObject& object);
  // Destroys every root (but the persistent ones when asked), and what their teardown makes.
  void DestroyRoots(bool keepPersistent);
  void DetachFromParent(GameObject& object);
  void Release(GameObject& object);
  void ReleaseComponent(Component& component);
  void RefreshWalkCache();
  void Unlist(Component& component);
  void WalkStep(void (Component::*step)(), const char* what);
  void DrainPosted();
  void FreeGraveyard();
  void PerformSceneLoad();

  std::unique_ptr<SettingsStore> settings_;
  std::shared_ptr<WallClock> clock_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<std::vector<Ref<Component>>> batches_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Component*> walkList_;  // kept between frames for its capacity
  // What the frame's walks visit, in hierarchy order, made again only after the tree changed:
  // a table at rest walks no tree. Raw pointers: a destroyed component marks the tree changed
  // before its memory is freed at the end of the frame.
  std::vector<Component*> walkCache_;
  std::vector<Component*> colliderCache_;
  bool treeChanged_ = true;
  uint64_t walkCacheBuilds_ = 0;  // a walk that outlives a rebuild of the list checks each object again
  // Set when a start may have become possible (a component woke or was switched on): until
  // then the pooled cards' waiting starts are not looked at again.
  bool startsMaybeReady_ = false;
  std::vector<Component*> cameras_;
  std::vector<Component*> canvases_;
  uint64_t nextSequence_ = 1;

  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  std::vector<std::function<void(const std::string&)>> sceneListeners_;

  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
  double physicsAccumulator_ = 0.0;
};

// Shorthands for game code.
inline Engine& Current() { return Engine::Current(); }

}  // namespace engine
