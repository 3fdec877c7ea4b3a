/*
 * Puts a leaderboard page on screen by instantiating a template and passing the page to the
 * LeaderboardScreen on its root. Present replaces the open screen, while Refresh refills it in
 * place and does nothing when there is none. When no screen can be made, the page goes to the
 * error log as one line.
 */
#include "platform/services/template_leaderboard_presenter.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/services/leaderboard_screen.h"

namespace platform {
namespace {

void ReportUnshown(const std::string& problem, const LeaderboardPage& page) {
  std::string line = "leaderboard screen not shown (" + problem + "): " + page.Title;
  for (const auto& row : page.Rows) line += " | " + DescribeRow(row);
  if (page.Rows.empty()) line += " | no scores yet";
  Log::Error(line);
}

}  // namespace

TemplateLeaderboardPresenter::TemplateLeaderboardPresenter(World* screenWorld, std::string templateResource)
    : world(screenWorld), resource(std::move(templateResource)) {
  ComponentRegistry::Shared().Register<LeaderboardScreen>();
}

LeaderboardScreen* TemplateLeaderboardPresenter::OpenScreen() const {
  SceneObject* root = open.Get();
  return root ? root->GetComponent<LeaderboardScreen>() : nullptr;
}

void TemplateLeaderboardPresenter::Refresh(const LeaderboardPage& page) {
  if (LeaderboardScreen* screen = OpenScreen(); screen && !screen->Object().IsDestroyed()) screen->Show(page);
}

void TemplateLeaderboardPresenter::Present(const LeaderboardPage& page) {
  if (!world) {
    ReportUnshown("no world to show it in", page);
    return;
  }
  if (LeaderboardScreen* previous = OpenScreen()) previous->Close();
  // Cleared before the steps that can fail, so after a failed load OpenScreen gives nullptr and
  // not the screen just closed.
  open = ObjectHandle();

  std::string error;
  const Template* screenTemplate = Templates::LoadResource(resource, &error);
  if (!screenTemplate) {
    ReportUnshown(error, page);
    return;
  }
  SceneObject* root = nullptr;
  try {
    root = &Instantiate(*world, *screenTemplate, Vec3{}, 0.0f);
  } catch (const SceneLoadError& e) {
    ReportUnshown(e.what(), page);
    return;
  }
  auto* screen = root->GetComponent<LeaderboardScreen>();
  if (!screen) {
    ReportUnshown(screenTemplate->Path() + ": the root has no LeaderboardScreen", page);
    // The copy is already in the world by now, so it has to be removed or it would stay there with
    // nothing to fill it.
    world->Destroy(*root);
    return;
  }
  open = ObjectHandle(root);
  // The handler is looked up when the button is pressed, so SetChooseName also takes effect on a
  // screen already open; with no handler set the press does nothing.
  chooseNameHeard = screen->OnChooseName.Connect([this] {
    if (chooseName) chooseName();
  });
  screen->Show(page);
}

}  // namespace platform
