// What a player may meet around the game, each of which it must survive: sound files replaced or
// deleted after start-up, no sound output at all, and a desktop without the dialogs' font.
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>

#include "form_fixture.h"
#include "sound_player.h"

namespace porune::testing {
namespace {

// Builds the window in a folder of its own holding copies of the sounds.
class FailureTest : public FormTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    previous_ = QDir::currentPath();
    for (const char* name : {"ok.wav", "bad.wav"}) {
      ASSERT_TRUE(QFile::copy(previous_ + "/" + name, dir_.filePath(name))) << name;
    }
    QDir::setCurrent(dir_.path());
    FormTest::SetUp();
  }
  void TearDown() override {
    FormTest::TearDown();
    QDir::setCurrent(previous_);
  }

  QTemporaryDir dir_;
  QString previous_;
};

TEST_F(FailureTest, SoundsDeletedOrReplacedAfterStartUpChangeNothing) {
  ASSERT_TRUE(QFile::remove("bad.wav"));
  QFile ok("ok.wav");
  ASSERT_TRUE(ok.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ok.write("not a sound any more");
  ok.close();

  // A refused pair (bad.wav) and a give-up (ok.wav): both sounds were loaded at start-up.
  form->ClickCell(0, 0);
  for (int x = 1; x < kColumns && form->HasSelection; ++x) {
    if (!form->TilesMatch(0, 0, x, 0)) form->ClickCell(x, 0);
  }
  EXPECT_TRUE(form->sBAD->IsOpen());
  form->GiveupClick();
  EXPECT_TRUE(form->sOK->IsOpen());
  EXPECT_EQ(form->GameState, gsOver);
  for (int i = 0; i < 4; ++i)
    form->Timer1Timer();
  EXPECT_FALSE(form->AnyTilesLeft());
  EXPECT_TRUE(form->GameEndPending);  // the next tick asks; the game has gone on
}

TEST_F(FailureTest, WithoutSoundOutputPlaysAreSilentAndTheGameGoesOn) {
  // The tests run with no sound server at all (see the tests' main).
  for (int i = 0; i < 20; ++i) {
    form->sOK->Play();
    form->sBAD->Play();
  }
  EXPECT_FALSE(form->sOK->IsPlaying());
  form->GiveupClick();
  EXPECT_EQ(form->GameState, gsOver);
}

TEST(DialogFont, StandInIsUsedAndEveryTextFits) {
  TOverDlg over;
  THintDlg hint;
  // The dialogs' own face is a desktop font of another system; here the stand-in draws.
  const QString family = QFontInfo(over.Label1->font()).family();
  EXPECT_TRUE(family == QStringLiteral("ＭＳ Ｐゴシック") || family == QStringLiteral("IPAPGothic"))
      << family.toStdString();
  EXPECT_EQ(QFontInfo(hint.X1->font()).family(), family);
  EXPECT_EQ(QFontInfo(over.Label1->font()).pixelSize(), 32);
  EXPECT_EQ(QFontInfo(hint.Label1->font()).pixelSize(), 19);

  const auto fits = [](QWidget* w, const QString& text, int margin) {
    return w->fontMetrics().horizontalAdvance(text) + margin <= w->width() &&
           w->fontMetrics().height() <= w->height() + 2;
  };
  EXPECT_TRUE(fits(over.Label1, over.Label1->text(), 0));
  EXPECT_TRUE(fits(over.Button1, over.Button1->text(), 8));
  EXPECT_TRUE(fits(over.Button2, over.Button2->text(), 8));
  EXPECT_TRUE(fits(hint.Button1, hint.Button1->text(), 8));
  // The widest hint: column 18, row 8, each clear of what follows it in its panel.
  for (HintLabel l : {HintLabel::X1, HintLabel::X2})
    hint.SetCaption(l, "18");
  for (HintLabel l : {HintLabel::Y1, HintLabel::Y2})
    hint.SetCaption(l, "8");
  EXPECT_LT(hint.X1->x() + hint.X1->fontMetrics().horizontalAdvance("18"), hint.Label3->x());
  EXPECT_LT(hint.X2->x() + hint.X2->fontMetrics().horizontalAdvance("18"), hint.Label4->x());
  EXPECT_LE(hint.Y1->x() + hint.Y1->fontMetrics().horizontalAdvance("8"), hint.Panel1->width());
  EXPECT_LE(hint.Y2->x() + hint.Y2->fontMetrics().horizontalAdvance("8"), hint.Panel2->width());
}

}  // namespace
}  // namespace porune::testing
