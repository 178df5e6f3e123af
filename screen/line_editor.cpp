/*
 * Edits one line of text in a fixed-width screen field until Enter, Escape, Up or Down ends it.
 * EditLine sorts each key into printable, extended or control and hands it to a helper that
 * changes the text, the position and the console cursor together. E.Pos is the 1-based place in
 * the text where the next key acts, and the cursor has to stay on the matching cell, because the
 * helpers step it relative to where it stands. Insert mode is kept in Screen, not in EditState, so
 * it outlasts a single edit.
 */
#include "screen/line_editor.h"

#include "platform/pc/pc.h"
#include "screen/keys.h"
#include "screen/line_input.h"

namespace screen {

using platform::Column;
using platform::Row;

namespace {

constexpr uint8_t Backspace = 8;

int Length(const EditState& E) {
  return int(E.Text.size());
}

void CursorTo(Screen& S, const EditState& E, Column X) {
  S.Machine->Console.GotoXY(X.Value, E.Y.Value);
}

Column CursorAt(Screen& S) {
  return Column(S.Machine->Console.WhereX());
}

// A paste is typed text: the keyboard takes it while the editor waits for a key, and
// only then.
uint8_t AwaitTypedKey(Screen& S) {
  // The destructor clears the flag however AwaitKey is left, an exception included.
  struct Taking {
    platform::KeyboardBuffer& K;
    explicit Taking(platform::KeyboardBuffer& Keyboard) : K(Keyboard) { K.TakesPastedText = true; }
    ~Taking() { K.TakesPastedText = false; }
  } Guard(S.Machine->Keyboard);
  return AwaitKey(S);
}

void OverwriteChar(Screen& S, EditState& E, uint8_t Key) {
  if (E.Pos == Length(E) + 1) {
    E.Text += char(Key);
  } else {
    E.Text[size_t(E.Pos - 1)] = char(Key);
  }
  char C = char(Key);
  S.Machine->Console.Write(std::string_view(&C, 1));
  // At the last cell Pos stays put, so further keys replace that character: with MaxLen 3, typing
  // C and then D after "AB" gives "ABD".
  if (E.Pos == E.MaxLen) {
    CursorTo(S, E, CursorAt(S) - 1);  // stay on the field's last cell
  } else {
    E.Pos += 1;
  }
}

// Extended keys; true when the key ends the edit.
bool HandleExtended(Screen& S, EditState& E, uint8_t Key) {
  switch (Key) {
    case ScanCode::Del:
      EditDeleteChar(S, E);
      break;
    case ScanCode::Ins:
      S.InsertMode = !S.InsertMode;
      break;
    case ScanCode::Left:
      if (E.Pos != 1) {
        CursorTo(S, E, CursorAt(S) - 1);
        E.Pos -= 1;
      }
      break;
    case ScanCode::Right:
      // The position may go one past the text, to append, but not past the field: "AB" in a field
      // of 5 stops at 3.
      if (E.Pos < E.MaxLen && E.Pos <= Length(E)) {
        CursorTo(S, E, CursorAt(S) + 1);
        E.Pos += 1;
      }
      break;
    case ScanCode::Home:
      CursorTo(S, E, E.X);
      E.Pos = 1;
      break;
    case ScanCode::End:
      // A full field has no free cell after the text, so End stops on the last character instead
      // of behind it.
      if (Length(E) < E.MaxLen) {
        CursorTo(S, E, E.X + Length(E));
        E.Pos = Length(E) + 1;
      } else {
        CursorTo(S, E, E.X + Length(E) - 1);
        E.Pos = Length(E);
      }
      break;
    case ScanCode::Up:
    case ScanCode::Down:
      return true;
    default:
      break;
  }
  return false;
}

}  // namespace

void EditInsertChar(Screen& S, EditState& E, uint8_t Key) {
  if (Length(E) >= E.MaxLen) return;
  // Saved first because redrawing the text moves the cursor. Inserting B at position 2 of "AC"
  // gives "ABC" and position 3.
  Column C = CursorAt(S);
  E.Text.insert(size_t(E.Pos - 1), 1, char(Key));
  WriteAtPosition(S, E.X, E.Y, E.Text);
  if (E.Pos == E.MaxLen) {
    CursorTo(S, E, C);
  } else {
    E.Pos += 1;
    CursorTo(S, E, C + 1);
  }
}

void EditDeleteChar(Screen& S, EditState& E) {
  Column C = CursorAt(S);
  if (E.Pos <= Length(E)) E.Text.erase(size_t(E.Pos - 1), 1);
  // The added blank erases the cell that the shortened text no longer covers.
  WriteAtPosition(S, E.X, E.Y, E.Text + ' ');
  CursorTo(S, E, C);
}

std::string EditLine(Screen& S, Column X, Row Y, int MaxLen, std::string_view Init,
                     uint8_t& LastKey) {
  platform::ConsoleDriver& Console = S.Machine->Console;
  const std::string Initial(Init);
  EditState E;
  E.Text = Initial;
  E.X = X;
  E.Y = Y;
  E.MaxLen = MaxLen;
  bool FirstKey = true;
  WriteAtPosition(S, X, Y, E.Text);
  SetInputCursor(S);
  E.Pos = Length(E) + 1;

  for (;;) {
    uint8_t Key = AwaitTypedKey(S);
    bool Extended = S.ExtendedKey;
    bool Typed = !Extended && IsEditableChar(Key);
    if (FirstKey && Typed) {  // the first printable key replaces the initial text
      E.Text.clear();
      E.Pos = 1;
      CursorTo(S, E, X);
      if (MaxLen > 0) Console.Write(std::string(size_t(MaxLen), ' '));
      CursorTo(S, E, X);
    }
    // Any first key ends the replacing, so pressing an arrow first keeps the initial text for
    // editing.
    FirstKey = false;

    if (Typed) {
      // A full initial text leaves Pos at MaxLen + 1, where typed keys are ignored until the
      // position moves back.
      if (E.Pos <= MaxLen) {
        if (S.InsertMode) {
          EditInsertChar(S, E, Key);
        } else {
          OverwriteChar(S, E, Key);
        }
      }
      continue;
    }
    if (Extended) {
      if (HandleExtended(S, E, Key)) {
        LastKey = Key;
        return E.Text;
      }
      continue;
    }
    switch (Key) {
      case Backspace:
        if (E.Pos > 1) {
          // Stepping back first makes the delete hit the character on the left: "ABC" at position
          // 3 becomes "AC" at 2. EditDeleteChar puts the cursor back where it was, so it is moved
          // left afterwards.
          E.Pos -= 1;
          EditDeleteChar(S, E);
          CursorTo(S, E, CursorAt(S) - 1);
        }
        break;
      case EscKey:
        E.Text = Initial;
        WriteAtPosition(S, X, Y, E.Text);
        // Blanks out what was typed beyond the restored text: "AB" in a field of 5 needs three.
        if (MaxLen > Length(E)) Console.Write(std::string(size_t(MaxLen - Length(E)), ' '));
        LastKey = Key;
        return E.Text;
      case EnterKey:
        LastKey = Key;
        return E.Text;
      default:
        break;
    }
  }
}

}  // namespace screen
