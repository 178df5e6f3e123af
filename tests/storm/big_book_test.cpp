// The seven-bank book the storms and benchmarks read: it binds, and its lines reach into
// the seventh bank.
#include "tests/support/big_book.h"

#include <gtest/gtest.h>

#include "book/writer/bind.h"
#include "store/header.h"

namespace {

TEST(SevenBankBook, BindsWithLinesInEveryBank) {
  const book::BindResult R = book::BindBookSource(support::SevenBankBook(), "big.book");
  ASSERT_TRUE(R.Ok) << R.Error;
  const std::string Dump = book::DumpBoundBook(R.Image, R.PhraseTable);
  EXPECT_NE(Dump.find("@# Bank 7: lines"), std::string::npos) << Dump.substr(0, 2000);
}

}  // namespace
