/*
 * Shows a title and a message on a panel made from a template, with one panel at a time per
 * handle. GameAlert::Show picks the route: without a world the text goes to the device's alert,
 * otherwise to OpenAlertPanel. That closes the panel the handle still reaches, instantiates the
 * new one and only then has AlertPanel::Show fill in its texts.
 */
#include "platform/services/alert_panel.h"

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/services/device_shell.h"
#include "platform/services/leaderboard_screen.h"
#include "platform/services/web_address.h"

namespace platform {

void AlertPanel::Show(const std::string& title, const std::string& message) {
  shownTitle = title;
  shownMessage = message;
  std::string error;
  // An unset field is skipped silently, and a title that cannot be set does not keep the message
  // from being tried.
  if (Title && !SetDescribedText(*Title, title, &error)) Log::Error("alert panel: " + error);
  if (Message && !SetDescribedText(*Message, message, &error)) Log::Error("alert panel: " + error);
}

void AlertPanel::Close() {
  if (!Object().IsDestroyed()) GetWorld().Destroy(Object());
}

bool OpenAlertPanel(World& world, const std::string& templateResource, const std::string& title,
                    const std::string& message, ObjectHandle& previous, std::string* error) {
  if (SceneObject* shown = previous.Get())
    if (auto* panel = shown->GetComponent<AlertPanel>()) panel->Close();
  // Cleared before anything can fail, so after a false return the handle does not still name the
  // panel just closed.
  previous = ObjectHandle();

  const Template* alertTemplate = Templates::LoadResource(templateResource, error);
  if (!alertTemplate) return false;
  SceneObject* root = nullptr;
  try {
    root = &Instantiate(world, *alertTemplate, Vec3{}, 0.0f);
  } catch (const SceneLoadError& e) {
    if (error) *error = e.what();
    return false;
  }
  auto* panel = root->GetComponent<AlertPanel>();
  if (!panel) {
    if (error) *error = alertTemplate->Path() + ": the root has no AlertPanel";
    // The instance is already in the world here, so this failure has to take it out again.
    world.Destroy(*root);
    return false;
  }
  previous = ObjectHandle(root);
  panel->Show(title, message);
  return true;
}

void GameAlert::Show(const std::string& title, const std::string& message, DeviceShell& device) {
  if (!world) {
    device.ShowAlert(title, message);
    return;
  }
  // Logged before the panel is tried, so the text is in the log even if the panel cannot be
  // opened.
  Log::Info("alert: " + ForLogLine(title) + ": " + ForLogLine(message));
  // Never the operating system's box instead: it would stop the frame loop while it is up.
  std::string error;
  if (!OpenAlertPanel(*world, resource, title, message, open, &error)) Log::Error("alert panel not shown (" + error + ")");
}

}  // namespace platform
