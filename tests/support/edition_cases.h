// The ground of the tables of cases that each edition's suite runs against its own window: what
// every case asks of any edition, and the fixture that joins an edition's window fixture to a
// table's questions.
#pragma once

#include <gtest/gtest.h>

#include "game.h"

namespace porune::testing {

// The window's game, and one tick as the timer delivers it, the timer itself held still.
class EditionWindow {
 public:
  virtual ~EditionWindow() = default;
  virtual Game& Playing() = 0;
  virtual void Tick() = 0;
};

// `Fixture` is an edition's window fixture (a `form` that is the game, and its Tick()),
// `Edition` a table's questions, which the edition's suite answers in a class derived from this,
// and `Case` a row of that table.
template <class Fixture, class Edition, class Case>
class EditionCases : public Fixture, public Edition, public ::testing::WithParamInterface<Case> {
 protected:
  Game& Playing() override { return *this->form; }
  void Tick() override { Fixture::Tick(); }
};

}  // namespace porune::testing
