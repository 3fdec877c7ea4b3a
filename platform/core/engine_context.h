// What one engine holds for its whole run, apart from its world: the asset root and the state of
// every engine module that would otherwise be process-wide (the log's sinks, the trace's sink,
// the caches of templates, sprites, animation controllers and layer names, the application's
// notifications). The Engine owns one; each World is given one (World::Context), so two engines
// in one process read their own assets, keep their own caches and write their own traces.
//
// A context is used by one thread at a time. The thread driving an engine makes its context
// current while it runs it (Scope): the Engine does so in Start, RunFrame and its destructor, a
// World while it steps, loads and makes or destroys objects, and a caller that reaches into a
// running engine between frames (a test, a bot) holds a Scope of its own. The engine's modules
// that are called with no world at hand (Log, Trace, FileSystem's asset reads, the asset caches)
// use the current one. A thread that has made none current has a context of its own, so tests
// and tools that build a World by hand need no engine.
//
// What stays one for the process is either the operating system's or the libraries' (the sound
// device, the window, the browser page's one engine), immutable once made (the components' field
// tables, the loaded library tables), or safe on several threads: the component registry
// (locked), the slab pools of scene objects and sprite renderers (locked) and the counters that
// make ids and ordering keys (atomic).
//
//   EngineContext context;
//   context.SetAssetRoot("/srv/eatery/assets");
//   EngineContext::Scope running(context);   // this thread's log lines and assets go through it
//   SpriteLibrary& sprites = context.Get<SpriteLibrary>();
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <type_traits>
#include <vector>

namespace platform {

class EngineContext {
 public:
  EngineContext();
  // The modules' state goes in the reverse order it was made (a cache made from another goes first).
  ~EngineContext();
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  // The folder asset paths are relative to; "assets" until set.
  const std::filesystem::path& AssetRoot() const { return assetRoot; }
  void SetAssetRoot(std::filesystem::path root) { assetRoot = std::move(root); }

  // This context's one T, made on first use: T(EngineContext&) when T has such a constructor,
  // else T(). Valid until the context goes.
  template <class T>
  T& Get() {
    const std::size_t slot = Slot<T>();
    if (slot < bySlot.size() && bySlot[slot]) return *static_cast<T*>(bySlot[slot]);
    T* made = nullptr;
    if constexpr (std::is_constructible_v<T, EngineContext&>) {
      made = new T(*this);
    } else {
      made = new T();
    }
    // Filed after it is made: its constructor may have made others (which then go after it).
    if (slot >= bySlot.size()) bySlot.resize(slot + 1, nullptr);
    bySlot[slot] = made;
    madeInOrder.push_back({made, [](void* state) { delete static_cast<T*>(state); }});
    return *made;
  }

  // The context current on this thread: the innermost live Scope's, else the thread's own.
  static EngineContext& Current();

  // Makes `context` current on this thread while it lives (scopes nest).
  class Scope {
   public:
    explicit Scope(EngineContext& context);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    EngineContext* previous;
  };

 private:
  struct Made {
    void* state;
    void (*destroy)(void*);
  };
  // A small number per module type, the same in every context (filled once per type, thread-safe).
  static inline std::atomic<std::size_t> nextSlot{0};
  template <class T>
  static std::size_t Slot() {
    static const std::size_t slot = nextSlot++;
    return slot;
  }

  std::filesystem::path assetRoot = "assets";
  std::vector<void*> bySlot;
  std::vector<Made> madeInOrder;
};

}  // namespace platform
