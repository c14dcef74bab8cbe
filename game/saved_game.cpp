#include "saved_game.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

namespace porune {

namespace {

// The words for the game states, by their value.
constexpr std::array<std::string_view, 3> kStateWords = {"over", "playing", "cleared"};

void Append(std::string& out, std::int64_t value) {
  char text[24];
  const auto [end, ec] = std::to_chars(std::begin(text), std::end(text), value);
  (void)ec;  // always fits
  out.append(text, end);
}

// Whitespace-separated words, one at a time.
class Words {
 public:
  explicit Words(std::string_view text) : text_(text) {}

  bool Next(std::string_view& word) {
    const auto start = text_.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return false;
    text_.remove_prefix(start);
    const auto end = std::min(text_.find_first_of(" \t\r\n"), text_.size());
    word = text_.substr(0, end);
    text_.remove_prefix(end);
    return true;
  }
  bool AtEnd() const { return text_.find_first_not_of(" \t\r\n") == std::string_view::npos; }

 private:
  std::string_view text_;
};

template <typename Number>
bool ParseWhole(std::string_view word, Number& value) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

// Which tiles match each other: kinds 0..33 each on their own, then the flowers, then the seasons.
constexpr std::int32_t kMatchGroups = kFirstBonusKind + 2;
constexpr std::int32_t MatchGroup(std::int32_t kind) {
  return kind < kFirstBonusKind ? kind : kFirstBonusKind + (kind - kFirstBonusKind) / 4;
}

// What the reading steps need: the words, and where to say what went wrong.
struct Reader {
  Words words;
  std::string& why;

  bool Fail(std::string_view reason) {
    why = reason;
    return false;
  }
  bool Expect(std::string_view key) {
    std::string_view word;
    if (words.Next(word) && word == key) return true;
    why = "unreadable: no '";
    why.append(key);
    why += "' where it belongs";
    return false;
  }
  template <typename Number>
  bool Read(std::string_view what, Number& value) {
    std::string_view word;
    if (words.Next(word) && ParseWhole(word, value)) return true;
    why = "unreadable: ";
    why.append(what);
    why += " is not a number in range";
    return false;
  }
  bool ReadCoordinates(std::string_view what, std::int32_t& x, std::int32_t& y) {
    if (!Read(what, x) || !Read(what, y)) return false;
    if (x < 0 || x >= kColumns || y < 0 || y >= kRows) {
      why = std::string(what) + " lies off the board";
      return false;
    }
    return true;
  }
};

// A host and a random source that do nothing: the pair search on a copy of a read board needs
// a game to run in, and that game must reach nothing outside.
class SilentHost final : public GameHost, public RandomSource {
 public:
  void SetTitle(std::string_view) override {}
  void PlayOk() override {}
  void PlayBad() override {}
  int ShowOverDialog() override { return mrCancel; }
  void SetHintLabel(HintLabel, std::string_view) override {}
  void ShowHintDialog() override {}
  void CloseMainWindow() override {}
  void Pause(int) override {}
  std::int32_t Draw() override { return 0; }
};

// The board's words: "--" for an empty cell, the kind in two digits for a tile.
bool ReadBoard(Reader& r, Game& read) {
  if (!r.Expect("board")) return false;
  for (std::int32_t y = 0; y < kRows; ++y) {
    for (std::int32_t x = 0; x < kColumns; ++x) {
      std::string_view word;
      if (!r.words.Next(word)) return r.Fail("unreadable: the board ends early");
      TCell& cell = read.Board[x][y];
      std::int32_t kind = 0;
      if (word == "--") {
        cell = TCell{kLastVanishFrame, tsEmpty};
      } else if (word.size() == 2 && ParseWhole(word, kind) && kind >= 0 && kind < kTileKinds) {
        cell = TCell{kind, tsPresent};
      } else {
        return r.Fail("unreadable: a cell of the board is neither empty nor a tile");
      }
    }
  }
  return true;
}

// Whether the tiles on the board are what is left of a full deal after removing pairs.
bool CheckTiles(Reader& r, const Game& read) {
  std::array<std::int32_t, kTileKinds> perKind{};
  std::array<std::int32_t, kMatchGroups> perGroup{};
  for (const auto& column : read.Board) {
    for (const TCell& cell : column) {
      if (cell.State == tsEmpty) continue;
      ++perKind[static_cast<std::size_t>(cell.Kind)];
      ++perGroup[static_cast<std::size_t>(MatchGroup(cell.Kind))];
    }
  }
  for (std::int32_t k = 0; k < kTileKinds; ++k) {
    if (perKind[static_cast<std::size_t>(k)] > (k < kFirstBonusKind ? 4 : 1)) {
      return r.Fail("more tiles of kind " + std::to_string(k) + " than a deal holds");
    }
  }
  for (std::int32_t group = 0; group < kMatchGroups; ++group) {
    if (perGroup[static_cast<std::size_t>(group)] % 2 != 0) {
      return r.Fail(group < kFirstBonusKind
                        ? "an odd number of tiles of kind " + std::to_string(group)
                        : std::string("an odd number of ") +
                              (group == kFirstBonusKind ? "flowers" : "seasons"));
    }
  }
  return true;
}

}  // namespace

std::string WriteSavedGame(const Game& game, RandomState random) {
  std::string out;
  out.reserve(600);
  out.append(kSavedGameTag);
  out += ' ';
  Append(out, kSavedGameVersion);
  out += "\nstate ";
  const std::uint8_t state = game.GameState < kStateWords.size() ? game.GameState : gsOver;
  out.append(kStateWords[state]);
  // An end is under way from the moment its resolution takes the pending flag until the next
  // deal: written as pending, it is resolved once more where the game is read back.
  out += "\npending ";
  out += game.GameEndPending || state != gsPlaying ? '1' : '0';
  out += "\nstreak ";
  Append(out, game.WinStreak);
  out += "\nselection ";
  // Giving up leaves the flag set with no tile selected: only a selected tile is a selection.
  const bool selection = game.HasSelection && game.SelX >= 0 && game.SelX < kColumns &&
                         game.SelY >= 0 && game.SelY < kRows &&
                         game.Board[game.SelX][game.SelY].State == tsSelected;
  if (selection) {
    Append(out, game.SelX);
    out += ' ';
    Append(out, game.SelY);
  } else {
    out += "none";
  }
  out += "\nhint";
  for (std::int32_t value : {game.HintX1, game.HintY1, game.HintX2, game.HintY2}) {
    out += ' ';
    Append(out, value);
  }
  out += "\nrandom ";
  Append(out, random.seed);
  out += ' ';
  Append(out, static_cast<std::int64_t>(random.drawn));
  out += "\nboard";
  for (std::int32_t y = 0; y < kRows; ++y) {
    out += '\n';
    for (std::int32_t x = 0; x < kColumns; ++x) {
      const TCell& cell = game.Board[x][y];
      if (x > 0) out += ' ';
      if (cell.State == tsPresent || cell.State == tsSelected) {
        out += static_cast<char>('0' + cell.Kind / 10);
        out += static_cast<char>('0' + cell.Kind % 10);
      } else {
        out += "--";  // empty, or vanishing and as good as gone
      }
    }
  }
  out += '\n';
  return out;
}

bool ReadSavedGame(std::string_view text, Game& game, RandomState& random, std::string& why) {
  SilentHost silent;
  Game read(silent, silent);
  RandomState readRandom;
  Reader r{Words(text), why};

  std::string_view word;
  if (!r.words.Next(word) || word != kSavedGameTag) return r.Fail("not a saved game");
  std::int32_t version = 0;
  if (!r.Read("the version", version)) return false;
  if (version != kSavedGameVersion) {
    return r.Fail("saved by version " + std::to_string(version) + ", this is version " +
                  std::to_string(kSavedGameVersion));
  }

  if (!r.Expect("state")) return false;
  if (!r.words.Next(word)) return r.Fail("unreadable: no game state");
  std::size_t state = 0;
  while (state < kStateWords.size() && kStateWords[state] != word)
    ++state;
  if (state == kStateWords.size()) return r.Fail("unreadable: an unknown game state");
  read.GameState = static_cast<TGameState>(state);

  std::int32_t pending = 0;
  if (!r.Expect("pending") || !r.Read("pending", pending)) return false;
  if (pending != 0 && pending != 1) return r.Fail("unreadable: pending is neither 0 nor 1");
  read.GameEndPending = pending == 1;
  // A game not in play is waiting for its end to be resolved; one in play has no end pending.
  if (read.GameEndPending != (read.GameState != gsPlaying)) {
    return r.Fail(read.GameEndPending ? "an end pending in a game still in play"
                                      : "a game over whose end is not pending");
  }

  if (!r.Expect("streak") || !r.Read("the streak", read.WinStreak)) return false;
  if (read.WinStreak < 0) return r.Fail("a streak below 0");
  if (read.WinStreak > kLongestStreak) return r.Fail("a streak longer than any tab plays");

  if (!r.Expect("selection")) return false;
  if (!r.words.Next(word)) return r.Fail("unreadable: no selection");
  if (word != "none") {
    read.HasSelection = true;
    if (!ParseWhole(word, read.SelX)) return r.Fail("unreadable: the selection");
    if (!r.Read("the selection", read.SelY)) return false;
    if (read.SelX < 0 || read.SelX >= kColumns || read.SelY < 0 || read.SelY >= kRows) {
      return r.Fail("the selection lies off the board");
    }
  }

  if (!r.Expect("hint") || !r.ReadCoordinates("the hint", read.HintX1, read.HintY1) ||
      !r.ReadCoordinates("the hint", read.HintX2, read.HintY2)) {
    return false;
  }

  if (!r.Expect("random") || !r.Read("the seed", readRandom.seed) ||
      !r.Read("the count of draws", readRandom.drawn)) {
    return false;
  }
  if (readRandom.drawn > kMostDrawn) return r.Fail("more draws than any game takes");

  if (!ReadBoard(r, read)) return false;
  if (!r.words.AtEnd()) return r.Fail("unreadable: more after the board");
  if (!CheckTiles(r, read)) return false;

  if (read.HasSelection) {
    TCell& selected = read.Board[read.SelX][read.SelY];
    if (selected.State != tsPresent) return r.Fail("the selection is not on a tile");
    selected.State = tsSelected;
  }
  if (read.GameState == gsCleared && read.AnyTilesLeft()) {
    return r.Fail("a cleared board with tiles on it");
  }
  if (read.GameState != gsCleared) {
    // A game in play always holds a removable pair; the selected tile counts as one of it. A
    // game over ended because none was left (or with nothing left, given up).
    if (read.HasSelection) read.Board[read.SelX][read.SelY].State = tsPresent;
    const std::array<std::int32_t, 4> hint = {read.HintX1, read.HintY1, read.HintX2, read.HintY2};
    const bool pair = read.FindPair();
    read.HintX1 = hint[0], read.HintY1 = hint[1], read.HintX2 = hint[2], read.HintY2 = hint[3];
    if (read.HasSelection) read.Board[read.SelX][read.SelY].State = tsSelected;
    if (read.GameState == gsPlaying && !pair) {
      return r.Fail("a game in play without a removable pair");
    }
    if (read.GameState == gsOver && pair) return r.Fail("a game over with a removable pair left");
  }

  // Everything checked: the game takes it all at once.
  game.GameState = read.GameState;
  game.GameEndPending = read.GameEndPending;
  game.WinStreak = read.WinStreak;
  game.HasSelection = read.HasSelection;
  game.SelX = read.SelX;
  game.SelY = read.SelY;
  game.HintX1 = read.HintX1;
  game.HintY1 = read.HintY1;
  game.HintX2 = read.HintX2;
  game.HintY2 = read.HintY2;
  for (std::int32_t x = 0; x < kColumns; ++x) {
    for (std::int32_t y = 0; y < kRows; ++y)
      game.Board[x][y] = read.Board[x][y];
  }
  random = readRandom;
  return true;
}

}  // namespace porune
