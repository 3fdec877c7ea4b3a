/*
 * Runs frames back to back on the calling thread until one reports the end.
 */
#include "platform/app/frame_loop.h"

#include "platform/app/engine.h"

namespace platform {

int RunFrames(std::unique_ptr<Engine> engine) {
  while (engine->RunFrame()) {
  }
  return engine->ExitCode();
}

}  // namespace platform
