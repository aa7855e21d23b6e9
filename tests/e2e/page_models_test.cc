// The web page keeps a list of the models of its own, in web/rules.js: the
// option of each and the dump files it hands the program. These tests run
// the tool against that list, so that the page and the tool cannot part:
// each of the page's models makes its image from the dumps the page names,
// and every other option is refused as the tool refuses an unknown one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "test_util.h"
#include "tool_runner.h"

namespace {

struct page_model {
  char option;
  std::vector<std::string> dumps;
};

// The entries of the page's `const models = [ ... ];`, each written as
// `{ option: 'z', ..., dumps: ['D84SE1.8xp', 'D84SE2.8xp'] }`.
std::vector<page_model> page_models(const std::string& script) {
  std::smatch table;
  if (!std::regex_search(script, table,
                         std::regex(R"(const models = \[([^;]*)\];)"))) {
    return {};
  }
  const std::string entries = table[1];
  const std::regex entry(R"(\{ *option: '(.)',[^}]*dumps: \[([^\]]*)\])");
  const std::regex quoted("'([^']+)'");
  std::vector<page_model> models;
  for (std::sregex_iterator it(entries.begin(), entries.end(), entry), end;
       it != end; ++it) {
    page_model model{(*it)[1].str()[0], {}};
    const std::string names = (*it)[2];
    for (std::sregex_iterator name(names.begin(), names.end(), quoted);
         name != end; ++name) {
      model.dumps.push_back((*name)[1]);
    }
    models.push_back(model);
  }
  return models;
}

class PageModels : public testing::Test {
 protected:
  void SetUp() override {
    const char* script = std::getenv("PAGEWELD_PAGE_SCRIPT");
    if (script == nullptr) {
      GTEST_SKIP() << "PAGEWELD_PAGE_SCRIPT is not set: the native build "
                      "checks the page's models";
    }
    models_ = page_models(read_file(script));
    ASSERT_FALSE(models_.empty()) << "no list of models found in " << script;
  }
  // Puts a dump under each of `names` in `dir`.
  void put_dumps(const scratch_dir& dir,
                 const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      write_file(dir.file(name),
                 dump_file(random_bytes(format::page_bytes, seed_), 0, seed_));
      ++seed_;
    }
  }
  bool on_page(char option) const {
    return std::any_of(
        models_.begin(), models_.end(),
        [option](const page_model& model) { return model.option == option; });
  }

  std::vector<page_model> models_;
  unsigned seed_ = 300;
};

TEST_F(PageModels, EachMakesItsImageFromTheDumpsThePageNames) {
  for (const page_model& model : models_) {
    SCOPED_TRACE(std::string("the page's model -") + model.option);
    const scratch_dir dir;
    put_dumps(dir, model.dumps);
    const std::string image = std::string("x") + model.option + ".rom";
    const run_result result =
        run_pageweld(dir.path(), {std::string("-") + model.option});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.out, console_text(image + " was successfully created\n"));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(read_file(dir.file(image)).size() % format::page_bytes, 0U);
  }
}

// With every dump the page knows in place, an option the page does not
// offer is refused as a run without arguments is, and no image file is
// made: the tool has no model that the page leaves out.
TEST_F(PageModels, NoOtherOptionIsAModelOfTheTool) {
  const scratch_dir dir;
  for (const page_model& model : models_) {
    put_dumps(dir, model.dumps);
  }
  const std::vector<std::string> before = list_dir(dir.path());
  const run_result refused = run_pageweld(dir.path(), {});
  ASSERT_EQ(refused.exit_status, 1);
  for (int byte = 1; byte <= 0xFF; ++byte) {
    const char option = static_cast<char>(byte);
    if (on_page(option)) {
      continue;
    }
    SCOPED_TRACE("the option byte " + std::to_string(byte));
    const run_result result =
        run_pageweld(dir.path(), {std::string("-") + option});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, refused.err);
    EXPECT_EQ(list_dir(dir.path()), before);
  }
}

}  // namespace
