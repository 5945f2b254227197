#pragma once

#include <string>
#include <vector>

#include "game/ui/view.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// A popup that pages through pictures of banknotes with a short description each. The pages
// are a built-in list; each picture is the sprite of the layout's resource object named by the
// page id, and each description the page's knowledge term (the built-in text when the current
// language has none).
class VOQKnowledgeView : public GGView {
 public:
  struct Page {
    std::string id;   // the resource object holding the picture
    std::string des;  // lines separated by '\n'
  };

  // The built-in page list (a JSON array of {"id", "des"}).
  static const char* const kPagesJson;
  static std::vector<Page> ParsePages(const std::string& json);

  void Init(ViewRoot& root, uint32_t serialId, std::string addressName,
            ViewStatusHandler handler) override;

  int currentIndex() const { return index_; }
  const std::vector<Page>& pages() const { return pages_; }

 private:
  void ShowPage(int index);
  void OnNextClicked();

  engine::ui::Image* picture_ = nullptr;
  engine::ui::Text* description_ = nullptr;
  std::vector<Page> pages_;
  int index_ = 0;
};

}  // namespace game
