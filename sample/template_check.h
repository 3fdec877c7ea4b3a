// The load-time check the adventure's actors share: a template field must be set and its root
// must carry the components the actor relies on.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/scene/check_context.h"
#include "platform/scene/template.h"

namespace sample {

inline void RequireTemplate(const platform::Template* source, std::string_view field,
                            std::initializer_list<std::string_view> components, platform::CheckContext& c) {
  if (!source) c.Fail(field, "expected a template");
  // A template being checked (one naming itself) has no root to look at yet.
  if (!source->IsChecked()) return;
  for (std::string_view component : components)
    if (!source->HasRootComponent(component))
      c.Fail(field, "template \"" + source->Path() + "\" has no " + std::string(component) + " on its root");
}

}  // namespace sample
