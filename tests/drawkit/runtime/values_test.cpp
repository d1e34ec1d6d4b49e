/*
 * Checks the array, string and error types by their results alone; the tests share no state. A
 * throwing call is passed to errorOf, which turns the OdError into a code that can be compared.
 */
#include <drawkit/runtime/array.h>
#include <drawkit/runtime/string.h>
#include <gtest/gtest.h>

#include "tests/drawkit/support/errors.h"

namespace {

TEST(OdArrayTest, AnIndexOutOfRangeThrowsAndChangesNothing) {
  OdArray<int> items{1, 2};
  EXPECT_EQ(errorOf([&] { items[2] = 0; }), OdResult::kInvalidIndex);
  EXPECT_EQ(errorOf([&] { items.removeAt(2); }), OdResult::kInvalidIndex);
  // With two items, position 2 is still a valid place to insert (the end, used below) and 3 is the
  // first that throws.
  EXPECT_EQ(errorOf([&] { items.insertAt(3, 0); }), OdResult::kInvalidIndex);
  EXPECT_EQ(errorOf([] { OdArray<int>().back(); }), OdResult::kInvalidIndex);

  items.insertAt(2, 3);
  items.appendAll(items);
  // The list is 1 2 3 1 2 3 by now, since appending a list to itself doubles it; remove takes out
  // just the first 2.
  EXPECT_TRUE(items.remove(2));
  EXPECT_EQ(items, (OdArray<int>{1, 3, 1, 2, 3}));
}

TEST(OdStringTest, ToleratesNullAndPositionsPastTheEnd) {
  EXPECT_EQ(OdString(static_cast<const char16_t*>(nullptr)), OdString::kEmpty);
  EXPECT_EQ(OdString(u"duct").mid(2, 9), u"ct");
  EXPECT_EQ(OdString(u"duct").mid(5), u"");
}

TEST(OdStringTest, ComparesParsesAndFormats) {
  EXPECT_EQ(OdString(u"Layer").compareIgnoreCase(u"LAYER"), 0);
  EXPECT_LT(OdString(u"a").compareIgnoreCase(u"B"), 0);
  EXPECT_EQ(OdString(u" 2.5 m").toDouble(), 2.5);
  EXPECT_EQ(OdString(u"m").toDouble(), 0.0);
  EXPECT_EQ(OdString::format(u"%s %.2f m³", OdString(u"Room"), 1.5), u"Room 1.50 m³");
}

TEST(OdErrorTest, KeepsAnyCodeAndAnyText) {
  EXPECT_EQ(static_cast<int>(OdError(77).code()), 77);
  EXPECT_EQ(OdError(77).description(), u"Error 77");
  // A percent sign in the text must come back as it is, not be taken for a format.
  EXPECT_EQ(OdError(u"100 %s °").description(), u"100 %s °");
  EXPECT_STREQ(OdError(u"90°").what(), "90°");
}

}  // namespace
