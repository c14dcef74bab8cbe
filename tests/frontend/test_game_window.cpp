// The main window every edition shares answers the rules through its parts: what the rules play
// reaches the window's sounds, what they ask reaches its dialogs, and the flow's timer is the
// window's, whose refusal the edition hears of once for each wake that it refused.
#include <gtest/gtest.h>

#include "game_window.h"
#include "support.h"

namespace porune {
namespace testing {
namespace {

using Events = std::vector<std::string>;

// Parts that write down what reaches them.
struct Parts : OverQuestion, HintQuestion, TickTimer {
  struct Recorder : Sound {
    Recorder(Events& events, const char* name) : events(events), name(name) {}
    void Play() override { events.push_back(name); }
    Events& events;
    const char* name;
  };
  Events events;
  Recorder ok{events, "ok"}, bad{events, "bad"};
  int overAnswer = mrCancel;
  bool refuses = false;
  bool enabled = false;

  int ShowModal() override {  // both dialogs'; only the no-moves one answers
    events.push_back("modal");
    return overAnswer;
  }
  void SetCaption(HintLabel label, std::string_view text) override {
    events.push_back(std::to_string(static_cast<int>(label)) + "=" + std::string(text));
  }
  bool Enabled() const override { return enabled; }
  bool SetEnabled(bool on) override {
    if (on && refuses) return false;
    enabled = on;
    return true;
  }
};

Parts* programParts = nullptr;  // the program's dialogs in these tests

class PartsWindow : public GameWindow {
 public:
  explicit PartsWindow(Parts& parts) : GameWindow(parts) {
    PlaysThrough(parts.ok, parts.bad);
    programParts = &parts;
    random_.emplace(1);
  }
  ~PartsWindow() override { programParts = nullptr; }
  using GameWindow::flow_;
  int refusals = 0;
  Events others;  // the calls the edition answers itself

 private:
  void SetTitle(std::string_view) override {}
  void CloseMainWindow() override { others.push_back("close"); }
  void Pause(int) override {}
  bool DrawChanges(TCell (&)[kColumns][kRows], BoardChanges&) override { return false; }
  bool MayWake() const override { return true; }
  void TimerRefused() override { ++refusals; }
};

TEST(GameWindow, TheRulesPlayAndAskThroughTheWindowsParts) {
  Parts parts;
  PartsWindow window(parts);
  SetBoard(window, {"5#5...............", "..................", "..................",
                    "..................", "..................", "..................",
                    "..................", ".................7"});
  window.GameState = gsPlaying;
  window.ClickCell(0, 0);
  window.ClickCell(1, 0);  // another kind: refused
  window.ClickCell(2, 0);  // the pair, joined around the '#'
  EXPECT_EQ(parts.events, (Events{"bad", "ok"}));

  parts.events.clear();
  SetBoard(window, {"55................", "..................", "..................",
                    "..................", "..................", "..................",
                    "..................", ".................."});
  window.HintClick();
  EXPECT_EQ(parts.events, (Events{"0=1", "1=1", "2=2", "3=1", "modal"}))
      << "the hint's numbers go to the hint dialog's labels, then it shows";

  parts.events.clear();
  window.flow_.Pick(MenuItem::kGiveup);
  for (int i = 0; i < 10 && window.GameEndPending; ++i)
    window.flow_.Tick();
  EXPECT_EQ(parts.events, (Events{"ok", "modal"})) << "giving up sounds, then asks";
  EXPECT_EQ(window.others, (Events{"close"})) << "the no-moves dialog's quit was not heard";
}

TEST(GameWindow, TheFlowRunsOnTheWindowsTimerAndEachRefusalIsReported) {
  Parts parts;
  PartsWindow window(parts);
  SetBoard(window, kFullBoard);
  window.GameState = gsPlaying;
  window.flow_.Wake();
  EXPECT_TRUE(parts.enabled) << "a wake did not start the window's timer";
  window.flow_.Tick();  // the first drawing of the board
  window.flow_.Tick();  // nothing changed since: the timer rests
  EXPECT_FALSE(parts.enabled);

  parts.refuses = true;
  window.flow_.Pick(MenuItem::kHint);
  window.flow_.Wake();
  EXPECT_EQ(window.refusals, 2) << "each refused wake is the edition's to report";
  EXPECT_FALSE(parts.enabled);
  parts.refuses = false;
  window.flow_.Wake();
  EXPECT_TRUE(parts.enabled) << "a refused timer kept the tick asleep for good";
  EXPECT_EQ(window.refusals, 2);
}

}  // namespace
}  // namespace testing

// The program's dialogs, here: the test's parts.
OverQuestion* ProgramOverQuestion() {
  return testing::programParts;
}
HintQuestion* ProgramHintQuestion() {
  return testing::programParts;
}

}  // namespace porune
