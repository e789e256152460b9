/*
 * Checks the contract of EventDispatcher: who is called, in which order, with what, and what is
 * logged when nothing can be delivered. Listener components write their label into one journal
 * held by the fixture, so a test compares the journal with the expected list of calls. Most cases
 * use a dispatcher owned by the fixture; the extension test goes through the shared instance and
 * has to clean up after itself. The later tests cover changes to the list during a posting,
 * destroyed objects and the root object as default sender.
 */
#include "core/EventDispatcher.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/BadgeData.h"
#include "core/EventDispatcherExtension.h"
#include "tests/core/CoreTestFixture.h"

namespace {

using coretest::CoreFixture;
using engine::LogLevel;

// Records each call as "<name>" into a shared journal.
class Listener : public engine::Behaviour {
 public:
  // The label is written before onCall runs, so a listener that throws still shows up in the
  // journal. The pointer form of any_cast gives null for another type, which leaves lastInt at -1
  // instead of throwing.
  void OnEvent(engine::Component*, const std::any& param) {
    journal->push_back(label);
    if (const int* v = std::any_cast<int>(&param)) lastInt = *v;
    if (onCall) onCall();
  }
  void OnOther(engine::Component*, const std::any&) { journal->push_back(label + "-other"); }

  std::string label;
  // Points to the fixture's journal and must be set before the first event arrives, because the
  // handlers write through it unchecked.
  std::vector<std::string>* journal = nullptr;
  std::function<void()> onCall;
  int lastInt = -1;
};

class EventDispatcherTest : public CoreFixture {
 public:
  EventDispatcher& D() { return *dispatcher; }
  Listener* MakeListener(const std::string& label) {
    auto* l = engine::GameObject::Create(label)->AddComponent<Listener>();
    l->label = label;
    l->journal = &journal;
    return l;
  }
  // Registering and removing pass the same member function, so the owner and handler pair matches;
  // a lambda could not be recognised this way and needs a name.
  void Register(Listener* l, EventID id = EventID::UpdateMoney) { D().RegisterListener(id, l, &Listener::OnEvent); }
  void Unregister(Listener* l, EventID id = EventID::UpdateMoney) { D().RemoveListener(id, l, &Listener::OnEvent); }
  void Post(EventID id = EventID::UpdateMoney, std::any param = {}) { D().PostEvent(sender, id, param); }

  void SetUp() override {
    CoreFixture::SetUp();
    // Serves as the component that posts. Its journal stays null, so it must not be registered as
    // a listener.
    sender = engine::GameObject::Create("Sender")->AddComponent<Listener>();
  }

  // A fresh dispatcher for each test, so registrations cannot leak from one test to the next.
  std::unique_ptr<EventDispatcher> dispatcher = std::make_unique<EventDispatcher>();
  Listener* sender = nullptr;
  std::vector<std::string> journal;
};

using CallList = std::vector<std::string>;

TEST_F(EventDispatcherTest, DeliversSenderAndParameterInRegistrationOrder) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  engine::Component* seen = nullptr;
  // Registered first but writes nothing to the journal; it only keeps the sender for the check
  // below.
  D().RegisterListener(EventID::UpdateMoney, b, "seen", [&](engine::Component* s, const std::any&) { seen = s; });
  Register(a);
  Register(b);
  Post(EventID::UpdateMoney, 250);
  EXPECT_EQ(journal, (CallList{"a", "b"}));
  EXPECT_EQ(seen, sender);
  EXPECT_EQ(a->lastInt, 250);
  // An ordinary delivery must log nothing at all.
  EXPECT_TRUE(logs.lines.empty());
}

TEST_F(EventDispatcherTest, DoubleRegistrationRunsTwiceAndOneRemovalTakesOneAway) {
  Listener* a = MakeListener("a");
  Register(a);
  Register(a);
  Post();
  EXPECT_EQ(journal, (CallList{"a", "a"}));
  // Registrations are counted, not merged: the first removal leaves one of the two, so the next
  // posting runs a once.
  Unregister(a);
  journal.clear();
  Post();
  EXPECT_EQ(journal, (CallList{"a"}));
  EXPECT_EQ(D().ListenerCount(EventID::UpdateMoney), 1);
}

TEST_F(EventDispatcherTest, IdentityIsOwnerAndHandler) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  Register(a);
  D().RegisterListener(EventID::UpdateMoney, a, &Listener::OnOther);
  Register(b);
  // Same handler on another owner, and another handler on the same owner, are different listeners.
  Unregister(b);
  D().RemoveListener(EventID::UpdateMoney, a, &Listener::OnOther);
  Post();
  EXPECT_EQ(journal, (CallList{"a"}));
}

TEST_F(EventDispatcherTest, RemovingAListenerThatIsNotRegisteredChangesNothingQuietly) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  Register(a);
  // Quiet because the event still has an entry, that of a. The warning for removal belongs to
  // events without an entry, as the QuitGame case in the next test shows.
  Unregister(b);
  Post();
  EXPECT_EQ(journal, (CallList{"a"}));
  EXPECT_TRUE(logs.lines.empty());
}

TEST_F(EventDispatcherTest, EventWithoutListenersWarnsWithItsName) {
  Post(EventID::UpdateMoney);
  EXPECT_TRUE(logs.HasExact(LogLevel::Warning, "PostEvent, event : UpdateMoney, no listener for this event"));

  // Removing the last listener removes the event's entry too.
  Listener* a = MakeListener("a");
  Register(a, EventID::TroopKill);
  // Without the removal of the empty entry, the posting below would find a list with nobody in it
  // and the warning might be missed.
  Unregister(a, EventID::TroopKill);
  logs.Clear();
  Post(EventID::TroopKill);
  EXPECT_TRUE(logs.HasExact(LogLevel::Warning, "PostEvent, event : TroopKill, no listener for this event"));

  Unregister(a, EventID::QuitGame);
  EXPECT_TRUE(logs.HasExact(LogLevel::Warning, "RemoveListener, event : QuitGame, no listener found"));
  EXPECT_TRUE(journal.empty());
}

TEST_F(EventDispatcherTest, ThrowingListenerIsLoggedAndTheRestStillRun) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  a->onCall = [] { throw std::runtime_error("boom"); };
  Register(a);
  Register(b);
  Post();
  EXPECT_EQ(journal, (CallList{"a", "b"}));
  // One exception gives two lines: a warning that names the event and an error that carries the
  // exception type. The posting then goes on to b.
  EXPECT_TRUE(logs.HasExact(LogLevel::Warning, "Error when PostEvent : UpdateMoney, message : boom"));
  EXPECT_TRUE(logs.HasExact(LogLevel::Error, "std::runtime_error: boom"));
}

TEST_F(EventDispatcherTest, ChangesDuringAPosting) {
  struct Case {
    const char* name;
    // Sets up listeners a, b, c (registered in that order) to change the list while "a" runs.
    std::function<void(EventDispatcherTest&, Listener* a, Listener* b, Listener* c)> during;
    // Calls expected from the posting during which the change is made, and from a second,
    // undisturbed posting.
    CallList first, second;
  };
  const std::vector<Case> cases = {
      {"a removes itself: the ones after it still run",
       [](EventDispatcherTest& t, Listener* a, Listener*, Listener*) { t.Unregister(a); },
       {"a", "b", "c"},
       {"b", "c"}},
      {"a removes a later one: it is skipped",
       [](EventDispatcherTest& t, Listener*, Listener* b, Listener*) { t.Unregister(b); },
       {"a", "c"},
       {"a", "c"}},
      {"a removes and registers itself again: it moves to the end",
       [](EventDispatcherTest& t, Listener* a, Listener*, Listener*) {
         // The newly added registration has to wait like that of a stranger, so a runs once in the
         // first posting and last in the second.
         t.Unregister(a);
         t.Register(a);
       },
       {"a", "b", "c"},
       {"b", "c", "a"}},
      {"a adds a listener: it waits for the next posting",
       [](EventDispatcherTest& t, Listener*, Listener*, Listener*) { t.Register(t.MakeListener("d")); },
       {"a", "b", "c"},
       {"a", "b", "c", "d"}},
      {"a posts the same event again: the inner posting sees the list as it is",
       [](EventDispatcherTest& t, Listener* a, Listener*, Listener*) {
         // The outer posting calls a, which removes itself and posts: the inner one runs b and c,
         // then the outer one goes on with its own b and c. That gives a, b, c, b, c.
         t.Unregister(a);
         t.Post();
       },
       {"a", "b", "c", "b", "c"},
       {"b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Listeners of earlier rows still exist in the scene, but the new dispatcher does not know
    // them.
    dispatcher = std::make_unique<EventDispatcher>();
    journal.clear();
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    Listener* cc = MakeListener("c");
    bool once = true;
    a->onCall = [&] {
      // The flag is cleared before the change runs, so later calls of a, such as those in the
      // second posting, only write to the journal and leave the list alone.
      if (std::exchange(once, false)) c.during(*this, a, b, cc);
    };
    Register(a);
    Register(b);
    Register(cc);
    Post();
    EXPECT_EQ(journal, c.first);
    journal.clear();
    Post();
    EXPECT_EQ(journal, c.second);
  }
}

TEST_F(EventDispatcherTest, MissingOrDestroyedSenderDeliversNothing) {
  Listener* a = MakeListener("a");
  Register(a);
  D().PostEvent(nullptr, EventID::UpdateMoney, {});
  EXPECT_TRUE(logs.HasExact(LogLevel::Error, "PostEvent, event UpdateMoney, sender = null !!"));

  // The pointer is still not null here, so the dispatcher has to ask whether the sender is alive,
  // and it reports a dead one with the same text as a null one.
  engine::Destroy(sender->gameObject());  // freed at the next flush; no longer alive now
  logs.Clear();
  Post();
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(logs.HasExact(LogLevel::Error, "PostEvent, event UpdateMoney, sender = null !!"));
}

TEST_F(EventDispatcherTest, ListenerOfADeadOwnerIsSkippedAndDropped) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  Register(a);
  Register(b);
  engine::Destroy(a->gameObject());
  // After the flush the owner must not be dereferenced. The posting skips a and also drops its
  // registration, so the count falls from 2 to 1.
  Step();  // flushed: a's memory is gone, its handle false
  Post();
  EXPECT_EQ(journal, (CallList{"b"}));
  EXPECT_EQ(D().ListenerCount(EventID::UpdateMoney), 1);
}

TEST_F(EventDispatcherTest, OwnersOutsideTheEngineUseNamedHandlers) {
  struct Quest {
    int count = 0;
  } quest;
  // The owner is a plain struct, so its address and the name together identify the handler.
  // Removing "other" matches nothing, so two postings are counted before "kill" is removed.
  D().RegisterListener(EventID::TroopKill, &quest, "kill", [&](engine::Component*, const std::any&) { ++quest.count; });
  Post(EventID::TroopKill);
  D().RemoveListener(EventID::TroopKill, &quest, "other");
  Post(EventID::TroopKill);
  D().RemoveListener(EventID::TroopKill, &quest, "kill");
  Post(EventID::TroopKill);
  EXPECT_EQ(quest.count, 2);
}

TEST_F(EventDispatcherTest, NullCallbacksAreRefusedWithAnError) {
  Listener* a = MakeListener("a");
  D().RegisterListener(EventID::UpdateMoney, a, "empty", EventDispatcher::Callback{});
  EXPECT_TRUE(logs.HasExact(LogLevel::Error, "AddListener, event UpdateMoney, callback = null !!"));
  // A null member pointer is typed, so it picks the same overload as a real handler and tests the
  // check inside it.
  void (Listener::*none)(engine::Component*, const std::any&) = nullptr;
  D().RemoveListener(EventID::UpdateMoney, a, none);
  EXPECT_TRUE(logs.HasExact(LogLevel::Error, "RemoveListener, event UpdateMoney, callback = null !!"));
  EXPECT_EQ(D().ListenerCount(EventID::UpdateMoney), 0);
}

TEST_F(EventDispatcherTest, LogSwitchOffSilencesTheDispatcher) {
  Log::SetMode(false);
  Post(EventID::UpdateMoney);
  D().PostEvent(nullptr, EventID::UpdateMoney, {});
  // Covers a warning and an error: both kinds go through the switch. SetUp turns it on again for
  // the next test.
  EXPECT_TRUE(logs.lines.empty());
}

TEST_F(EventDispatcherTest, DefaultSenderIsTheRootObject) {
  Listener* a = MakeListener("a");
  engine::Component* seen = nullptr;
  D().RegisterListener(EventID::UpdateBadge, a, "badge", [&](engine::Component* s, const std::any& p) {
    seen = s;
    const BadgeData* badge = std::any_cast<BadgeData>(&p);
    // A failed ASSERT inside the lambda returns from the lambda only, which is enough to avoid
    // reading a null badge.
    ASSERT_NE(badge, nullptr);
    journal.push_back(std::to_string(static_cast<int>(badge->Type())) + ":" + std::to_string(badge->Number()));
  });
  // No root object yet: nothing is delivered.
  D().UpdateBadge(BadgeType::PiggyAds, true);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(logs.Has("PostEvent, event UpdateBadge, sender = null !!"));

  GameSetup* setup = MakeSetup();
  D().UpdateBadge(BadgeType::PiggyAds, true);
  D().UpdateBadge(sender, BadgeType::BattleEvent, false);
  // Each entry is the badge type's number and the bool as 1 or 0.
  EXPECT_EQ(journal, (CallList{"5:1", "4:0"}));
  EXPECT_EQ(seen, sender);
  D().UpdateBadge(BadgeType::Achievement, true);
  EXPECT_EQ(seen, setup);
}

TEST_F(EventDispatcherTest, ExtensionPostsThroughTheSharedDispatcherWithTheComponentAsSender) {
  Listener* a = MakeListener("a");
  engine::Component* seen = nullptr;
  EventDispatcher::Instance().RegisterListener(EventID::SyncHealth, a, "sync",
                                               [&](engine::Component* s, const std::any&) { seen = s; });
  EventDispatcherExtension::PostEvent(sender, EventID::SyncHealth);
  EXPECT_EQ(seen, sender);
  // The shared dispatcher outlives the test and the lambda refers to the local variable seen, so
  // the registration must go before the function returns.
  EventDispatcher::Instance().RemoveListener(EventID::SyncHealth, a, "sync");
}

TEST(EventIDTest, NamesFollowTheValues) {
  EXPECT_EQ(EventIDName(EventID::UpdateBadge), "UpdateBadge");
  EXPECT_EQ(EventIDName(EventID::InputKeyCodeEscape), "InputKeyCodeEscape");
  // The numbers are pinned as well as the names, so a value inserted in the middle of the
  // enumeration fails here. A number past the last one, 51, is written as digits.
  EXPECT_EQ(static_cast<int>(EventID::InputKeyCodeEscape), 8);
  EXPECT_EQ(EventIDName(EventID::AdsShowComplete), "AdsShowComplete");
  EXPECT_EQ(static_cast<int>(EventID::AdsShowComplete), 21);
  EXPECT_EQ(EventIDName(EventID::ReloadTournamentEnergy), "ReloadTournamentEnergy");
  EXPECT_EQ(static_cast<int>(EventID::ReloadTournamentEnergy), 50);
  EXPECT_EQ(EventIDName(static_cast<EventID>(51)), "51");
}

}  // namespace
