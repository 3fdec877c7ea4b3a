/*
 * Plays a name-entry screen inside a small scene and checks the text it builds up, the labels it
 * writes and the name it hands over. The fixture links the field, the message line and one letter
 * key to the screen and connects a listener before it calls Begin. Tests then send one character
 * at a time and read the results back from label components.
 */
#include "platform/services/name_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/component_registry.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// Stands in for the UI text widget: a component that describes a "Text" field.
class NameTestLabel : public Component {
  PLATFORM_COMPONENT(NameTestLabel)
 public:
  std::string Text;
  static void Describe(FieldList<NameTestLabel>& f) { f.Field("Text", &NameTestLabel::Text); }
};

class NameScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ComponentRegistry::Shared().Register<NameTestLabel>();
    auto& root = world.CreateObject("NameScreen");
    screen = &root.AddComponent<NameScreen>();
    screen->Field = &Label(root, "Field");
    screen->Message = &Label(root, "Message");
    auto& key = world.CreateObject("KeyQ", &root);
    screen->LetterLabels = {&Label(key, "Label")};
    heard = screen->OnChosen.Connect([this](const std::string& name) { chosen.push_back(name); });
    screen->Begin("Player-1b4e28ba");
  }
  SceneObject& Label(SceneObject& parent, const std::string& name) {
    auto& object = world.CreateObject(name, &parent);
    object.AddComponent<NameTestLabel>();
    return object;
  }
  std::string TextOf(SceneObject* object) const { return object->GetComponent<NameTestLabel>()->Text; }
  void TypeEach(const std::string& text) {
    for (char c : text) screen->Type(std::string(1, c));
  }

  World world;
  // Points into the world, so it must not be used after the step that removes the screen.
  NameScreen* screen = nullptr;
  Connection heard;
  std::vector<std::string> chosen;
};

TEST_F(NameScreenTest, WordsStartWithACapitalShiftTurnsThatRoundAndTheLengthIsCapped) {
  EXPECT_EQ(TextOf(screen->LetterLabels[0]), "Q");
  // Capitals go in, but just the first letter of each word stays large; an apostrophe does not
  // start a new word.
  TypeEach("CHEF O'HARA");
  EXPECT_EQ(screen->Typed(), "Chef O'hara");
  EXPECT_EQ(TextOf(screen->LetterLabels[0]), "q");
  screen->Erase();
  screen->Shift();
  EXPECT_EQ(TextOf(screen->LetterLabels[0]), "Q");
  screen->Type("A");
  EXPECT_EQ(screen->Typed(), "Chef O'harA");
  EXPECT_EQ(TextOf(screen->Field), "Chef O'harA_");
  // The name has 11 characters here, and 13 more would make 24, so four do not fit.
  TypeEach("1234567890123");
  EXPECT_EQ(screen->Typed().size(), 20u);
}

TEST_F(NameScreenTest, SaveKeepsARefusedNameWithTheReasonAndHandsOverAGoodOneAndCloses) {
  TypeEach("AL");
  screen->Save();
  EXPECT_EQ(screen->ShownMessage(), "The name is shorter than 3 characters");
  EXPECT_EQ(TextOf(screen->Message), "The name is shorter than 3 characters");
  EXPECT_TRUE(chosen.empty());
  // "Al " has three characters and passes the length rule, so the trailing space is refused next.
  // The refused text stays, and ROSA is added to it.
  screen->Type(" ");
  screen->Save();
  EXPECT_EQ(screen->ShownMessage(), "The name may not end with a space");
  TypeEach("ROSA");
  screen->Save();
  EXPECT_EQ(chosen, (std::vector<std::string>{"Al Rosa"}));
  world.Step(1.0 / 60);
  EXPECT_FALSE(world.FindByPath("NameScreen"));
}

}  // namespace
}  // namespace platform
