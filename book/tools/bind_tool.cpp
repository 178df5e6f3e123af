// quire-bind. Every output is bound and made whole in memory first and then written by
// WriteWholeFile, so a refusal or a failed write leaves the target's name as it was.
#include "book/tools/bind_tool.h"

#include <fstream>
#include <iterator>

#include "book/bound_book.h"
#include "book/tools/book_summary.h"
#include "book/tools/output_file.h"
#include "book/tools/reader_image.h"
#include "book/writer/bind.h"
#include "book/writer/cpp_source.h"
#include "platform/core/manuscript_layout.h"

namespace book {

namespace {

// Parses the command line, then either prints a bound book as text or writes one or two output
// files. Printing goes through Dump, which gets the image and phrase table from LoadBook. Writing
// binds the source, collects finished Output items in memory and hands them to WriteWholeFile,
// after the checks on the template and on the source's name. The result is 0 for success or help,
// 1 when reading, binding or writing fails, and 2 for a bad command line.
constexpr const char* Usage =
    "usage: quire-bind SOURCE --reader -o READER  write a reader that carries the book\n"
    "       quire-bind SOURCE -o IMAGE      write the raw image (header, banks, phrase table)\n"
    "       quire-bind SOURCE --cpp OUT.cpp  write the C++ source that carries the book\n"
    "       quire-bind --check SOURCE        print what the book would be, or why it is refused\n"
    "       quire-bind --dump FILE           print a bound image, or a source's binding, as text\n";

bool ReadFile(const std::string& Name, std::string& Data) {
  std::ifstream In(Name, std::ios::binary);
  if (!In) return false;
  Data.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  return !In.bad();
}

// The book in Name, a raw image or a source bound on the fly; false after a message.
bool LoadBook(const std::string& Name, std::vector<uint8_t>& Image, std::vector<uint8_t>& Table,
              std::ostream& Err) {
  std::string Data;
  if (!ReadFile(Name, Data)) {
    Err << "quire-bind: cannot read " << Name << "\n";
    return false;
  }
  // The size alone decides: a file of exactly image plus phrase table is split as a raw image, and
  // any other size is bound as source text.
  if (Data.size() == platform::manuscript::ImageBytes + PhraseTableBytes) {
    Image.assign(Data.begin(), Data.begin() + std::ptrdiff_t(platform::manuscript::ImageBytes));
    Table.assign(Data.begin() + std::ptrdiff_t(platform::manuscript::ImageBytes), Data.end());
    return true;
  }
  BindResult R = BindBookSource(Data, Name);
  if (!R.Ok) {
    Err << R.Error << "\n";
    return false;
  }
  Image = std::move(R.Image);
  Table = std::move(R.PhraseTable);
  return true;
}

int Dump(const std::string& Name, bool SummaryOnly, std::ostream& Out, std::ostream& Err) {
  std::vector<uint8_t> Image, Table;
  if (!LoadBook(Name, Image, Table, Err)) return 1;
  if (SummaryOnly) {
    Out << Name << " binds:\n" << BookSummary(Image, Table);
  } else {
    Out << DumpBoundBook(Image, Table);
  }
  return 0;
}

// One finished file waiting to be written; Kind decides whether it gets execute permission.
struct Output {
  std::string Name;
  std::string Bytes;
  FileKind Kind = FileKind::Data;
};

}  // namespace

int RunBindTool(const std::vector<std::string>& Args, const std::string& ReaderTemplate,
                std::ostream& Out, std::ostream& Err) {
  std::string Source, ImageName, CppName, DumpName, CheckName;
  bool Reader = false;
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    const bool HasValue = I + 1 < Args.size();
    if (A == "-h" || A == "--help") {
      Out << Usage;
      return 0;
    } else if (A == "--reader") {
      Reader = true;
    } else if ((A == "-o" || A == "--cpp" || A == "--dump" || A == "--check") && HasValue) {
      (A == "-o"       ? ImageName
       : A == "--cpp"  ? CppName
       : A == "--dump" ? DumpName
                       : CheckName) = Args[++I];
    } else if (!A.empty() && A[0] != '-' && Source.empty()) {
      // Only the first bare word becomes the source; a second one is refused.
      Source = A;
    } else {
      Err << "quire-bind: unexpected argument " << A << "\n" << Usage;
      return 2;
    }
  }
  if (!DumpName.empty() || !CheckName.empty()) {
    if (!Source.empty() || !ImageName.empty() || !CppName.empty() || Reader ||
        (!DumpName.empty() && !CheckName.empty())) {
      // When both options were given, the message names --dump.
      Err << "quire-bind: " << (DumpName.empty() ? "--check" : "--dump")
          << " takes one file and nothing else\n"
          << Usage;
      return 2;
    }
    return DumpName.empty() ? Dump(CheckName, true, Out, Err) : Dump(DumpName, false, Out, Err);
  }
  // --reader only changes what -o writes, so it needs -o even when --cpp is present.
  if (Source.empty() || (ImageName.empty() && CppName.empty()) || (Reader && ImageName.empty())) {
    Err << Usage;
    return 2;
  }
  std::string Text;
  if (!ReadFile(Source, Text)) {
    Err << "quire-bind: cannot read " << Source << "\n";
    return 1;
  }
  const BindResult R = BindBookSource(Text, Source);
  if (!R.Ok) {
    Err << R.Error << "\n";
    return 1;
  }

  std::vector<Output> Outputs;
  if (!ImageName.empty() && Reader) {
    Output O{ImageName, {}, FileKind::Program};
    std::string Error;
    // The template is read into O.Bytes and changed there, so its own file stays untouched.
    if (!ReadFile(ReaderTemplate, O.Bytes)) {
      Err << "quire-bind: cannot read the reader template " << ReaderTemplate << "\n";
      return 1;
    }
    if (!WriteBookIntoReader(O.Bytes, R.Image, R.PhraseTable, Error)) {
      Err << "quire-bind: the reader template " << ReaderTemplate << " is " << Error << "\n";
      return 1;
    }
    Outputs.push_back(std::move(O));
  } else if (!ImageName.empty()) {
    // The image comes first and the table follows, the order in which LoadBook splits a raw file
    // for --dump.
    Output O{ImageName, std::string(R.Image.begin(), R.Image.end()), FileKind::Data};
    O.Bytes.append(R.PhraseTable.begin(), R.PhraseTable.end());
    Outputs.push_back(std::move(O));
  }
  if (!CppName.empty())
    Outputs.push_back({CppName, BookCppSource(R.Image, R.PhraseTable, Source), FileKind::Data});
  // All names are compared with the source before the first write, so a clash on the second output
  // also stops the first. An output that does not exist yet cannot clash.
  for (const Output& O : Outputs) {
    if (SameFile(O.Name, Source)) {
      Err << "quire-bind: " << O.Name << " is the book source; it is left as it is\n";
      return 1;
    }
  }
  for (const Output& O : Outputs) {
    std::string Error;
    if (!WriteWholeFile(O.Name, O.Bytes, O.Kind, Error)) {
      Err << "quire-bind: cannot write " << O.Name << ": " << Error << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace book
