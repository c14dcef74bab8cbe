// The ground of the tables of cases that each edition's suite runs against its own window: what
// every case asks of any edition, and the fixture that joins an edition's window fixture to a
// table's questions.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game.h"

namespace porune::testing {

// The window's game, and one tick as the timer delivers it, the timer itself held still.
class EditionWindow {
 public:
  virtual ~EditionWindow() = default;
  virtual Game& Playing() = 0;
  virtual void Tick() = 0;
};

// One row of a table: a name that GoogleTest prints and names the instance by, and what it checks
// of an edition that answers the table's questions (`Edition`).
template <class Edition>
struct EditionCase {
  const char* name;
  void (*run)(Edition&);
};

template <class Edition>
void PrintTo(const EditionCase<Edition>& c, std::ostream* os) {
  *os << c.name;
}

// Names each instance of an edition's TEST_P over a table by its case.
template <class Edition>
std::string CaseName(const ::testing::TestParamInfo<EditionCase<Edition>>& info) {
  return info.param.name;
}

// `Fixture` is an edition's window fixture (a `form` that is the game, and its Tick()), and
// `Edition` a table's questions, which the edition's suite answers in a class derived from this.
template <class Fixture, class Edition>
class EditionCases : public Fixture,
                     public Edition,
                     public ::testing::WithParamInterface<EditionCase<Edition>> {
 protected:
  Game& Playing() override { return *this->form; }
  void Tick() override { Fixture::Tick(); }
};

}  // namespace porune::testing
