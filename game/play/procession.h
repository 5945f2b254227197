#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/component.h"
#include "engine/tween/sequence.h"
#include "game/play/notification.h"
#include "game/play/piece_type.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace game {

class Piece;
struct BoardHooks;

// One tile in the tray, with where it lay on the board.
struct TrayRecord {
  Piece* piece = nullptr;
  engine::Vec3 pos;
  engine::Vec3 eulerAngles;
  int sortingOrder = 0;
};

// The seven-slot collection tray. A picked tile enters beside the last tile of
// its type, the slots are laid out again by tween, three of a type clear (with
// the combo step and the clear reward, or the cash-tile and chest popups), and
// after every pick the tray decides the level: seven tiles with no set of
// three, or an eighth tile, lose; an empty board wins. It also carries out the
// take-back: the rightmost tile flies back to its place on the board.
class Procession : public engine::Component {
 public:
  // Registers "Procession" for object tree files: {"crates": "Crates"}, the
  // path (from this object) of the tray's parent, whose children are the slot
  // markers in slot order.
  static void Register(engine::ComponentRegistry& registry);

  static constexpr int capacity = 7;
  static constexpr size_t kTypeSlots = 40;

  std::string cratesPath = "Crates";
  engine::GameObject* Crates = nullptr;
  // Slot i's world position is where the tile of record i rests.
  std::vector<engine::GameObject*> CrateList;
  std::vector<TrayRecord> piecesInfoList;
  // Tiles of each PieceType in the tray, including a set about to clear.
  std::array<int, kTypeSlots> records{};
  engine::Sequence queueSequence;
  engine::Sequence clearSequence;

  void Initialize();
  void ResetTray();
  void AddToList(Piece& piece);
  // Lays the tray out again by tween; then clears a set of three when `clearSetAfter`.
  void UpdateQueueState(bool clearSetAfter);
  bool CheckFail();
  void ThreeDisappear();
  void PlayClear(const std::array<TrayRecord, 3>& three);
  bool BackToCheckerboard();

  int CountOf(PieceType type) const { return records[static_cast<size_t>(type)]; }

 protected:
  void OnDestroy() override;

 private:
  static const BoardHooks* Hooks();
  int FirstTypeWithSet() const;
  void Lose(size_t count);
  void Win();
  void PayClearReward(const std::array<TrayRecord, 3>& three);

  Notification<>::Token resetToken_ = 0;
  // The delayed queueing of the win popup.
  engine::RoutineHandle winDelay_;
};

}  // namespace game
