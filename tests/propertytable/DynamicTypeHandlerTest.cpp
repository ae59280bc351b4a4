// Element access to vector values: parsing, appending, replacing, the
// refused index and the Tulip text forms of every vector kind the table shows.
#include "DynamicTypeHandler.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>

using namespace tlpInt;

namespace {
using StringHandler = DynamicTypeHandler<tlp::StringVectorType, tlp::StringType>;
using DoubleHandler = DynamicTypeHandler<tlp::DoubleVectorType, tlp::DoubleType>;
using BoolHandler = DynamicTypeHandler<tlp::BooleanVectorType, tlp::BooleanType>;
} // namespace

TEST(DynamicTypeHandler, SetAppendsAtTheEndOrOnAnEmptyVectorAndReplacesInside) {
  StringHandler empty("()");
  ASSERT_EQ(0u, empty.size());
  empty.set(7, "x"); // any index appends to an empty vector
  ASSERT_EQ(1u, empty.size());
  EXPECT_EQ("x", empty.get(0));

  // The vector holds one element here, so index 1 is the first free position.
  empty.set(1, "y"); // index size() appends
  ASSERT_EQ(2u, empty.size());
  EXPECT_EQ("y", empty.get(1));

  empty.set(0, "z"); // inside: replaces, same size
  ASSERT_EQ(2u, empty.size());
  EXPECT_EQ("z", empty.get(0));
  EXPECT_EQ("y", empty.get(1));
}

TEST(DynamicTypeHandler, IndexAboveTheEndIsRefusedWithOneDiagnosticLine) {
  DoubleHandler handler("(1, 2)");
  // The capture must be ended by GetCapturedStderr before another one starts. It surrounds only
  // the refused call, so the line count below covers nothing else.
  testing::internal::CaptureStderr();
  // With two elements, index 2 would append; index 3 would leave a gap, so the call must change
  // nothing.
  handler.set(3, "9");
  std::string err = testing::internal::GetCapturedStderr();

  EXPECT_EQ("(1, 2)", handler.getString());
  EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
  EXPECT_NE(std::string::npos, err.find(" Error index too high !\n")) << err;
}

TEST(DynamicTypeHandler, ClearThenSetInRowOrderRebuildsTheVector) {
  StringHandler handler("(\"old\")");
  // After clearing, each index equals the current size (0, 1, 2), so every set appends. Out of
  // order it would fail: set(2) straight after set(0) finds size 1 and is refused.
  handler.clear();
  EXPECT_EQ(0u, handler.size());
  handler.set(0, "a");
  handler.set(1, "b");
  handler.set(2, "c d");
  // Strings are set without quotes; the vector's text form adds them and keeps the space inside "c
  // d".
  EXPECT_EQ("(\"a\", \"b\", \"c d\")", handler.getString());
}

// A std::vector<bool> packs its elements and hands out proxies instead of bool references, so
// writing one element has to leave its neighbours unchanged.
TEST(DynamicTypeHandler, BooleanElementsAreSingleBits) {
  BoolHandler handler("(true, false, true)");
  ASSERT_EQ(3u, handler.size());
  EXPECT_EQ("false", handler.get(1));
  handler.set(1, "true");
  EXPECT_EQ("(true, true, true)", handler.getString());
  handler.set(0, "false");
  EXPECT_EQ("(false, true, true)", handler.getString());
}

TEST(DynamicTypeHandler, TextIsTulipsFormOfWhatWasParsedNotTheGivenText) {
  DoubleHandler handler("( 1.50 ,2.0)");
  EXPECT_EQ("(1.5, 2)", handler.getString());
  // An element Tulip cannot parse stores the start value.
  handler.set(0, "not a number");
  // The previous 1.5 is overwritten, not kept, when the text cannot be parsed.
  EXPECT_EQ("0", handler.get(0));
}

// Every instance the table builds: parse a two-element text, read element 0,
// append an element from text, read the whole text back.
struct HandlerCase {
  // Also used as the test's name suffix, so it must be unique and made of letters, digits or
  // underscores.
  const char *kind;
  // Returns a new handler that the caller owns.
  std::function<DynamicTypeHandlerInterface *(const std::string &)> make;
  std::string text;
  std::string first;
  // Element text written at index 2, just past the two parsed elements.
  std::string appended;
  // Expected text of all three elements after the append, in Tulip's own spacing.
  std::string whole;
};

class DynamicTypeHandlerKinds : public testing::TestWithParam<HandlerCase> {};

TEST_P(DynamicTypeHandlerKinds, ReadAndWriteElementByElement) {
  const HandlerCase &c = GetParam();
  std::unique_ptr<DynamicTypeHandlerInterface> handler(c.make(c.text));
  // Stops here unless exactly two elements were parsed, since set(2, ...) below appends only when
  // the size is 2.
  ASSERT_EQ(2u, handler->size()) << c.kind;
  EXPECT_EQ(c.first, handler->get(0)) << c.kind;
  handler->set(2, c.appended);
  EXPECT_EQ(3u, handler->size()) << c.kind;
  EXPECT_EQ(c.whole, handler->getString()) << c.kind;
}

// V is the vector type and T its element type. Wrapping the constructor in a std::function hides
// both, so handlers of different types fit in one HandlerCase.
template <typename V, typename T>
std::function<DynamicTypeHandlerInterface *(const std::string &)> maker() {
  return [](const std::string &s) { return new DynamicTypeHandler<V, T>(s); };
}

// A new kind needs a text with exactly two elements. Coord and bends share the element type
// PointType but use different vector types, so each has its own case.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, DynamicTypeHandlerKinds,
    testing::Values(
        HandlerCase{"string", maker<tlp::StringVectorType, tlp::StringType>(), "(\"a\", \"b\")",
                    "a", "c", "(\"a\", \"b\", \"c\")"},
        HandlerCase{"color", maker<tlp::ColorVectorType, tlp::ColorType>(),
                    "((255,0,0,255), (0,0,128,255))", "(255,0,0,255)", "(1,2,3,4)",
                    "((255,0,0,255), (0,0,128,255), (1,2,3,4))"},
        HandlerCase{"size", maker<tlp::SizeVectorType, tlp::SizeType>(), "((1,2,3), (4,5,6))",
                    "(1,2,3)", "(7,8,9)", "((1,2,3), (4,5,6), (7,8,9))"},
        HandlerCase{"boolean", maker<tlp::BooleanVectorType, tlp::BooleanType>(),
                    "(true, false)", "true", "true", "(true, false, true)"},
        HandlerCase{"double", maker<tlp::DoubleVectorType, tlp::DoubleType>(), "(0.5, 2)", "0.5",
                    "-3", "(0.5, 2, -3)"},
        HandlerCase{"integer", maker<tlp::IntegerVectorType, tlp::IntegerType>(), "(4, 5)", "4",
                    "6", "(4, 5, 6)"},
        HandlerCase{"coord", maker<tlp::CoordVectorType, tlp::PointType>(), "((1,2,3), (4,5,6))",
                    "(1,2,3)", "(0,0,1)", "((1,2,3), (4,5,6), (0,0,1))"},
        HandlerCase{"bends", maker<tlp::LineType, tlp::PointType>(), "((1,2,0), (3,4,0))",
                    "(1,2,0)", "(5,6,0)", "((1,2,0), (3,4,0), (5,6,0))"}),
    [](const testing::TestParamInfo<HandlerCase> &info) { return std::string(info.param.kind); });
