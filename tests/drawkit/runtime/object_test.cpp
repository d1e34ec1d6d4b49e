/*
 * Checks the object model of the kit: class registration, casts, reference counts, protocol
 * extensions and dictionaries. A small family of classes serves all of it, with NoisyFan deriving
 * from two bases that each descend from OdRxObject. The fixture starts the kit and registers the
 * classes, parents before children, and the stop at the end of each test removes them again.
 * Failures are compared by their result code or by the type of the exception.
 */
#include <drawkit/runtime/dictionary.h>
#include <drawkit/runtime/lifecycle.h>
#include <drawkit/runtime/object.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/drawkit/support/errors.h"

namespace {

class Junction : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(Junction, OdRxObject);
};
class Fan : public Junction {
  DRAWKIT_DECLARE_CLASS(Fan, Junction);
  // clone() relies on this to carry the flow over to the new object.
  void copyFrom(const OdRxObject* source) override { flow = OdSmartPtr<Fan>(source)->flow; }
  int flow = 0;
};
class Noise : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(Noise, OdRxObject);
  virtual int decibels() const = 0;
};
// Only Fan is named as the parent class. The tie to Noise is known to the language but not to the
// class tree.
class NoisyFan : public Fan, public Noise {
  DRAWKIT_DECLARE_CLASS(NoisyFan, Fan);
  ~NoisyFan() override { ++destroyed; }
  int decibels() const override { return 70; }
  static inline int destroyed = 0;
};
// Keeps its own count, starting at 1, and does not delete itself when the count falls.
class SelfCounted : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(SelfCounted, OdRxObject);
  void addRef() override { ++references; }
  void release() override { --references; }
  long numRefs() const override { return references; }
  long references = 1;
};
struct FixedNoise : Noise {
  explicit FixedNoise(int level) : level(level) {}
  int decibels() const override { return level; }
  int level;
};

DRAWKIT_DEFINE_CLASS(Junction);
DRAWKIT_DEFINE_CLASS(Fan, .dxfName = u"FAN", .appName = u"ducts");
DRAWKIT_DEFINE_CLASS(Noise);
DRAWKIT_DEFINE_CLASS(NoisyFan);
DRAWKIT_DEFINE_CLASS(SelfCounted);

class RxObjectTest : public testing::Test {
 protected:
  RxObjectTest() {
    odInitialize();
    Junction::rxInit();
    // The callback may change the application name during registration, which makes "ducts" into
    // "ducts2".
    Fan::rxInit([](const OdRxClass*, OdString& appName) { appName += u"2"; });
    Noise::rxInit();
    NoisyFan::rxInit();
    SelfCounted::rxInit();
  }
  ~RxObjectTest() override { odUninitialize(); }
};

TEST_F(RxObjectTest, RegistrationIsCheckedAndEndsWithTheKit) {
  EXPECT_EQ(OdRxClass::find(u"Fan"), Fan::desc());
  EXPECT_EQ(Fan::desc()->appName(), u"ducts2");
  EXPECT_EQ(errorOf([] { Fan::rxInit(); }), OdResult::kAlreadyRegistered);
  // Noise is abstract, so it has a class description but no way to make an object.
  EXPECT_EQ(errorOf(Noise::createObject), OdResult::kNotApplicable);

  Fan::rxUninit();
  EXPECT_EQ(Fan::desc(), nullptr);
  EXPECT_EQ(errorOf(Fan::createObject), OdResult::kNotInitialized);
  EXPECT_EQ(errorOf(Fan::rxUninit), OdResult::kNotInitialized);
  // The class between the two is no longer registered, but its descendant still reaches the
  // ancestor.
  EXPECT_TRUE(NoisyFan::desc()->isDerivedFrom(Junction::desc()));

  odInitialize();  // A retry, with no stop in between.
  // The new start forgets the classes registered by the test and has those of the kit itself
  // ready.
  EXPECT_EQ(Junction::desc(), nullptr);
  EXPECT_NE(OdRxDictionary::desc(), nullptr);
  EXPECT_EQ(errorOf([] { Fan::rxInit(); }), OdResult::kNotInitialized) << "its parent comes first";
  EXPECT_NO_THROW(Junction::rxInit());
}

TEST_F(RxObjectTest, CastsFollowTheClassTree) {
  const OdRxObjectPtr fan = Fan::desc()->create();
  EXPECT_TRUE(fan->isKindOf(Junction::desc()));
  EXPECT_FALSE(fan->isKindOf(NoisyFan::desc()));
  EXPECT_FALSE(fan->isKindOf(nullptr));
  EXPECT_EQ(Junction::cast(fan), fan);
  EXPECT_TRUE(NoisyFan::cast(fan).isNull());
  EXPECT_TRUE(Fan::cast(OdRxObjectPtr()).isNull());

  // A null pointer of another type may be assigned. An object of the wrong class throws, and the
  // failed attempt must not leave a reference behind.
  OdSmartPtr<NoisyFan> noisy = OdRxObjectPtr();
  EXPECT_THROW(noisy = fan, OdError_NotThatKindOfClass);
  EXPECT_EQ(fan->numRefs(), 1);

  Fan::cast(fan)->flow = 7;
  EXPECT_EQ(Fan::cast(fan->clone())->flow, 7);
}

// A cast is remembered by the object's class and the base that it starts from: whichever base, whichever object of a
// class and in whatever order, it must give what the language gives.
TEST_F(RxObjectTest, RememberedCastsGiveWhatTheLanguageGives) {
  const OdSmartPtr<NoisyFan> noisy = NoisyFan::createObject(), otherNoisy = NoisyFan::createObject();
  const OdSmartPtr<Fan> fan = Fan::createObject();
  const OdSmartPtr<Junction> junction = Junction::createObject();
  const std::vector<const OdRxObject*> starts = {
      static_cast<const Fan*>(noisy.get()),        static_cast<const Noise*>(noisy.get()),   fan.get(), junction.get(),
      static_cast<const Noise*>(otherNoisy.get()), static_cast<const Fan*>(otherNoisy.get())};
  // The first round fills the memory and the later ones read from it.
  for (int round = 0; round < 3; ++round) {
    for (const OdRxObject* start : starts) {
      EXPECT_EQ(drawkit::rememberedCast<const Junction>(start), dynamic_cast<const Junction*>(start));
      EXPECT_EQ(drawkit::rememberedCast<const Fan>(start), dynamic_cast<const Fan*>(start));
      EXPECT_EQ(drawkit::rememberedCast<const Noise>(start), dynamic_cast<const Noise*>(start));
      EXPECT_EQ(drawkit::rememberedCast<const NoisyFan>(start), dynamic_cast<const NoisyFan*>(start));
    }
  }
  EXPECT_EQ(drawkit::rememberedCast<const Fan>(static_cast<const OdRxObject*>(nullptr)), nullptr);
}

TEST_F(RxObjectTest, SeveralBasesShareOneCount) {
  NoisyFan::destroyed = 0;
  OdSmartPtr<Fan> fan = NoisyFan::createObject();
  OdSmartPtr<Noise> noise = fan;
  // Both pointers lead to one object, so the count is shared although each base brings its own
  // OdRxObject.
  EXPECT_EQ(fan->numRefs(), 2);
  EXPECT_TRUE(fan->isEqualTo(noise));
  fan.reset();
  EXPECT_EQ(noise->decibels(), 70);
  EXPECT_EQ(noise->isA(), NoisyFan::desc());
  // The last reference goes through the second base and must still destroy the whole object, once.
  noise = nullptr;
  EXPECT_EQ(NoisyFan::destroyed, 1);

  OdStaticRxObject<NoisyFan> onStack;
  // Letting go of the last reference must not destroy an object that lives on the stack. Its
  // destructor runs at the end of the test, after the count was checked.
  OdSmartPtr<NoisyFan>(&onStack).reset();
  EXPECT_EQ(NoisyFan::destroyed, 1);
}

TEST_F(RxObjectTest, AClassMayCountForItself) {
  // detach() hands over the first reference without releasing it, and the unique_ptr deletes the
  // object in the end. `second` is declared later, so it lets go before that.
  const std::unique_ptr<SelfCounted> object(SelfCounted::createObject().detach());
  const OdRxObjectPtr second = object.get();
  EXPECT_EQ(object->references, 2);
}

TEST_F(RxObjectTest, TheNearestProtocolExtensionAnswers) {
  const auto decibelsOf = [](const Junction* junction) { return OdSmartPtr<Noise>(junction)->decibels(); };
  EXPECT_THROW(Fan::createObject()->x(Noise::desc()), OdError_NotThatKindOfClass);

  Junction::desc()->addX(Noise::desc(), drawkit::create<FixedNoise>(10));
  // Fan has no extension of its own yet and takes the one of its parent class.
  EXPECT_EQ(decibelsOf(Fan::createObject()), 10);
  Fan::desc()->addX(Noise::desc(), drawkit::create<FixedNoise>(40));
  EXPECT_EQ(decibelsOf(Fan::createObject()), 40);
  EXPECT_EQ(decibelsOf(Junction::createObject()), 10);
  // NoisyFan is a Noise itself, and that comes before the 40 registered for its parent.
  EXPECT_EQ(decibelsOf(NoisyFan::createObject()), 70);
}

TEST_F(RxObjectTest, DictionaryHoldsTypedValues) {
  const OdRxDictionaryPtr properties = OdRxDictionary::createObject();
  properties->putAt(u"Window", drawkit::create<OdRxVariant>(std::int64_t{42}));
  const OdRxVariantPtr window = properties->getAt(u"Window");
  EXPECT_EQ(window->get<std::int64_t>(), 42);
  // Types are not converted: a 64-bit integer cannot be read as a bool.
  EXPECT_EQ(errorOf([&] { window->get<bool>(); }), OdResult::kInvalidInput);

  // Storing null removes the entry and its reference, which leaves `window` as the sole owner.
  properties->putAt(u"Window", nullptr);
  EXPECT_FALSE(properties->has(u"Window"));
  EXPECT_EQ(window->numRefs(), 1);
}

}  // namespace
