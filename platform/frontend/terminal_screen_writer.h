// Brings a host terminal from what it shows to a new screen image with as few bytes as
// it can: it keeps a model of the terminal (cells, cursor, attributes, scroll region,
// saved cursor), writes only the cells that differ, moves the cursor the cheapest way,
// and turns a screen whose rows moved into a scroll of a region. Pure: it writes ECMA-48
// sequences into a string and never touches the terminal itself. Rows and columns from 0.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/front_end.h"
#include "platform/frontend/terminal_colours.h"
#include "platform/frontend/terminal_glyphs.h"

namespace platform::terminal {

// What the writer may assume of the terminal, from its description.
struct TerminalTraits {
  int Lines = 25;                // the terminal's height
  int Colours = 16;              // colours it shows (0: none)
  bool BackColourErase = false;  // erased and scrolled-in cells take the current background
  bool ScrollRegion = false;     // DECSTBM, index and reverse index within it
  bool ScrollMany = false;       // CSI n S and CSI n T
  bool WrapGlitch = true;        // the cursor stays on a row's last cell after writing it
  bool ColumnAddress = true;     // CSI n G
  bool RowAddress = true;        // CSI n d
  bool Repeat = false;           // CSI n b writes the character before n times more
  std::string CursorInvisible;   // empty: the cursor cannot be hidden
  std::string CursorNormal;
  std::shared_ptr<const GlyphEncoding> Glyphs = Utf8Glyphs();  // never null
};

class ScreenWriter {
 public:
  static constexpr int Columns = 80;
  static constexpr int MaxRows = 50;

  explicit ScreenWriter(const TerminalTraits& Traits) : Traits_(Traits) {}
  void SetTraits(const TerminalTraits& Traits) {
    Traits_ = Traits;
    Valid_ = false;
    LooksFor_ = -1;
  }

  // Forgets what the terminal shows: the next Update clears it and writes every cell.
  void Invalidate() { Valid_ = false; }
  // For tests: run every plan in full instead of passing over those whose floor cannot
  // beat the best so far, and number the rows anew each update instead of carrying the
  // numbers over; to the byte, the bytes written must be the same either way.
  void WeighEveryPlan(bool On) { WeighEvery_ = On; }
  // A large update then takes only a plan that is the shortest to the byte.
  void WeighToTheByte(bool On) { ToTheByte_ = On; }
  // Appends to Out what turns the terminal's rows 0 to Image.Rows - 1 into Image, with the
  // cursor where Image has it (or hidden).
  void Update(const ScreenImage& Image, std::string& Out);

  // A cell as the terminal shows it: the code page 437 code (blanks as 20h) and a packed
  // look; exposed for tests. Both 16 bits wide, so a cell has no padding.
  struct Cell {
    uint16_t Code = 0x20;
    uint16_t Look = 0xFFFF;  // 0xFFFF: not known
    bool operator==(const Cell&) const = default;
  };

  // The terminal's current graphic rendition.
  struct Rendition {
    uint8_t Fg = 16;  // 0-15, 16 the terminal's default
    uint8_t Bg = 16;
    bool Bold = false, Blink = false, Underline = false, Reverse = false;
    bool operator==(const Rendition&) const = default;
  };

  // Rows of cells that models share: a model that writes a row another holds too takes a
  // copy of it first, so trying a plan copies only the rows it writes.
  static constexpr int StoreRows = 3 * MaxRows;
  struct RowStore {
    static constexpr uint8_t Free = 0xFF;
    std::array<std::array<Cell, Columns>, StoreRows> Rows{};
    std::array<uint8_t, StoreRows> Owner{};  // the model holding the row, or Free
    std::array<uint8_t, StoreRows> Spare{};  // the free rows, SpareCount of them
    int SpareCount = 0;
    // Each model's rows, TakenCount of them: the shown model's, then the two trials'.
    std::array<std::array<uint8_t, StoreRows>, 3> Taken{};
    std::array<int, 3> TakenCount{};
    uint8_t Take(uint8_t By);
    void Release(uint8_t By);
  };

  struct Model {
    std::array<uint8_t, MaxRows> RowAt{};  // each screen row's cells in the row store
    int Row = 0, Column = 0;
    bool RowKnown = false, ColumnKnown = false;
    Rendition Sgr;
    bool SgrKnown = false;
    int Top = 0, Bottom = 0;  // scroll region
    bool RegionKnown = false;
    int SavedRow = -1, SavedColumn = -1;  // DECSC; -1: nothing saved by us
    Rendition SavedSgr;
    int Alternate = -1;       // the alternate character set: -1 not known, 0 off, 1 on
    int SavedAlternate = -1;  // DECSC saves it too
    int CursorShown = -1;     // -1 not known, 0 hidden, 1 shown
  };

 private:
  struct Plan {
    bool Clear = false;  // clear the screen first
    bool Scroll = false;
    int Top = 0, Bottom = 0;
    int Shift = 0;  // rows the region's content moves up (negative: down)
    bool OutsideFirst = false;
    bool ByLines = false;  // line feeds or reverse indexes instead of one scroll sequence
    bool operator==(const Plan&) const = default;
  };
  // A plan's rows cost what they do by where the plan brings each shown row: plans that
  // differ only in the order of their steps or in how they scroll share their floors.
  struct Shape {
    bool Clear = false, Scroll = false;
    int Top = 0, Bottom = 0, Shift = 0;
    bool operator==(const Shape&) const = default;
  };
  struct ShapeFloors {
    Shape Of;
    bool QuickKnown = false;
    size_t Quick = 0, QuickExtra = 0, QuickRows = 0;  // QuickFloor's sums over the rows
    int Known = 0;                                    // rows with Rows and Done worked out
    std::array<uint16_t, MaxRows> Rows;               // each row's floor over what it shows then
    std::array<bool, MaxRows> Done;                   // whether the row shows what it wants already
    size_t Sum = 0, Writing = 0;                      // over the Known rows: their floors, and
                                                      // the rows whose floor is not nothing
    int ToDoCount = 0;                                // of the Known rows, those not Done, in order
    std::array<uint8_t, MaxRows> ToDo;
  };
  void Wanted(const ScreenImage& Image);
  bool Run(const Plan& P, const ShapeFloors& Floors, Model& M, uint8_t Holder, std::string& Out,
           size_t Stop);
  bool RowsEqual(int WantRow, int ShownRow) const;
  void ClassifyRows();
  // The clear, the cells alone, and up to five scrolls four ways.
  static constexpr int MaxPlans = 22;
  static constexpr size_t LargeUpdate = 512;
  struct PlanList : std::array<Plan, MaxPlans> {
    int Count = 0;
  };
  void ScrollPlans(PlanList& Plans) const;
  size_t FixedCost(const Plan& P) const;
  ShapeFloors& FloorsOf(const Plan& P);
  int SourceRow(const Plan& P, int Row) const;
  // A floor past Limit may stop there.
  size_t Floor(const Plan& P, size_t Limit = SIZE_MAX);
  size_t QuickFloor(const Plan& P, size_t& Guess);
  void QuickSums();
  // The terminal's last row when it has no wrap glitch: its last cell is never written, so
  // floors leave that cell out and quick floors weigh the row in full. -1 otherwise.
  int OddRow() const { return !Traits_.WrapGlitch ? Traits_.Lines - 1 : -1; }
  // What a row that does not show what it wants adds to a quick floor's guess.
  size_t QuickExtra(int Row) const { return std::max<size_t>(1, WantBlankFloor_[size_t(Row)]) - 1; }
  size_t RowFloor(int Row, const Cell* Shown) const;
  size_t ShownRowFloor(int Row, int From);
  void ResetModel();
  void KeepModel(const Model& M);
  const Cell* ShownCells(int Row) const { return Store_.Rows[Shown_.RowAt[size_t(Row)]].data(); }
  size_t BlankRowFloor(int Row) const;
  size_t MarginCost(bool Known, int Top, int Bottom) const;
  size_t ClearedMarginCost() const;

  TerminalTraits Traits_;
  bool Valid_ = false;
  RowStore Store_;
  Model Shown_;  // its rows are the store's rows held by model 0
  int Rows_ = 0;
  // The wanted cells and the image's, by row: each row's slot in WantRows_ and ImageRows_,
  // so that rows that move take their slot along instead of being copied.
  static constexpr int Slots = 2 * MaxRows;
  std::array<std::array<Cell, Columns>, Slots> WantRows_{};
  std::array<std::array<uint8_t, Columns * 2>, Slots> ImageRows_{};
  std::array<uint8_t, MaxRows> Slot_{};
  std::array<const Cell*, MaxRows> WantRow_{};  // WantRows_[Slot_[Row]]
  // Per row: a digest of the wanted and the shown cells, so most unequal rows are told
  // apart without comparing them; and where the wanted row's blanks that an erase can
  // give begin.
  std::array<uint64_t, MaxRows> WantDigest_{}, ShownDigest_{};
  // Equal rows, and only they, share a number. The numbers carry over from one update to
  // the next while ClassesKnown_: a row that moved keeps its number, and only new rows
  // (NewClass) are compared with the others.
  static constexpr uint8_t NewClass = 0xFF;
  std::array<uint8_t, MaxRows> WantClass_{}, ShownClass_{};
  bool ClassesKnown_ = false;
  std::array<int, MaxRows> TrailFrom_{};
  // ShownRowFloor's, by wanted row and shown row, plus one (0: not worked out yet); and
  // the entries set this update, to be cleared before the next.
  std::array<uint16_t, MaxRows * MaxRows> FloorMemo_{};
  std::array<uint16_t, MaxRows * MaxRows> FloorMemoSet_{};
  int FloorMemoCount_ = 0;
  // Per wanted row: BlankRowFloor over all its cells, and its cells that are not the
  // blank of its last cell's look.
  std::array<uint16_t, MaxRows> WantBlankFloor_{};
  std::array<uint8_t, MaxRows> WantOnBlank_{};
  // QuickFloor's sums over the rows before each, for rows that stay where they are (but
  // for the terminal's last row without the wrap glitch) and for rows that come in blank:
  // their floors, their extra guesses, and the rows whose floor is not nothing.
  struct QuickSum {
    uint16_t Same = 0, SameExtra = 0, Blank = 0, BlankRows = 0;
  };
  std::array<QuickSum, MaxRows + 1> QuickSums_{};
  bool ShownDigestsKnown_ = false;
  bool Changed_ = true;                       // the last image differed from the one before
  bool Settled_ = false;                      // the last update wrote nothing
  int LastMove_ = 1;                          // how far rows moved in the image last
  PlanList Plans_;                            // the plans of an update
  std::array<ShapeFloors, MaxPlans> Shapes_;  // their shapes' floors, ShapeCount_ of them
  int ShapeCount_ = 0;
  // The plans' trials: the model each leaves (models 1 and 2) and the bytes it writes.
  std::array<Model, 2> Trials_;
  std::array<std::string, 2> TrialBytes_;
  bool WeighEvery_ = false;
  bool ToTheByte_ = false;
  int LooksFor_ = -1;      // the colour mode Looks_ was made for
  int ImageRowCount_ = 0;  // the rows of the image the wanted cells were made from
  std::array<uint64_t, MaxRows> RawDigest_{};  // of the image's rows
  std::array<uint16_t, 256> Looks_{};
  std::array<uint16_t, 256> BlankLooks_{};  // of a blank in each attribute
  std::array<bool, 256> Hidden_{};
  bool CursorVisible_ = false;
  int CursorRow_ = 0, CursorColumn_ = 0;
};

}  // namespace platform::terminal
