// Where game code finds the few process-wide platform services (the save store, the game
// services, the audio mixer). The program sets them at start-up; tests set their own.
//
//   Service<SaveStore>::Set(&store);
//   if (auto* store = Service<SaveStore>::Get()) store->SetBool("AudioMute", true);
#pragma once

namespace platform {

template <class T>
class Service {
 public:
  static T* Get() { return instance; }
  static void Set(T* service) { instance = service; }

  // Sets a service for one scope (a test) and puts the previous one back.
  class Scoped {
   public:
    explicit Scoped(T* service) : previous(instance) { instance = service; }
    ~Scoped() { instance = previous; }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

   private:
    T* previous;
  };

 private:
  static inline T* instance = nullptr;
};

}  // namespace platform
