// The game's own alert: a panel drawn in the game's style over everything else, with a title, a
// message and an OK button, made from the template resources/Prefabs/UI/AlertPanel.json. It never
// blocks: the frame loop goes on (and the game behind it with it) while it is shown. OK, Escape,
// the back button or a press outside the panel close it (its UIPanel binds Close).
//
// Fields (template names):
//   Title    object whose text shows the title
//   Message  object whose text shows the message
//
// OpenAlertPanel makes one in a world, at the origin, closing one it opened earlier that is still
// shown, so there is one at a time.
#pragma once

#include <string>
#include <utility>

#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/scene/object_handle.h"

namespace platform {

class SceneObject;
class World;

class AlertPanel : public Component {
  PLATFORM_COMPONENT(AlertPanel)
 public:
  SceneObject* Title = nullptr;
  SceneObject* Message = nullptr;

  static void Describe(FieldList<AlertPanel>& f) {
    f.Field("Title", &AlertPanel::Title).Field("Message", &AlertPanel::Message).Operation("Close", &AlertPanel::Close);
  }

  void Show(const std::string& title, const std::string& message);
  // Destroys the alert at the end of the frame; a second Close before then does nothing.
  void Close();

  const std::string& ShownTitle() const { return shownTitle; }
  const std::string& ShownMessage() const { return shownMessage; }

 private:
  std::string shownTitle;
  std::string shownMessage;
};

// Opens the alert of `templateResource` in `world` (closing `previous` when it still stands) and
// points `previous` at the new one. False, with `error` saying why, when the template cannot be
// loaded or its root has no AlertPanel; nothing is left in the world then.
bool OpenAlertPanel(World& world, const std::string& templateResource, const std::string& title,
                    const std::string& message, ObjectHandle& previous, std::string* error);

class DeviceShell;

// The alert as every game-services implementation shows it: logged as "alert: <title>: <message>"
// and opened as the panel in `world`, one at a time; only without a world, the device's own alert.
class GameAlert {
 public:
  GameAlert(World* shownIn, std::string templateResource) : world(shownIn), resource(std::move(templateResource)) {}
  void Show(const std::string& title, const std::string& message, DeviceShell& device);

 private:
  World* world;
  std::string resource;
  ObjectHandle open;
};

}  // namespace platform
