/*
 * Checks the leaderboard screen from the services call down to the text in its cells. The fixture
 * rewrites the shipped template with test labels in place of the UI widgets, points the asset root
 * at that copy and opens screens in a world of its own, so the template's real object names and
 * references are used. Showing a board creates a root object in that world; closing marks it
 * destroyed and the next Step removes it. A last test reads the shipped JSON directly and compares
 * it with the home scene.
 */
#include "platform/services/leaderboard_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/core/file_system.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/services/local_game_services.h"
#include "platform/services/template_leaderboard_presenter.h"
#include "tests/platform/services/services_test_support.h"

namespace platform {
namespace {

using test::kExtreme;
using test::kNormal;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Stands in for the UI text widget: a component that describes "Text" and "Bold" fields.
class TestLabel : public Component {
  PLATFORM_COMPONENT(TestLabel)
 public:
  std::string Text;
  bool Bold = false;
  // The quoted names are what counts: the screen looks for a component with a field called "Text",
  // whatever its type, as the message expected for the Rank cell further down shows. Renaming the
  // string would leave the cells unfilled.
  static void Describe(FieldList<TestLabel>& f) { f.Field("Text", &TestLabel::Text).Field("Bold", &TestLabel::Bold); }
};

// A component whose "Text" is a number, to see a refused value reported.
class TestCounter : public Component {
  PLATFORM_COMPONENT(TestCounter)
 public:
  // Being an int, this field refuses the page title, which gives the "expected an integer" message
  // checked below.
  int Text = 0;
  static void Describe(FieldList<TestCounter>& f) { f.Field("Text", &TestCounter::Text); }
};

// EATERY_SOURCE_DIR comes from the build, so the tests read the assets in the source tree,
// wherever they are run from.
const std::filesystem::path kShippedAssets = std::filesystem::path(EATERY_SOURCE_DIR) / "assets";
// Relative to the asset root. Presenters take the shorter form, without the leading "resources/"
// and the ".json" ending.
const char* const kShippedTemplate = "resources/Prefabs/UI/LeaderboardScreen.json";
// The widgets (and the close button's tap sound) live in other modules.
const std::set<std::string> kUiTypes = {"Canvas",   "UIRect",  "UIPortraitRect", "UIImage",    "UIText",
                                        "UIButton", "UIPanel", "AudioSource",    "UITapEffect"};

// Parsing throws on a missing or malformed file, which fails the calling test at once instead of
// handing on an empty value.
nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return nlohmann::json::parse(in);
}

// The shipped template's tree with the UI widgets (which live in another module) taken out and
// each text widget replaced by a TestLabel: the same objects, names and references.
nlohmann::json WithoutWidgets(nlohmann::json object) {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [key, value] : object.items()) {
    if (key == "UIText") {
      // Created even when the widget sets neither field, so each former text widget still offers a
      // "Text" field to write to.
      out["TestLabel"] = nlohmann::json::object();
      // Just these two are copied because TestLabel describes no others.
      for (const char* field : {"Text", "Bold"})
        if (value.contains(field)) out["TestLabel"][field] = value[field];
    } else if (key == "children") {
      // Children keep their order and nesting, so paths such as "Panel/Rows/Row1/Rank" still lead
      // to the same objects.
      for (auto& child : value) out["children"].push_back(WithoutWidgets(child));
    } else if (!kUiTypes.count(key)) {
      // This carries over names, active flags and the LeaderboardScreen component with its
      // references; the widget types are the keys left out.
      out[key] = value;
    }
  }
  return out;
}

class LeaderboardScreenTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The template names its components by type, so TestLabel has to be registered before a screen
    // is created from it.
    ComponentRegistry::Shared().Register<TestLabel>();
    ComponentRegistry::Shared().Register<TestCounter>();
    const auto assets = folder / "assets";
    std::filesystem::create_directories(assets / "resources/Prefabs/UI");
    WriteText(assets / kShippedTemplate, WithoutWidgets(ReadJson(kShippedAssets / kShippedTemplate)).dump(2));
    // From here on template names resolve inside the rewritten copy, not the shipped assets.
    FileSystem::SetAssetRoot(assets);
    // Templates is shared between tests, so it is emptied here and again in TearDown; otherwise
    // one loaded under another asset root could be reused.
    Templates::Clear();
    auto def = Def();
    // No presenter is set, so the services open the screen from the template in this world.
    def.ScreenWorld = &world;
    services = SignedIn(std::move(def));
  }
  void TearDown() override {
    // The services hold a pointer to the world, so they go first.
    services.reset();
    Templates::Clear();
    ServicesTest::TearDown();
  }

  // Finds open screens among the world's root objects. A closed screen stays among the roots until
  // the next Step, so destroyed ones are skipped. The world owns the objects: do not use the
  // pointers after a Step that removes them.
  std::vector<SceneObject*> Screens() const {
    std::vector<SceneObject*> found;
    for (auto* root : world.Roots())
      if (root->Name == "LeaderboardScreen" && !root->IsDestroyed()) found.push_back(root);
    return found;
  }
  // Gives back a note with the path when there is no label, so a failed comparison says which
  // object was missing instead of crashing.
  static std::string TextOf(SceneObject& screen, const std::string& path) {
    SceneObject* object = screen.Find(path);
    auto* label = object ? object->GetComponent<TestLabel>() : nullptr;
    return label ? label->Text : "<no label at " + path + ">";
  }
  // A path that finds nothing counts as not shown.
  static bool Shown(SceneObject& screen, const std::string& path) {
    SceneObject* object = screen.Find(path);
    return object && object->ActiveSelf();
  }
  static bool RowShown(SceneObject& screen, int index) { return Shown(screen, RowPath(index)); }
  // Indexes count from 0 and the template's names from 1: index 9 is "Panel/Rows/Row10".
  static std::string RowPath(int index) { return "Panel/Rows/Row" + std::to_string(index + 1); }
  // "1 | Player | 120", with "*" after a bold cell and " | YOU" when the row is marked.
  static std::string RowText(SceneObject& screen, int index) {
    std::string text;
    for (const char* column : {"Rank", "Name", "Score"}) {
      SceneObject* cell = screen.Find(RowPath(index) + "/" + column);
      auto* label = cell ? cell->GetComponent<TestLabel>() : nullptr;
      if (!text.empty()) text += " | ";
      // A cell without a label becomes "?", which keeps the other columns in place in the failure
      // output.
      text += label ? label->Text + (label->Bold ? "*" : "") : "?";
    }
    return text + (Shown(screen, RowPath(index) + "/You") ? " | YOU" : "");
  }

  // Declared before the services so that it is destroyed after them, even if TearDown did not run
  // its course.
  World world;
  std::unique_ptr<LocalGameServices> services;
};

TEST_F(LeaderboardScreenTest, ShowsTheLeaderboardsNameAndItsScoresOnlyOnTheRowsItNeeds) {
  // The lower score is reported first, so the expected order cannot come from the order of
  // arrival. The 300 belongs to the other board and must not appear on this page.
  services->ReportScore(95, kNormal);
  services->ReportScore(120, kNormal);
  services->ReportScore(300, kExtreme);
  services->ShowLeaderboard(kNormal);

  const auto screens = Screens();
  // If no screen opened, the last log line is printed as the likely reason.
  ASSERT_EQ(screens.size(), 1u) << (lines.empty() ? "" : lines.back());
  SceneObject& screen = *screens[0];
  EXPECT_EQ(TextOf(screen, "Panel/Title"), kNormal);
  // The player's own entry (their best) is bold and carries the band and the YOU tag.
  EXPECT_EQ(RowText(screen, 0), "1* | Player* | 120* | YOU");
  EXPECT_EQ(RowText(screen, 1), "2 | Player | 95");
  EXPECT_TRUE(RowShown(screen, 0));
  EXPECT_TRUE(RowShown(screen, 1));
  for (int i = 2; i < 10; ++i) EXPECT_FALSE(RowShown(screen, i)) << "row " << i + 1;
  EXPECT_TRUE(Shown(screen, "Panel/Rows/Heads"));
  EXPECT_FALSE(Shown(screen, "Panel/Empty"));
  EXPECT_THAT(lines, ::testing::IsEmpty());
}

TEST_F(LeaderboardScreenTest, AnEmptyLeaderboardSaysSoAndAFullOneFillsEveryRow) {
  services->ShowLeaderboard(kExtreme);
  ASSERT_EQ(Screens().size(), 1u);
  SceneObject& empty = *Screens()[0];
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(RowShown(empty, i)) << "row " << i + 1;
  EXPECT_FALSE(Shown(empty, "Panel/Rows/Heads"));
  EXPECT_TRUE(Shown(empty, "Panel/Empty"));
  EXPECT_EQ(TextOf(empty, "Panel/Empty/Headline"), "No scores yet");

  // Reports 10, 20 up to 120. Ten are kept, so 20 and 10 drop out and the tenth row shows 120 - 9
  // * 10 = 30.
  for (int score = 1; score <= 12; ++score) services->ReportScore(score * 10, kNormal);
  services->ShowLeaderboard(kNormal);
  // Lets the world remove the replaced screen; the reference called empty must not be used after
  // this.
  world.Step(1.0 / 60);
  ASSERT_EQ(Screens().size(), 1u);  // the Extreme screen made way
  SceneObject& screen = *Screens()[0];
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(RowShown(screen, i)) << "row " << i + 1;
  EXPECT_EQ(RowText(screen, 0), "1* | Player* | 120* | YOU");
  EXPECT_EQ(RowText(screen, 9), "10 | Player | 30");
  EXPECT_FALSE(Shown(screen, "Panel/Empty"));
}

TEST_F(LeaderboardScreenTest, CloseTakesTheScreenAwayAtTheEndOfTheFrame) {
  services->ShowLeaderboard(kNormal);
  ASSERT_EQ(Screens().size(), 1u);
  auto* screen = Screens()[0]->GetComponent<LeaderboardScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->Page().Title, kNormal);
  screen->Close();
  screen->Close();  // a second press in the same frame is harmless
  world.Step(1.0 / 60);
  EXPECT_TRUE(Screens().empty());
  // Screens() skips destroyed roots, so it could be empty too early. The object count shows that
  // the panel and its rows have left the world as well.
  EXPECT_EQ(world.ObjectCount(), 0u);

  services->ShowLeaderboard(kNormal);  // and it opens again
  EXPECT_EQ(Screens().size(), 1u);
}

TEST_F(LeaderboardScreenTest, AMissingTemplateIsReportedWithThePageAndShowsNothing) {
  auto def = Def();
  // The presenter is given explicitly with a template name that has no file; the services made in
  // SetUp are left idle.
  def.Presenter = std::make_unique<TemplateLeaderboardPresenter>(&world, "Prefabs/UI/NoSuchScreen");
  auto other = SignedIn(std::move(def));
  other->ShowLeaderboard(kNormal);
  // A failed load must not leave a half-built screen behind.
  EXPECT_EQ(world.ObjectCount(), 0u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("resources/Prefabs/UI/NoSuchScreen.json"));
  // The page's content goes into the same line as the error, so the scores can still be read when
  // no screen can be shown.
  EXPECT_THAT(lines[0], HasSubstr(std::string(kNormal) + " | no scores yet"));
}

TEST_F(LeaderboardScreenTest, ACellWithoutATextWidgetIsReportedByPathAndMissingCellsAreSkipped) {
  // The board is built by hand to leave out what the shipped template has: the title's "Text" is a
  // number, the Rank cell has no component, and the other cells do not exist.
  auto& root = world.CreateObject("Board");
  auto& title = world.CreateObject("Title", &root);
  title.AddComponent<TestCounter>();
  auto& row = world.CreateObject("Row1", &root);
  world.CreateObject("Rank", &row);  // no text widget; no Name, Score or You at all
  auto& screen = root.AddComponent<LeaderboardScreen>();
  screen.Title = &title;
  screen.Rows = {&row};
  screen.Show(MakeLeaderboardPage(kNormal, {4}, "Ana"));
  // Two lines and no more: the absent Name, Score and You cells and the unset references are
  // skipped without a message.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(lines[0], HasSubstr("Board/Title: /TestCounter/Text: expected an integer"));
  EXPECT_THAT(lines[1], HasSubstr("Board/Row1/Rank: no component with a \"Text\" field"));
  // The page is kept whole even though none of its text could be written to a cell.
  EXPECT_THAT(screen.Page().Rows, ElementsAre(LeaderboardRow{1, "Ana", 4, true}));
}

// The real template needs the UI module's widgets, which this module does not link; check what
// can be checked here: it is well-formed, uses only those widgets, finds its art, and its
// references name objects of its own tree.
TEST(ShippedLeaderboardScreenTest, UsesTheUiWidgetsItsArtAndItsOwnObjects) {
  const auto root = ReadJson(kShippedAssets / kShippedTemplate);
  std::set<std::string> paths;
  std::set<std::string> types;
  std::vector<std::string> sprites;
  // Keys that describe the object itself; the walk below takes any other key for a component type.
  const std::set<std::string> reserved = {"name", "children", "active", "position", "scale", "rotation", "tag", "layer"};
  // A std::function because the lambda calls itself, which it can do only through a variable that
  // already has a type.
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& object,
                                                                            const std::string& path) {
    // The root is stored as the empty path and its name is left out, because references inside the
    // template, such as "Panel/Title", start below it.
    paths.insert(path);
    for (const auto& [key, value] : object.items()) {
      if (reserved.count(key)) continue;
      types.insert(key);
      if (value.contains("Sprite")) sprites.push_back(value["Sprite"]);
    }
    for (const auto& child : object.value("children", nlohmann::json::array())) {
      const std::string name = child.value("name", "");
      // Without the test for an empty path, the first level would start with a slash and match no
      // reference.
      walk(child, path.empty() ? name : path + "/" + name);
    }
  };
  walk(root, "");

  for (const auto& type : types) EXPECT_TRUE(kUiTypes.count(type) || type == "LeaderboardScreen") << type;
  EXPECT_THAT(sprites, ::testing::Contains("art/home/panel.svg"));
  EXPECT_THAT(sprites, ::testing::Contains("art/home/icon_close.svg"));
  for (const auto& sprite : sprites) EXPECT_TRUE(std::filesystem::exists(kShippedAssets / sprite)) << sprite;

  const auto& screen = root.at("LeaderboardScreen");
  EXPECT_TRUE(paths.count(screen.at("Title").get<std::string>()));
  // One row object for each of the ten scores a page can hold.
  ASSERT_EQ(screen.at("Rows").size(), 10u);
  for (const auto& row : screen.at("Rows")) EXPECT_TRUE(paths.count(row.get<std::string>())) << row;
  for (const char* field : {"ColumnHeads", "EmptyState"})
    EXPECT_TRUE(paths.count(screen.at(field).get<std::string>())) << field;
  // Row10 is the sample here; the fixture's tests read cells of other rows.
  for (const char* cell : {"Rank", "Name", "Score", "You"})
    EXPECT_TRUE(paths.count("Panel/Rows/Row10/" + std::string(cell))) << cell;

  // The close button is the credits page's own: the same place, picture and tap, closing this.
  const auto& close = root.at("children").at(2);
  // The button is taken by position, so the name is asserted before anything is compared. Moving
  // it among the root's children means changing the index above.
  ASSERT_EQ(close.at("name"), "CloseButton");
  // The last click operation has to be the one that closes the screen; others, if present, come
  // before it.
  EXPECT_EQ(close.at("UIButton").at("OnClick").back().at("operation"), "Close");
  nlohmann::json credits;
  const nlohmann::json home = ReadJson(kShippedAssets / "scenes/home.json");
  // Follows the home scene from Canvas to CreditPage and takes that page's second child. If the
  // page is not found, credits stays null and the value() call below throws, so nothing is
  // compared against an empty object.
  for (const auto& object : home.at("objects"))
    if (object.at("name") == "Canvas")
      for (const auto& child : object.at("children"))
        if (child.at("name") == "CreditPage") credits = child.at("children").at(1);
  ASSERT_EQ(credits.value("name", ""), "CloseButton");
  // UIButton is not in this list because its click operation acts on this screen, not on the
  // credits page.
  for (const char* same : {"UIRect", "UIPortraitRect", "UIImage", "AudioSource", "UITapEffect"})
    EXPECT_EQ(close.at(same), credits.at(same)) << same;
  EXPECT_EQ(close.at("children"), credits.at("children"));
}

}  // namespace
}  // namespace platform
