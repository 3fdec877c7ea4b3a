// The screen where a player chooses the name shown on the online leaderboards: the component at
// the root of the template resources/Prefabs/UI/NameScreen.json, opened from the leaderboard
// screen's name button. Touch first: an on-screen keyboard whose keys are buttons bound to Type
// with their character (the letter keys pass capitals), Space (Type " "), Erase, Shift, and Save
// and Cancel; a press outside the panel, Escape or the back button cancel (its UIPanel).
//
// The name starts empty, with the current one shown above it. A letter comes as a capital at the
// start of the name and of each word, small otherwise; Shift turns that round for the next letter
// (the letter keys' labels show which). At most kMaxNameCharacters are taken.
//
// Save checks the name by the service's own rule (display_name.h): a name it would refuse keeps
// the screen open with the reason on the message line; a good one raises OnChosen and closes the
// screen. What the screen does thus follows from the keys pressed alone, never from the network,
// so a recorded game replays as it was played (the service's answer shows on the leaderboard
// screen's status line instead).
//
// Fields (template names): Field (text: the name so far and a caret), Current (text: the name
// now), Message (text: the rule, or why the name cannot be saved), LetterLabels (the letter
// keys' label objects, "A" to "Z" in any order, relabelled for the case).
#pragma once

#include <string>
#include <vector>

#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"

namespace platform {

class SceneObject;
class World;

class NameScreen : public Component {
  PLATFORM_COMPONENT(NameScreen)
 public:
  SceneObject* Field = nullptr;
  SceneObject* Current = nullptr;
  SceneObject* Message = nullptr;
  std::vector<SceneObject*> LetterLabels;

  static void Describe(FieldList<NameScreen>& f) {
    f.Field("Field", &NameScreen::Field)
        .Field("Current", &NameScreen::Current)
        .Field("Message", &NameScreen::Message)
        .Field("LetterLabels", &NameScreen::LetterLabels)
        .Operation("Type", &NameScreen::Type)
        .Operation("Erase", &NameScreen::Erase)
        .Operation("Shift", &NameScreen::Shift)
        .Operation("Save", &NameScreen::Save)
        .Operation("Cancel", &NameScreen::Cancel);
  }

  // Shows `currentName` as the name now ("" for none yet) and starts with an empty name.
  void Begin(const std::string& currentName);

  void Type(std::string characters);
  void Erase();
  void Shift();
  void Save();
  void Cancel();

  const std::string& Typed() const { return typed; }
  const std::string& ShownMessage() const { return message; }

  // The name saved; the screen closes after.
  Event<std::string> OnChosen{"OnChosen"};

 private:
  bool NextLetterIsCapital() const;
  void Show();

  std::string typed;
  bool shifted = false;
  std::string message;
};

// Opens the name screen template (a resource path) in `world`, at the origin; nullptr, with the
// reason on the log, when it cannot be made. Registers the NameScreen type, which the template
// names.
NameScreen* OpenNameScreen(World& world, const std::string& currentName,
                           const std::string& templateResource = "Prefabs/UI/NameScreen");

}  // namespace platform
