// Binding: parse, check, choose phrases and pack, encode every line, lay out the image.
#include "book/writer/bind.h"

#include "book/bound_book.h"
#include "book/writer/book_checks.h"
#include "book/writer/colour_runs.h"
#include "book/writer/image_layout.h"
#include "book/writer/phrase_packer.h"
#include "book/writer/source_parser.h"

namespace book {

namespace {

// Turns a book source into image bytes, giving up at the first stage that fails. Colour lines are
// encoded at once, while text lines that may use phrases are gathered, packed together and put
// back in their places before the layout. A line that begins with the literal marker, or holds a
// byte that would be taken for a phrase code, gets a marker in front instead of being packed.
bool NeedsLiteral(const BookLine& L) {
  if (L.ForceLiteral) return true;
  if (!L.Text.empty() && uint8_t(L.Text[0]) == LiteralMarker) return true;
  for (char C : L.Text)
    if (IsPhraseCode(uint8_t(C))) return true;
  return false;
}

// Unused slots get length 0 and spaces. A phrase must not pass six characters, or it would run
// into the next slot.
std::vector<uint8_t> PhraseTableOf(const std::vector<std::string>& Phrases) {
  std::vector<uint8_t> Table(PhraseTableBytes, ' ');
  for (size_t K = 0; K < PhraseSlots; ++K) {
    const std::string P = K < Phrases.size() ? Phrases[K] : std::string();
    Table[K * PhraseSlotBytes] = uint8_t(P.size());
    for (size_t I = 0; I < P.size(); ++I) Table[K * PhraseSlotBytes + 1 + I] = uint8_t(P[I]);
  }
  return Table;
}

}  // namespace

BindResult BindBookSource(std::string_view Source, std::string_view FileName) {
  BindResult R;
  BookSource Book;
  if (!ParseBookSource(Source, FileName, Book, R.Error) || !CheckBook(Book, FileName, R.Error))
    return R;

  std::vector<StoredLine> Stored;
  std::vector<PackLine> Packs;
  // SIZE_MAX marks the lines that are not packed, whose Bytes are already final.
  std::vector<size_t> PackOf(Book.Lines.size(), SIZE_MAX);
  for (size_t I = 0; I < Book.Lines.size(); ++I) {
    const BookLine& L = Book.Lines[I];
    Stored.push_back({L.SourceLine, {}});
    if (L.Kind != LineKind::Text) {
      Stored.back().Bytes = EncodeColourLine(L);
    } else if (Book.PhrasesOn && NeedsLiteral(L)) {
      Stored.back().Bytes = char(LiteralMarker) + L.Text;
    } else if (Book.PhrasesOn) {
      PackOf[I] = Packs.size();
      Packs.push_back({L.Text, ProtectedPrefix(L.Text), {}});
    } else {
      Stored.back().Bytes = L.Text;
    }
  }
  std::vector<std::string> Phrases;
  if (Book.PhrasesOn) PackWithPhrases(Packs, Book.PageBreakChar, Phrases);
  for (size_t I = 0; I < Book.Lines.size(); ++I)
    if (PackOf[I] != SIZE_MAX) Stored[I].Bytes = std::move(Packs[PackOf[I]].Packed);
  // Menu screen rows go last, so their line numbers follow on from the book's.
  for (const BookLine& L : Book.MenuScreen) Stored.push_back({L.SourceLine, EncodeColourLine(L)});

  if (!LayOutImage(Book, Stored, FileName, R.Image, R.Error)) {
    R.Image.clear();
    return R;
  }
  R.PhraseTable = PhraseTableOf(Phrases);
  R.Ok = true;
  return R;
}

}  // namespace book
