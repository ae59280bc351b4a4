// The controller registry: plug-in information, dependency checks at
// creation, refusal of duplicates.
#include "Controller.h"
#include "ControllerRegistry.h"

#include <tulip/Algorithm.h>
#include <tulip/ImportModule.h>
#include <tulip/LayoutProperty.h>
#include <tulip/View.h>

#include <gtest/gtest.h>

namespace {

// Both dependencies must be loaded when this controller is created, since the creation test
// expects an object and an empty error text.
class SatisfiedController : public tlp::Controller {
public:
  SatisfiedController() {
    // The order of these calls matters: the information test reads Circular at the front of the
    // dependency list and Table view at the back.
    addDependency<tlp::LayoutAlgorithm>("Circular", "1.0");
    // Old names are looked up under their Tulip 5.4 names.
    addDependency<tlp::View>("Table view", "1.0");
  }
};

// One dependency that is present is mixed with two that are missing, so the refusal test can check
// that the error names just the missing ones.
class NeedyController : public tlp::Controller {
public:
  NeedyController() {
    addDependency<tlp::LayoutAlgorithm>("Circular", "1.0");
    addDependency<tlp::ImportModule>("No Such Import", "1.0");
    addDependency<tlp::View>("No Such View", "2.1");
  }
};

// Gives the duplicate factory below something to return; it has no registration of its own.
class SecondSatisfied : public tlp::Controller {};

} // namespace

// No test registers these two controllers itself; they rely on the macros. The release "1.2" is
// later expected split into major "1" and minor "2".
CONTROLLERPLUGINOFGROUP(SatisfiedController, "Registry Test Satisfied", "Brevant Team",
                        "21/11/2008", "A test controller", "1.2", "Tests")
CONTROLLERPLUGIN(NeedyController, "Registry Test Needy", "Brevant Team", "01/04/2009",
                 "Needs what is missing", "1.0")

TEST(ControllerRegistry, OffersControllersWithTheirInformation) {
  std::list<std::string> names = tlp::ControllerRegistry::availableControllers();
  EXPECT_NE(std::find(names.begin(), names.end(), "Registry Test Satisfied"), names.end());
  tlp::ControllerInformation info;
  ASSERT_TRUE(tlp::ControllerRegistry::information("Registry Test Satisfied", info));
  EXPECT_EQ(info.name, "Registry Test Satisfied");
  EXPECT_EQ(info.info, "A test controller");
  EXPECT_EQ(info.author, "Brevant Team");
  EXPECT_EQ(info.date, "21/11/2008");
  EXPECT_EQ(info.release, "1.2");
  // This value is not among the macro's arguments above. The factory reports its first two parts,
  // 3 and 3, as the Tulip major and minor.
  EXPECT_EQ(info.tulipRelease, "3.3.1");
  EXPECT_EQ(info.group, "Tests");
  ASSERT_EQ(info.dependencies.size(), 2u);
  EXPECT_EQ(info.dependencies.front().kind, "tlp::LayoutAlgorithm");
  EXPECT_EQ(info.dependencies.front().name, "Circular");
  EXPECT_EQ(info.dependencies.back().name, "Table view");
  EXPECT_EQ(info.dependencies.back().release, "1.0");

  tlp::ControllerFactory *factory = tlp::ControllerRegistry::factory("Registry Test Satisfied");
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->getMajor(), "1");
  EXPECT_EQ(factory->getMinor(), "2");
  EXPECT_EQ(factory->getTulipMajor(), "3");
  EXPECT_EQ(factory->getTulipMinor(), "3");
  EXPECT_FALSE(tlp::ControllerRegistry::information("Nobody", info));
}

TEST(ControllerRegistry, CreatesAControllerWhoseDependenciesAreLoaded) {
  // Starts non-empty so that the check below proves a successful creation clears the text; an
  // empty start would pass even if it were never touched.
  std::string error = "stale";
  tlp::Controller *controller =
      tlp::ControllerRegistry::createController("Registry Test Satisfied", &error);
  ASSERT_NE(controller, nullptr) << error;
  EXPECT_TRUE(error.empty());
  EXPECT_NE(dynamic_cast<SatisfiedController *>(controller), nullptr);
  // The caller owns the created controller.
  delete controller;
}

TEST(ControllerRegistry, RefusesAControllerWithAMissingDependencyNamingIt) {
  std::string error;
  EXPECT_EQ(tlp::ControllerRegistry::createController("Registry Test Needy", &error), nullptr);
  // Both missing dependencies must appear in the one message, so the check cannot stop at the
  // first.
  EXPECT_NE(error.find("\"No Such Import\""), std::string::npos) << error;
  EXPECT_NE(error.find("\"No Such View\" (release 2.1)"), std::string::npos) << error;
  EXPECT_EQ(error.find("Circular"), std::string::npos) << error;
  EXPECT_NE(error.find("Registry Test Needy"), std::string::npos) << error;

  // The text still holds the previous refusal, so finding "Nobody" shows that this call wrote to
  // it.
  EXPECT_EQ(tlp::ControllerRegistry::createController("Nobody", &error), nullptr);
  EXPECT_NE(error.find("\"Nobody\""), std::string::npos) << error;
}

TEST(ControllerRegistry, RefusesASecondFactoryOfTheSameNameAndForgetsUnregistered) {
  // Only the name collides with the registered factory. The object lives on the stack, so a
  // registry that kept its address would be left with a dangling pointer after this test.
  class Duplicate : public tlp::ControllerFactory {
  public:
    std::string getName() const override { return "Registry Test Satisfied"; }
    std::string getGroup() const override { return ""; }
    std::string getAuthor() const override { return ""; }
    std::string getDate() const override { return ""; }
    std::string getInfo() const override { return "duplicate"; }
    std::string getRelease() const override { return "9.9"; }
    tlp::Controller *createPluginObject(tlp::ControllerContext *) override {
      return new SecondSatisfied();
    }
  } duplicate;
  EXPECT_FALSE(tlp::ControllerRegistry::registerFactory(&duplicate));
  EXPECT_NE(tlp::ControllerRegistry::factory("Registry Test Satisfied"), &duplicate);

  // Fetched before unregistering, because the name can't be looked up afterwards. Registering it
  // again shows the name is free and restores the registry for other tests in the same process.
  tlp::ControllerFactory *original = tlp::ControllerRegistry::factory("Registry Test Needy");
  tlp::ControllerRegistry::unregisterFactory(original);
  EXPECT_FALSE(tlp::ControllerRegistry::controllerExists("Registry Test Needy"));
  EXPECT_TRUE(tlp::ControllerRegistry::registerFactory(original));
  EXPECT_TRUE(tlp::ControllerRegistry::controllerExists("Registry Test Needy"));
}
