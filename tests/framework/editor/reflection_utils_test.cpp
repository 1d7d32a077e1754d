/*
 * Checks type lookup by name, the per-type member tables, the cast helpers and the inspector
 * markers. Types reach the registry through modules, each a name plus a function that registers
 * its types, and ReflectionUtils then searches them and caches what it finds. Registrations last
 * for the whole process while the caches are emptied before each fixture test, so the cache counts
 * start from zero. Misses and types with clashing members are left out of the caches.
 */
#include "framework/editor/reflection_utils.h"

#include <gtest/gtest.h>

#include <rttr/registration>

#include "framework/editor/framework_types.h"
#include "framework/editor/editor_markers.h"
#include "framework/editor/type_registry.h"

namespace LumoraEngine::Utils {
namespace {

// The virtual destructor makes the type polymorphic, and RTTR_ENABLE lets RTTR see the link
// between this base and the type derived from it.
struct Shown {
  virtual ~Shown() = default;
  int value = 1;
  RTTR_ENABLE()
};
// Declares its own `value`, hiding the base's: two members of one name.
struct Hiding : Shown {
  int value = 2;
  RTTR_ENABLE(Shown)
};
// Not part of the shared test module, because one test needs it to be unknown at first.
struct LateType {
  float speed = 1;
};
// Two overloads of Tick give the member tables a repeated name, and the initial count of 3 makes a
// default-built value recognisable.
struct Plain {
  int count = 3;
  void Tick() {}
  void Tick(int) {}
};
// A free function whose first parameter is a Plain, which is how it comes to be listed among that
// type's extension methods.
int TwiceCount(const Plain& p) { return p.count * 2; }

void RegisterTestModule() {
  // The part before the comma acts as the namespace in short lookups: "Plain" is found as
  // "ReflectionTests.Plain". The fixture calls this before each of its tests, so repeating it has
  // to be harmless.
  TypeRegistry::RegisterModule("ReflectionTests, Version=0.1", [] {
    rttr::registration::class_<Shown>("ReflectionTests.Shown").property("value", &Shown::value);
    rttr::registration::class_<Hiding>("ReflectionTests.Hiding").property("value", &Hiding::value);
    // as_object makes RTTR build a plain value where its default is a shared pointer, so the
    // default value can be read back as Plain. select_overload is needed because &Plain::Tick
    // alone is ambiguous.
    rttr::registration::class_<Plain>("ReflectionTests.Plain")
        .constructor<>()(rttr::policy::ctor::as_object)
        .property("count", &Plain::count)
        .method("Tick", rttr::select_overload<void()>(&Plain::Tick))
        .method("Tick", rttr::select_overload<void(int)>(&Plain::Tick));
    rttr::registration::method("TwiceCount", &TwiceCount);
    TypeRegistry::Add<Shown>();
    TypeRegistry::Add<Hiding>();
    TypeRegistry::Add<Plain>();
  });
}

struct ReflectionUtilsTest : ::testing::Test {
  void SetUp() override {
    RegisterFrameworkTypes();
    RegisterTestModule();
    ReflectionUtils::ClearCaches();
  }
};

TEST_F(ReflectionUtilsTest, FindsByRegisteredNameAndInsideTheModulesNamespace) {
  auto full = ReflectionUtils::FindType("LumoraEngine.BlendingEffect");
  ASSERT_TRUE(full);
  auto shortName = ReflectionUtils::FindType("BlendingEffect");
  ASSERT_TRUE(shortName);
  EXPECT_EQ(*full, *shortName);
  EXPECT_EQ(ReflectionUtils::FindType("Plain")->get_name(), "ReflectionTests.Plain");
  // The cache counts names, not types: the full and the short name of BlendingEffect are two
  // entries, and "Plain" is the third.
  EXPECT_EQ(ReflectionUtils::CachedNameCount(), 3u);
}

TEST_F(ReflectionUtilsTest, MissIsNotCachedAndALaterModuleIsFound) {
  // A miss must leave no entry, or the same lookup after the module is registered would still
  // fail.
  EXPECT_FALSE(ReflectionUtils::FindType("LateType"));
  EXPECT_EQ(ReflectionUtils::CachedNameCount(), 0u);
  TypeRegistry::RegisterModule("LateModule", [] {
    rttr::registration::class_<LateType>("LateModule.LateType").property("speed", &LateType::speed);
    TypeRegistry::Add<LateType>();
  });
  auto found = ReflectionUtils::FindType("LateType");  // searched again, now present
  ASSERT_TRUE(found);
  EXPECT_EQ(found->get_name(), "LateModule.LateType");
  EXPECT_EQ(ReflectionUtils::CachedNameCount(), 1u);
}

TEST_F(ReflectionUtilsTest, HiddenDuplicateMemberCachesNothing) {
  const rttr::type hiding = rttr::type::get<Hiding>();
  // The second round shows that the failed first call left no half-filled entry behind.
  for (int call = 0; call < 2; ++call) {
    EXPECT_FALSE(ReflectionUtils::GetCachedProperty(hiding, "value"));
    EXPECT_FALSE(ReflectionUtils::HasTypeInformation(hiding));
  }
  // The base alone is fine.
  EXPECT_TRUE(ReflectionUtils::GetCachedProperty(rttr::type::get<Shown>(), "value"));
}

TEST_F(ReflectionUtilsTest, TypeInformationTablesAndMissingProperty) {
  const rttr::type plain = rttr::type::get<Plain>();
  EXPECT_FALSE(ReflectionUtils::GetCachedProperty(plain, "missing"));
  ASSERT_TRUE(ReflectionUtils::GetCachedProperty(plain, "count"));
  const TypeInformation* info = ReflectionUtils::GetTypeInformation(plain);
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->isBuiltin);
  EXPECT_EQ(info->methods.size(), 2u);       // both overloads are read
  EXPECT_EQ(info->methodsCache.size(), 1u);  // the first of a name is kept
  ASSERT_EQ(info->extensionMethods.size(), 1u);
  EXPECT_EQ(info->extensionMethods[0].get_name(), "TwiceCount");
  ASSERT_TRUE(info->defaultValue.is_valid());
  EXPECT_EQ(info->defaultValue.get_value<Plain>().count, 3);

  const TypeInformation* number = ReflectionUtils::GetTypeInformation(rttr::type::get<float>());
  ASSERT_NE(number, nullptr);
  EXPECT_TRUE(number->isBuiltin);
  EXPECT_FLOAT_EQ(number->defaultValue.get_value<float>(), 0.0f);
  EXPECT_TRUE(ReflectionUtils::GetTypeInformation(rttr::type::get<Attributes::MessageTypes>())->isBuiltin);
  // A component is a reference type: no default value.
  EXPECT_FALSE(
      ReflectionUtils::GetTypeInformation(*ReflectionUtils::FindType("BlendingEffect"))->defaultValue.is_valid());
}

TEST_F(ReflectionUtilsTest, CastHelpersAndTheirErrorTexts) {
  // An empty variant gives the default value of the target type instead of an error.
  EXPECT_EQ(ReflectionUtils::_TryCastObject<int>(rttr::variant()), 0);
  EXPECT_EQ(ReflectionUtils::_TryCastObject<int>(rttr::variant(7)), 7);
  try {
    ReflectionUtils::_TryCastObject<int>(rttr::variant(std::string("seven")));
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "The parameter obj is not castable to int");
  }
  EXPECT_EQ(ReflectionUtils::_CastIEnumerable<int>({rttr::variant(1), rttr::variant(2)}), (std::vector<int>{1, 2}));
  try {
    // One element of the wrong type fails the whole list: the float 2.5 is not cut down to 2. The
    // message joins the list's own text and that of the failed element.
    ReflectionUtils::_CastIEnumerable<int>({rttr::variant(1), rttr::variant(2.5f)});
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "The enumerable is not castable to int array The parameter obj is not castable to int");
  }
}

TEST(InspectorMarkers, PopupSplitsAtCommasAndMessageKeepsBothFields) {
  // The comma alone separates. Empty parts are kept, so "a,,b" gives three values and an empty
  // list gives one empty value, and spaces are not trimmed.
  struct Case {
    const char* list;
    std::vector<std::string> values;
  } cases[] = {
      {"a,b,c", {"a", "b", "c"}}, {"one", {"one"}}, {"a,,b", {"a", "", "b"}}, {"", {""}}, {"x;y, z", {"x;y", " z"}}};
  for (const Case& c : cases) {
    const Attributes::PopupAttribute p(c.list, Attributes::PopupValueTypes::StoredPref, true);
    EXPECT_EQ(p.values, c.values) << c.list;
    EXPECT_EQ(p.separator, ',');
    EXPECT_TRUE(p.enableSearch);
  }
  const Attributes::MessageAttribute m("Careful", Attributes::MessageTypes::Warning);
  EXPECT_EQ(m.message, "Careful");
  EXPECT_EQ(m.Message, "Careful");
  const Attributes::InspectorButtonAttribute b("Reset", Attributes::InspectorButtonLocations::Left);
  EXPECT_EQ(b.Label, "Reset");
  EXPECT_EQ(static_cast<int>(b.Location), 3);
  // A limit given as text instead of a number makes the range dynamic.
  EXPECT_TRUE(Attributes::MinMaxRangeAttribute(0, "Max").isDynamic);
}

}  // namespace
}  // namespace LumoraEngine::Utils
