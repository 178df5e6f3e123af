// quire-bind. Outputs are written to a temporary name beside the target and renamed into
// place, so a failed write never leaves half a file under the target's name.
#include "book/writer/bind_tool.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "book/bound_book.h"
#include "book/writer/bind.h"
#include "book/writer/cpp_source.h"
#include "platform/core/manuscript_layout.h"

namespace book {

namespace {

// Binds a book source to a raw image, a C++ source or both, or prints a book as text. RunBindTool
// reads the arguments and either hands over to Dump or binds the source once and passes each
// result to WriteFile. Binding comes before any write, so a source that is refused leaves no
// output. The result is 0 for success or help, 1 for a failed read, bind or write, and 2 for a bad
// command line.
constexpr const char* Usage =
    "usage: quire-bind SOURCE -o IMAGE      write the raw image (header, banks, phrase table)\n"
    "       quire-bind SOURCE --cpp OUT.cpp  write the C++ source that carries the book\n"
    "       quire-bind --dump FILE           print a bound image, or a source's binding, as text\n";

bool ReadFile(const std::string& Name, std::string& Data) {
  std::ifstream In(Name, std::ios::binary);
  if (!In) return false;
  Data.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  return !In.bad();
}

bool WriteFile(const std::string& Name, const std::string& Data) {
  // The temporary file sits beside the target, so the rename does not have to cross directories.
  const std::string Temp = Name + ".tmp";
  {
    std::ofstream Out(Temp, std::ios::binary | std::ios::trunc);
    if (!Out) return false;
    Out.write(Data.data(), std::streamsize(Data.size()));
    // Closing flushes the last buffered bytes, so the stream is tested after it; an earlier test
    // could miss a full disk.
    Out.close();
    if (!Out) {
      std::remove(Temp.c_str());
      return false;
    }
  }
  if (std::rename(Temp.c_str(), Name.c_str()) != 0) {
    std::remove(Temp.c_str());
    return false;
  }
  return true;
}

int Dump(const std::string& Name, std::ostream& Out, std::ostream& Err) {
  std::string Data;
  if (!ReadFile(Name, Data)) {
    Err << "quire-bind: cannot read " << Name << "\n";
    return 1;
  }
  std::vector<uint8_t> Image, Table;
  // A file of exactly this size is taken as a raw image and split; everything else is bound as
  // source.
  if (Data.size() == platform::manuscript::ImageBytes + PhraseTableBytes) {
    Image.assign(Data.begin(), Data.begin() + std::ptrdiff_t(platform::manuscript::ImageBytes));
    Table.assign(Data.begin() + std::ptrdiff_t(platform::manuscript::ImageBytes), Data.end());
  } else {
    BindResult R = BindBookSource(Data, Name);
    if (!R.Ok) {
      Err << R.Error << "\n";
      return 1;
    }
    Image = std::move(R.Image);
    Table = std::move(R.PhraseTable);
  }
  Out << DumpBoundBook(Image, Table);
  return 0;
}

}  // namespace

int RunBindTool(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  std::string Source, ImageName, CppName, DumpName;
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    const bool HasValue = I + 1 < Args.size();
    if (A == "-h" || A == "--help") {
      Out << Usage;
      return 0;
    } else if ((A == "-o" || A == "--cpp" || A == "--dump") && HasValue) {
      (A == "-o" ? ImageName : A == "--cpp" ? CppName : DumpName) = Args[++I];
    } else if (!A.empty() && A[0] != '-' && Source.empty()) {
      // A second bare word finds Source filled and is refused.
      Source = A;
    } else {
      Err << "quire-bind: unexpected argument " << A << "\n" << Usage;
      return 2;
    }
  }
  // --dump stands alone, so a source or an output name beside it is a usage error.
  if (!DumpName.empty()) {
    if (!Source.empty() || !ImageName.empty() || !CppName.empty()) {
      Err << "quire-bind: --dump takes one file and nothing else\n" << Usage;
      return 2;
    }
    return Dump(DumpName, Out, Err);
  }
  if (Source.empty() || (ImageName.empty() && CppName.empty())) {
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
  if (!ImageName.empty()) {
    // The table follows the image directly, which is the layout Dump splits again.
    std::string Raw(R.Image.begin(), R.Image.end());
    Raw.append(R.PhraseTable.begin(), R.PhraseTable.end());
    if (!WriteFile(ImageName, Raw)) {
      Err << "quire-bind: cannot write " << ImageName << "\n";
      return 1;
    }
  }
  // Without --cpp, the first test fails and neither the C++ text nor a file is made.
  if (!CppName.empty() && !WriteFile(CppName, BookCppSource(R.Image, R.PhraseTable, Source))) {
    Err << "quire-bind: cannot write " << CppName << "\n";
    return 1;
  }
  return 0;
}

}  // namespace book
