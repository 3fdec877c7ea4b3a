// The program: the engine with the eatery's components registered.
#include <cstdio>
#include <memory>
#include <string>

#include "app/game_components.h"
#include "app/game_program.h"
#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/app/program_options.h"
#include "platform/core/log.h"

int main(int argc, char** argv) {
  const platform::ProgramDescription program = eatery::Description();
  const auto parsed = platform::ParseProgramOptions(program, argc, argv);
  // No options means the run ends here, not always in error: exit code 0 sends the message to
  // stdout, any other to stderr.
  if (!parsed.Options) {
    std::fputs(parsed.Message.c_str(), parsed.ExitCode == 0 ? stdout : stderr);
    return parsed.ExitCode;
  }
  // Both registrations come before Start, so the types are already known when the engine starts.
  platform::RegisterPlatformComponents();
  eatery::RegisterGameComponents();

  auto engine = std::make_unique<platform::Engine>(program, *parsed.Options);
  std::string error;
  if (!engine->Start(&error)) {
    std::fprintf(stderr, "%s: %s\n", program.CommandName.c_str(), platform::Log::Escape(error).c_str());
    // A failed start must not report success: code 3 stays 3, but 0 becomes 1.
    return engine->ExitCode() != 0 ? engine->ExitCode() : 1;
  }
  // Ownership moves into the loop; engine is null afterwards.
  return platform::RunFrames(std::move(engine));
}
