#pragma once

#include <array>
#include <string_view>

namespace game {

// Tile types of the board. 1 to 29 are the banknote tiles; a layout slot of type 0 is dealt one
// of its level's random types at spawn. The name of a type is also the name of its tile object in
// the pieces pool.
enum class PieceType : int {
  Piece_Random = 0,
  Piece_1 = 1,
  Piece_29 = 29,
  Piece_Cash = 30,
  Piece_Chest = 31,
};

inline constexpr int kFirstBanknoteType = 1;
inline constexpr int kLastBanknoteType = 29;
inline constexpr int kPieceTypeCount = 32;  // 0 .. Piece_Chest

constexpr bool IsValidPieceType(int type) {
  return type >= 0 && type < kPieceTypeCount;
}

namespace detail {
inline constexpr std::array<std::string_view, kPieceTypeCount> kPieceTypeNames{
    "Piece_Random", "Piece_1",  "Piece_2",    "Piece_3",    "Piece_4",  "Piece_5",  "Piece_6",
    "Piece_7",      "Piece_8",  "Piece_9",    "Piece_10",   "Piece_11", "Piece_12", "Piece_13",
    "Piece_14",     "Piece_15", "Piece_16",   "Piece_17",   "Piece_18", "Piece_19", "Piece_20",
    "Piece_21",     "Piece_22", "Piece_23",   "Piece_24",   "Piece_25", "Piece_26", "Piece_27",
    "Piece_28",     "Piece_29", "Piece_Cash", "Piece_Chest"};
}  // namespace detail

// "Piece_7", "Piece_Cash", ...; empty for a number outside the enumeration.
constexpr std::string_view PieceTypeName(int type) {
  return IsValidPieceType(type) ? detail::kPieceTypeNames[static_cast<size_t>(type)]
                                : std::string_view{};
}
constexpr std::string_view PieceTypeName(PieceType type) {
  return PieceTypeName(static_cast<int>(type));
}

}  // namespace game
