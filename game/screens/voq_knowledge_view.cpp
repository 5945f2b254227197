/*
 * Pages through a built-in list of banknotes, showing a picture and a text for each. Init finds
 * the two widgets, parses the JSON list into pages_ and shows page 0; the next button then moves
 * index_ forward and wraps at the end. ShowPage looks up both the picture and the translation by
 * the page id, so the ids tie together this list, the layout and the language data.
 */
#include "game/screens/voq_knowledge_view.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/audio/audio_player.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/localization.h"
#include "game/screens/screen_labels.h"
#include "game/ui/prefab_binder.h"

namespace game {

// The order here is the paging order. Each id is used twice, as the name of a resource object in
// the layout and, after the prefix "Knowledge/", as a translation key, so a renamed id has to
// change in those places too. The string is raw, so the escaped line breaks reach the JSON parser
// unchanged and become real line breaks there.
const char* const VOQKnowledgeView::kPagesJson = R"json([
  {"id": "Piece_1", "des": "Available in Brazil\n2REAIS\nREPUBLICA FEDERATIVA DO BRASIL"},
  {"id": "Piece_2", "des": "Available in Brazil\n5REAIS\nREPUBLICA FEDERATIVA DO BRASIL"},
  {"id": "Piece_3", "des": "Available in Brazil\n10REAIS\nREPUBLICA FEDERATIVA DO BRASIL"},
  {"id": "Piece_4", "des": "Available in Brazil\n20REAIS\nREPUBLICA FEDERATIVA DO BRASIL"},
  {"id": "Piece_5", "des": "Available in Brazil\n50REAIS\nREPUBLICA FEDERATIVA DO BRASIL"},
  {"id": "Piece_6", "des": "Available in Brazil\n100REAIS\nREPUBLICA FEDERATIVA DO BRASIL"},
  {"id": "Piece_7", "des": "Available in Brazil\n200REAIS\nREPUBLICA FEDERATIVA DO BRASIL"},
  {"id": "Piece_8", "des": "Available in Indonesia\n1000\nBANK INDONESIA SERIBU RUPIAH"},
  {"id": "Piece_9", "des": "Available in Indonesia\n2000\nBANK INDONESIA SERIBU RUPIAH"},
  {"id": "Piece_10", "des": "Available in Indonesia\n5000\nBANK INDONESIA SERIBU RUPIAH"},
  {"id": "Piece_11", "des": "Available in Indonesia\n20000\nBANK INDONESIA SERIBU RUPIAH"},
  {"id": "Piece_12", "des": "Available in Indonesia\n10000\nBANK INDONESIA SERIBU RUPIAH"},
  {"id": "Piece_13", "des": "Available in Indonesia\n50000\nBANK INDONESIA SERIBU RUPIAH"},
  {"id": "Piece_14", "des": "Available in Indonesia\n100000\nBANK INDONESIA SERIBU RUPIAH"},
  {"id": "Piece_15", "des": "Available in Russia\n50"},
  {"id": "Piece_16", "des": "Available in Russia\n100"},
  {"id": "Piece_17", "des": "Available in Russia\n200"},
  {"id": "Piece_18", "des": "Available in Russia\n500"},
  {"id": "Piece_19", "des": "Available in Russia\n1000"},
  {"id": "Piece_20", "des": "Available in Russia\n2000"},
  {"id": "Piece_21", "des": "Available in Russia\n10"},
  {"id": "Piece_22", "des": "Available in Russia\n5000"},
  {"id": "Piece_23", "des": "Available in the United States\n1USD\nONE DOLLAR"},
  {"id": "Piece_24", "des": "Available in the United States\n2USD\nTWO DOLLARS"},
  {"id": "Piece_25", "des": "Available in the United States\n5USD\nFIVE DOLLARS"},
  {"id": "Piece_26", "des": "Available in the United States\n10USD\nTEN DOLLARS"},
  {"id": "Piece_27", "des": "Available in the United States\n20USD\nTWENTY DOLLARS"},
  {"id": "Piece_28", "des": "Available in the United States\n50USD\nFIFTY DOLLARS"},
  {"id": "Piece_29", "des": "Available in the United States\n100USD\nONE HUNDRED DOLLARS"}
])json";

std::vector<VOQKnowledgeView::Page> VOQKnowledgeView::ParsePages(const std::string& json) {
  std::vector<Page> pages;
  // The last argument turns exceptions off: malformed text gives a discarded value, which is not
  // an array, so it ends in the log line and an empty list.
  const nlohmann::json list = nlohmann::json::parse(json, nullptr, false);
  if (!list.is_array()) {
    engine::LogError("VOQKnowledgeView: the page list is not a JSON array");
    return pages;
  }
  for (const nlohmann::json& entry : list) {
    // An entry that is not an object is dropped, which moves the later pages up by one.
    if (!entry.is_object()) continue;
    // A missing key becomes an empty string, so the page is still added.
    pages.push_back({entry.value("id", std::string()), entry.value("des", std::string())});
  }
  return pages;
}

void VOQKnowledgeView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                            ViewStatusHandler handler) {
  GGView::Init(root, serialId, std::move(addressName), std::move(handler));
  ApplyScreenLabels(gameObject());
  if (PrefabBinder* binder = Binder()) {
    binder->SetButton("Button_Close", [this] { Close(); });
    binder->SetButton("Button_Next", [this] { OnNextClicked(); });
    if (const engine::GameObject* object = binder->FindObject("IVCurrency"))
      picture_ = object->GetComponent<engine::ui::Image>();
    if (const engine::GameObject* object = binder->FindObject("TVCurrencyDes"))
      description_ = object->GetComponent<engine::ui::Text>();
  }
  // The pages have to be parsed before ShowPage, which shows nothing while the list is empty.
  pages_ = ParsePages(kPagesJson);
  ShowPage(0);
  engine::SharedAudio().PlaySound("levelFail");
}

void VOQKnowledgeView::OnNextClicked() {
  if (pages_.empty()) return;
  // Wraps to the start: with 29 pages, index 27 goes on to 28, and from 28 the test 29 < 29 fails
  // and page 0 follows.
  ShowPage(index_ + 1 < static_cast<int>(pages_.size()) ? index_ + 1 : 0);
}

void VOQKnowledgeView::ShowPage(int index) {
  // Stored before the range check, so with an empty list index_ is 0 although no page is shown.
  index_ = index;
  if (index < 0 || index >= static_cast<int>(pages_.size())) return;
  const Page& page = pages_[static_cast<size_t>(index)];

  const PrefabBinder* binder = Binder();
  // The picture is borrowed from a SpriteRenderer on a layout object that serves as a sprite
  // store, so new pages need such an object in the layout.
  const engine::GameObject* resource = binder ? binder->FindObject(page.id) : nullptr;
  const engine::SpriteRenderer* source =
      resource ? resource->GetComponent<engine::SpriteRenderer>() : nullptr;
  // When either side is missing, the image keeps the sprite it had and the description below is
  // still updated.
  if (picture_ && source)
    picture_->SetSprite(source->sprite());
  else
    engine::LogError("VOQKnowledgeView: no picture for " + page.id);

  // The knowledge term of the page when the language has one, else the built-in text.
  const std::string key = "Knowledge/" + page.id;
  // A missing term is recognised by the key coming back unchanged: if "Knowledge/Piece_1" returns
  // itself, the built-in des is shown.
  const std::string& translated = Localization::GetTranslation(key);
  if (description_) description_->SetText(translated == key ? page.des : translated);
}

}  // namespace game
