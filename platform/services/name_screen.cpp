/*
 * Keeps the name being typed, the pending shift and the message line as plain state, and redraws
 * the whole screen from them after a key changes anything. Begin resets that state, Type, Erase
 * and Shift edit it, and Show writes it to the text objects. Save either puts a reason on the
 * message line or ends the screen and raises OnChosen, while Cancel ends it without raising.
 * OpenNameScreen builds the object from its template and has to call Begin before handing it out.
 */
#include "platform/services/name_screen.h"

#include <cctype>

#include "platform/core/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/services/display_name.h"
#include "platform/services/leaderboard_screen.h"

namespace platform {
namespace {

constexpr const char* kRule = "3 to 20 letters, digits, spaces and - _ . '";

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// A null object is skipped, so a template may leave a text field unset; a failed write is logged
// and the screen carries on.
void SetText(SceneObject* object, const std::string& text) {
  std::string error;
  if (object && !SetDescribedText(*object, text, &error)) Log::Error("name screen: " + error);
}

}  // namespace

void NameScreen::Begin(const std::string& currentName) {
  typed.clear();
  shifted = false;
  message = kRule;
  SetText(Current, currentName.empty() ? std::string() : "Now: " + currentName);
  Show();
}

bool NameScreen::NextLetterIsCapital() const {
  const bool wordStart = typed.empty() || typed.back() == ' ';
  // Shift inverts the usual case instead of forcing a capital: with "" typed and Shift pressed the
  // next letter is small, with "Ann" typed and Shift pressed it is a capital.
  return wordStart != shifted;
}

void NameScreen::Type(std::string characters) {
  for (char c : characters) {
    // Tested for each character, so a longer string is cut at the limit and not refused whole.
    if (typed.size() >= static_cast<std::size_t>(kMaxNameCharacters)) break;
    if (IsLetter(c)) {
      // Asked before the letter is appended, because the answer depends on the last character
      // typed. A letter uses up the shift; a space or digit leaves it pending.
      const bool capital = NextLetterIsCapital();
      c = static_cast<char>(capital ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
      shifted = false;
    }
    typed += c;
  }
  message = kRule;
  Show();
}

void NameScreen::Erase() {
  if (!typed.empty()) typed.pop_back();
  shifted = false;
  message = kRule;
  Show();
}

void NameScreen::Shift() {
  shifted = !shifted;
  Show();
}

void NameScreen::Save() {
  // A destroyed screen ignores further presses, so one screen cannot report a name twice.
  if (Object().IsDestroyed()) return;
  if (const auto problem = DisplayNameProblem(typed)) {
    message = *problem;
    if (!message.empty()) message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
    Show();
    return;
  }
  // Copied before the object is destroyed, so the handlers' string does not depend on the
  // component's own member.
  const std::string chosen = typed;
  GetWorld().Destroy(Object());
  OnChosen.Raise(chosen);
}

void NameScreen::Cancel() {
  if (!Object().IsDestroyed()) GetWorld().Destroy(Object());
}

void NameScreen::Show() {
  SetText(Field, typed + "_");
  SetText(Message, message);
  const bool capital = NextLetterIsCapital();
  for (SceneObject* label : LetterLabels) {
    if (!label) continue;
    const std::string& name = label->Parent() ? label->Parent()->Name : label->Name;
    // The key's own letter, from its name ("KeyQ"): the label's text is what changes.
    const char letter = name.empty() ? '?' : name.back();
    SetText(label, std::string(1, static_cast<char>(capital ? std::toupper(static_cast<unsigned char>(letter))
                                                            : std::tolower(static_cast<unsigned char>(letter)))));
  }
}

NameScreen* OpenNameScreen(World& world, const std::string& currentName, const std::string& templateResource) {
  ComponentRegistry::Shared().Register<NameScreen>();
  std::string error;
  const Template* screenTemplate = Templates::LoadResource(templateResource, &error);
  if (!screenTemplate) {
    Log::Error("name screen not shown (" + error + ")");
    return nullptr;
  }
  SceneObject* root = nullptr;
  try {
    root = &Instantiate(world, *screenTemplate, Vec3{}, 0.0f);
  } catch (const SceneLoadError& e) {
    Log::Error(std::string("name screen not shown (") + e.what() + ")");
    return nullptr;
  }
  auto* screen = root->GetComponent<NameScreen>();
  if (!screen) {
    Log::Error("name screen not shown (" + screenTemplate->Path() + ": the root has no NameScreen)");
    // The template was already instantiated, so its objects are removed again; otherwise a screen
    // nobody drives would stay in the world.
    world.Destroy(*root);
    return nullptr;
  }
  screen->Begin(currentName);
  return screen;
}

}  // namespace platform
